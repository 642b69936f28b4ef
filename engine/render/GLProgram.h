// A shader program built from a vertex and a fragment source. Without a GL context it keeps
// the sources only; with one, link() compiles and links them.
//
// Every program the renderer draws with sees the same inputs: attributes `a_position` (vec2,
// design points), `a_color` (vec4) and `a_texCoord` (vec2), uniforms `u_projection` (mat4)
// and `u_texture` (sampler2D), and the vertex colour is premultiplied by opacity.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Ref.h"

namespace engine {

class GLProgram : public Ref {
public:
    // Built-in programs by name.
    static constexpr const char* POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
    static constexpr const char* POSITION_GRAYSCALE = "ShaderUIGrayScale";

    enum Attribute : uint32_t { ATTRIBUTE_POSITION = 0, ATTRIBUTE_COLOR = 1, ATTRIBUTE_TEX_COORD = 2 };

    // Empty when either file cannot be read or, with a GL context, when it does not link.
    static IntrusivePtr<GLProgram> createWithFilenames(const std::string& vshPath, const std::string& fshPath);
    static IntrusivePtr<GLProgram> createWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    GLProgram() = default;
    ~GLProgram() override;
    bool init() { return true; }
    bool initWithFilenames(const std::string& vshPath, const std::string& fshPath);
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    // With a context: compiles and links, logging the compiler's message on failure.
    // Without one: true when both sources are present.
    virtual bool link();
    // Points the texture sampler at texture unit 0.
    virtual void updateUniforms();
    // Forgets the GL object (it belongs to a lost context); the sources stay.
    virtual void reset();

    // Binds the program, linking it first if needed; false when it cannot be used.
    bool use();
    bool isLinked() const;
    uint32_t getProgramName() const { return m_program; }
    int getProjectionLocation() const { return m_projectionLocation; }

    const std::string& getVertexSource() const { return m_vertexSource; }
    const std::string& getFragmentSource() const { return m_fragmentSource; }

private:
    void deleteProgram();

    std::string m_vertexSource, m_fragmentSource;
    uint32_t m_program = 0;
    uint32_t m_contextGeneration = 0;
    int m_projectionLocation = -1;
    int m_textureLocation = -1;
    bool m_linkFailed = false;
};

}  // namespace engine
