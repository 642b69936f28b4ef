/*
 * Switches the renderer's output between the window and a texture by flushing its queue at each
 * switch. begin() flushes, gets the framebuffer, saves the framebuffer and viewport then in force,
 * and binds its own; end() flushes into it and puts both back. The framebuffer is made when
 * begin() first needs it and again after the GL context changes. There is one set of saved values,
 * so on one object each begin() needs its end() before the next.
 */
#include "engine/render/RenderTexture.h"

#include <GLES2/gl2.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"

namespace engine {

IntrusivePtr<RenderTexture> RenderTexture::create(int width, int height) {
    return make_intrusive<RenderTexture>(width, height);
}

RenderTexture::~RenderTexture() { releaseFramebuffer(); }

bool RenderTexture::init(int width, int height) {
    // Checked before the casts below, where a negative size would turn into a huge count; 256 ×
    // 128 gives 131,072 bytes.
    if (width < 1 || height < 1) return false;
    m_width = width;
    m_height = height;
    m_texture = make_intrusive<Texture2D>();
    // Transparent pixels: the renderer uploads them at first use, which makes the GL texture.
    return m_texture->initWithPixels(std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 0), width, height, true);
}

uint32_t RenderTexture::framebuffer(Renderer& renderer) {
    if (!renderer.isGLReady() || !GLContext::isCurrent()) return 0;
    if (m_framebuffer != 0 && m_framebufferGeneration == GLContext::generation()) return m_framebuffer;
    // A framebuffer of an earlier context died with it.
    m_framebuffer = 0;
    const uint32_t texture = renderer.textureName(m_texture.get());
    if (texture == 0) return 0;
    // The binding is put back below because begin() reads it after this call and must find the
    // caller's framebuffer, not this one.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (!complete) {
        log("RenderTexture: the framebuffer of %dx%d is not complete; drawing goes to the window", m_width, m_height);
        glDeleteFramebuffers(1, &name);
        return 0;
    }
    m_framebuffer = name;
    m_framebufferGeneration = GLContext::generation();
    return m_framebuffer;
}

void RenderTexture::releaseFramebuffer() {
    // In a newer context the same number could belong to another framebuffer, so an old name is
    // only forgotten.
    if (m_framebuffer != 0 && m_framebufferGeneration == GLContext::generation() && GLContext::isCurrent()) {
        GLuint name = m_framebuffer;
        glDeleteFramebuffers(1, &name);
    }
    m_framebuffer = 0;
}

void RenderTexture::begin(Renderer& renderer, bool clear) {
    renderer.render();
    const uint32_t target = framebuffer(renderer);
    m_drawing = target != 0;
    if (!m_drawing) return;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, m_previousViewport.data());
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    // The projection still covers the design area, so all of it is scaled to the picture: 1366
    // points on 683 pixels put two points on each.
    glViewport(0, 0, m_width, m_height);
    if (!clear) return;
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

void RenderTexture::end(Renderer& renderer) {
    renderer.render();
    if (!m_drawing) return;
    m_drawing = false;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(m_previousFramebuffer));
    glViewport(m_previousViewport[0], m_previousViewport[1], m_previousViewport[2], m_previousViewport[3]);
}

}  // namespace engine
