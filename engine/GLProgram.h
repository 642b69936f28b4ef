// A shader program built from a vertex and a fragment source. The headless tier keeps the
// sources only; the renderer compiles them.
#pragma once

#include <string>

#include "engine/IntrusivePtr.h"
#include "engine/Ref.h"

namespace engine {

class GLProgram : public Ref {
public:
    // Built-in programs by name.
    static constexpr const char* POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
    static constexpr const char* POSITION_GRAYSCALE = "ShaderUIGrayScale";

    // Empty when either file cannot be read.
    static IntrusivePtr<GLProgram> createWithFilenames(const std::string& vshPath, const std::string& fshPath);
    bool init() { return true; }
    bool initWithFilenames(const std::string& vshPath, const std::string& fshPath);
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    virtual bool link() { return !m_vertexSource.empty() && !m_fragmentSource.empty(); }
    virtual void updateUniforms() {}
    virtual void reset() {}

    const std::string& getVertexSource() const { return m_vertexSource; }
    const std::string& getFragmentSource() const { return m_fragmentSource; }

private:
    std::string m_vertexSource, m_fragmentSource;
};

}  // namespace engine
