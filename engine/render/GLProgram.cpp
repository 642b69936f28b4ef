/*
 * Compiles, links and binds shader programs, coping with both a missing context and a recreated
 * one. Sources are stored first and outlive the GL object, so use() can build the program when it
 * is first needed or rebuild it in a new context. A GL name counts only while the context
 * generation it was made in is still the present one. A failed build sets m_linkFailed, which
 * stops use() from compiling the same sources again on every call.
 */
#include "engine/render/GLProgram.h"

#include <GLES2/gl2.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLContext.h"

namespace engine {

namespace {

// The shader, or 0 with the compiler's message logged.
GLuint compileShader(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    // Starting from GL_FALSE makes a shader that could not be created, name 0, count as failed,
    // since the query then writes nothing.
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char message[1024] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    log("GLProgram: %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment", message);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

IntrusivePtr<GLProgram> GLProgram::createWithFilenames(const std::string& vshPath, const std::string& fshPath) {
    IntrusivePtr<GLProgram> program = make_intrusive<GLProgram>();
    if (!program->initWithFilenames(vshPath, fshPath) || !program->link()) return nullptr;
    return program;
}

IntrusivePtr<GLProgram> GLProgram::createWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    IntrusivePtr<GLProgram> program = make_intrusive<GLProgram>();
    if (!program->initWithSources(vertexSource, fragmentSource) || !program->link()) return nullptr;
    return program;
}

GLProgram::~GLProgram() { deleteProgram(); }

bool GLProgram::initWithFilenames(const std::string& vshPath, const std::string& fshPath) {
    // Paths resolve through the search paths.
    const FileUtils& files = FileUtils::getInstance();
    std::string vertexSource = files.getStringFromFile(vshPath);
    std::string fragmentSource = files.getStringFromFile(fshPath);
    if (vertexSource.empty() || fragmentSource.empty()) {
        log("GLProgram: cannot read shader sources %s and %s", vshPath.c_str(), fshPath.c_str());
        return false;
    }
    return initWithSources(vertexSource, fragmentSource);
}

bool GLProgram::initWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    if (vertexSource.empty() || fragmentSource.empty()) {
        log("GLProgram: a shader program needs both a vertex and a fragment source");
        return false;
    }
    // Runs only after the check above, so rejected sources leave the earlier program and its
    // sources in place.
    deleteProgram();
    m_vertexSource = vertexSource;
    m_fragmentSource = fragmentSource;
    m_linkFailed = false;
    return true;
}

bool GLProgram::link() {
    if (m_vertexSource.empty() || m_fragmentSource.empty()) return false;
    // True here means only that both sources are present; nothing is built, and use() links once a
    // context is current.
    if (!GLContext::isCurrent()) return true;
    deleteProgram();
    GLuint vertex = compileShader(GL_VERTEX_SHADER, m_vertexSource);
    GLuint fragment = vertex ? compileShader(GL_FRAGMENT_SHADER, m_fragmentSource) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        m_linkFailed = true;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute locations take effect at link time, so they must be bound before glLinkProgram for
    // the Attribute indices to hold.
    glBindAttribLocation(program, ATTRIBUTE_POSITION, "a_position");
    glBindAttribLocation(program, ATTRIBUTE_COLOR, "a_color");
    glBindAttribLocation(program, ATTRIBUTE_TEX_COORD, "a_texCoord");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char message[1024] = {};
        glGetProgramInfoLog(program, sizeof message, nullptr, message);
        log("GLProgram: program does not link: %s", message);
        glDeleteProgram(program);
        m_linkFailed = true;
        return false;
    }
    m_program = program;
    m_contextGeneration = GLContext::generation();
    m_projectionLocation = glGetUniformLocation(program, "u_projection");
    m_textureLocation = glGetUniformLocation(program, "u_texture");
    m_linkFailed = false;
    updateUniforms();
    return true;
}

void GLProgram::updateUniforms() {
    if (!isLinked()) return;
    // glUniform1i writes to the program in use, so this one is bound first and stays bound
    // afterwards. The location is -1 when the shader has no active u_texture.
    glUseProgram(m_program);
    if (m_textureLocation >= 0) glUniform1i(m_textureLocation, 0);
}

// Also clears the failure mark, so the next use() with a context tries to link again.
void GLProgram::reset() {
    m_program = 0;
    m_linkFailed = false;
}

// A program linked in generation 1 stops counting as linked once markCreated() moves the
// generation to 2.
bool GLProgram::isLinked() const { return m_program != 0 && m_contextGeneration == GLContext::generation(); }

bool GLProgram::use() {
    if (!isLinked()) {
        // A failed program stays failed until its sources change; one log line is enough.
        if (m_linkFailed || !GLContext::isCurrent()) return false;
        reset();
        if (!link()) return false;
    }
    glUseProgram(m_program);
    return true;
}

void GLProgram::deleteProgram() {
    // After the context was recreated the old number may name a different program, so it is then
    // dropped without a GL call.
    if (isLinked() && GLContext::isCurrent()) glDeleteProgram(m_program);
    m_program = 0;
}

}  // namespace engine
