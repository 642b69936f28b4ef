/*
 * Holds shader programs by name, starting with two built-in ones that share a vertex shader and
 * differ in the fragment stage. Construction stores sources only, so the cache can be created
 * before any GL context; compiling waits until a program is linked or used.
 */
#include "engine/render/GLProgramCache.h"

namespace engine {

namespace {

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// A tint of 0.5 in all four channels times the texel (1, 0.5, 0, 1) gives (0.5, 0.25, 0, 0.5), so
// premultiplied inputs stay premultiplied.
const char* const kTextureColorFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// Luminance of the tinted texel; alpha (premultiplied) is kept.
const char* const kGrayscaleFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    lowp vec4 c = v_color * texture2D(u_texture, v_texCoord);
    lowp float gray = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(gray, gray, gray, c.a);
}
)";

}  // namespace

GLProgramCache& GLProgramCache::getInstance() {
    // Never destroyed: nodes released during process exit may still hold programs.
    static GLProgramCache* instance = new GLProgramCache();
    return *instance;
}

GLProgramCache::GLProgramCache() {
    auto builtIn = [this](const char* name, const char* fragment) {
        IntrusivePtr<GLProgram> program = make_intrusive<GLProgram>();
        program->initWithSources(kVertexShader, fragment);
        m_programs[name] = program;
    };
    builtIn(GLProgram::POSITION_TEXTURE_COLOR_NO_MVP, kTextureColorFragment);
    builtIn(GLProgram::POSITION_GRAYSCALE, kGrayscaleFragment);
}

// The cache keeps its own hold on the program; the bare pointer returned adds none.
GLProgram* GLProgramCache::getGLProgram(const std::string& name) const {
    auto found = m_programs.find(name);
    return found == m_programs.end() ? nullptr : found->second.get();
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
    // Null is ignored, which lets resetAll() call every entry unchecked. A name already present,
    // built-in ones included, gets the new program.
    if (program) m_programs[name] = program;
}

void GLProgramCache::resetAll() {
    // reset() only forgets the GL name, so doing this while the context is still alive would
    // strand the objects.
    for (auto& [name, program] : m_programs) program->reset();
}

}  // namespace engine
