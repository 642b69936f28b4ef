// The shader programs by name: the built-in default and grayscale programs and any the game
// adds. Programs link lazily at first use when a GL context exists.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/IntrusivePtr.h"
#include "engine/render/GLProgram.h"

namespace engine {

class GLProgramCache {
public:
    static GLProgramCache& getInstance();

    // Null for an unknown name.
    GLProgram* getGLProgram(const std::string& name) const;
    void addGLProgram(GLProgram* program, const std::string& name);
    // Forgets the GL objects of every program (after a context loss); they relink at next use.
    void resetAll();

private:
    GLProgramCache();

    std::unordered_map<std::string, IntrusivePtr<GLProgram>> m_programs;
};

}  // namespace engine
