#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLView.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Column-major orthographic projection of the design area onto clip space.
void orthographic(float width, float height, float out[16]) {
    std::fill(out, out + 16, 0.f);
    out[0] = 2 / width;
    out[5] = 2 / height;
    out[10] = -1;
    out[12] = -1;
    out[13] = -1;
    out[15] = 1;
}

}  // namespace

Renderer::Renderer() { orthographic(1366, 768, m_projection); }

Renderer::~Renderer() { releaseGL(); }

void Renderer::addQuads(float globalZ, const QuadMaterial& material, const Quad* quads, size_t count) {
    if (count == 0) return;
    m_commands.push_back({globalZ, false, material, m_quads.size(), count});
    m_quads.insert(m_quads.end(), quads, quads + count);
}

void Renderer::addCustomCommand(float globalZ, std::function<void()> function) {
    m_commands.push_back({globalZ, true, {}, m_functions.size(), 0});
    m_functions.push_back(std::move(function));
}

void Renderer::render() {
    auto byZ = [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; };
    if (!std::is_sorted(m_commands.begin(), m_commands.end(), byZ))
        std::stable_sort(m_commands.begin(), m_commands.end(), byZ);
    m_lastBatches.clear();
    for (const Command& command : m_commands) {
        if (!command.custom) {
            appendToBatch(command);
            continue;
        }
        flushBatch();
        if (m_functions[command.first]) m_functions[command.first]();
    }
    flushBatch();
    m_commands.clear();
    m_quads.clear();
    m_functions.clear();
}

void Renderer::appendToBatch(const Command& command) {
    bool empty = m_batchQuads.empty() && m_batchRangeCount == 0;
    if (!empty && !(command.material == m_batchMaterial)) {
        flushBatch();
        empty = true;
    }
    m_batchMaterial = command.material;
    // Commands queued one after another lie side by side in the queue: the batch draws
    // straight from it, and only copies when the order was changed by global z.
    if (empty) {
        m_batchRangeFirst = command.first;
        m_batchRangeCount = command.count;
        return;
    }
    if (m_batchQuads.empty() && m_batchRangeFirst + m_batchRangeCount == command.first) {
        m_batchRangeCount += command.count;
        return;
    }
    if (m_batchQuads.empty()) {
        const Quad* range = m_quads.data() + m_batchRangeFirst;
        m_batchQuads.assign(range, range + m_batchRangeCount);
        m_batchRangeCount = 0;
    }
    const Quad* begin = m_quads.data() + command.first;
    m_batchQuads.insert(m_batchQuads.end(), begin, begin + command.count);
}

void Renderer::flushBatch() {
    const bool copied = !m_batchQuads.empty();
    const Quad* quads = copied ? m_batchQuads.data() : m_quads.data() + m_batchRangeFirst;
    const size_t total = copied ? m_batchQuads.size() : m_batchRangeCount;
    for (size_t first = 0; first < total; first += MAX_QUADS_PER_DRAW) {
        size_t count = std::min(MAX_QUADS_PER_DRAW, total - first);
        m_lastBatches.push_back({m_batchMaterial, count});
        if (isGLReady()) drawQuads(m_batchMaterial, quads + first, count);
    }
    m_batchQuads.clear();
    m_batchRangeCount = 0;
}

void Renderer::drawQuads(const QuadMaterial& material, const Quad* quads, size_t count) {
    GLProgram* program = material.program;
    if (!program) program = GLProgramCache::getInstance().getGLProgram(GLProgram::POSITION_TEXTURE_COLOR_NO_MVP);
    if (!program || !program->use()) return;
    if (program->getProjectionLocation() >= 0)
        glUniformMatrix4fv(program->getProjectionLocation(), 1, GL_FALSE, m_projection);
    applyBlend(material.blend);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, material.texture ? material.texture : m_whiteTexture);

    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(Quad)), quads, GL_STREAM_DRAW);
    const GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(GLProgram::ATTRIBUTE_POSITION);
    glEnableVertexAttribArray(GLProgram::ATTRIBUTE_COLOR);
    glEnableVertexAttribArray(GLProgram::ATTRIBUTE_TEX_COORD);
    glVertexAttribPointer(GLProgram::ATTRIBUTE_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
    glVertexAttribPointer(GLProgram::ATTRIBUTE_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    glVertexAttribPointer(GLProgram::ATTRIBUTE_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr);
}

void Renderer::applyBlend(const BlendFunc& blend) {
    if (blend == BlendFunc::DISABLE) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(blend.src, blend.dst);
}

uint32_t Renderer::textureName(Texture2D* texture) {
    if (!texture || !isGLReady()) return 0;
    if (texture->getName() != 0) return texture->getName();
    const std::vector<uint8_t>& pixels = texture->getPixels();
    int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    if (w <= 0 || h <= 0 || pixels.size() < size_t(w) * size_t(h) * 4) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The pixels stay, so that a recreated context can upload them again.
    texture->setName(name);
    return name;
}

void Renderer::addTextureRegion(const Node& node, const AffineTransform& transform, Texture2D* texture,
                                const Rect& local, const Rect& pixelRect, bool rotated, const BlendFunc& blend) {
    if (!texture || local.size.width <= 0 || local.size.height <= 0) return;
    QuadUV uv = quadUV(pixelRect, Size(float(texture->getPixelsWide()), float(texture->getPixelsHigh())), rotated);
    Color4B color = quadColor(node.getDisplayedColor(), node.getDisplayedOpacity(), texture->hasPremultipliedAlpha());
    Quad quad = makeQuad(transform, local, uv, color);
    addNodeQuads(node, texture, blend, &quad, 1);
}

QuadMaterial Renderer::materialFor(const Node& node, Texture2D* texture, const BlendFunc& blend) {
    return {texture ? textureName(texture) : getWhiteTexture(), blend, node.getGLProgram()};
}

void Renderer::addNodeQuads(const Node& node, Texture2D* texture, const BlendFunc& blend, const Quad* quads,
                            size_t count) {
    addQuads(node.getGlobalZOrder(), materialFor(node, texture, blend), quads, count);
}

void Renderer::drawScene(Node* root, const GLView& view) {
    const Size& design = view.getDesignResolutionSize();
    orthographic(design.width, design.height, m_projection);
    if (isGLReady()) {
        const Size& frame = view.getFrameSize();
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, GLsizei(frame.width), GLsizei(frame.height));
        glClearColor(m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        const Rect& viewport = view.getViewPortRect();
        glViewport(GLint(viewport.origin.x), GLint(viewport.origin.y), GLsizei(viewport.size.width),
                   GLsizei(viewport.size.height));
    }
    if (root) root->visit(this, AffineTransform::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    render();
}

bool Renderer::initGL() {
    if (!GLContext::isCurrent()) {
        log("Renderer: no GL context to initialise");
        return false;
    }
    // Names of a previous context died with it.
    m_vertexBuffer = m_indexBuffer = m_whiteTexture = 0;
    m_contextGeneration = GLContext::generation();

    std::vector<uint16_t> indices(MAX_QUADS_PER_DRAW * 6);
    for (size_t q = 0; q < MAX_QUADS_PER_DRAW; ++q) {
        uint16_t v = uint16_t(q * 4);
        // Corners bl, br, tl, tr: triangles (bl, br, tl) and (tr, tl, br).
        uint16_t quad[6] = {v, uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 3), uint16_t(v + 2), uint16_t(v + 1)};
        std::copy(quad, quad + 6, indices.begin() + ptrdiff_t(q * 6));
    }
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m_vertexBuffer);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    GLProgramCache::getInstance().resetAll();
    bool recreated = m_initialisedOnce;
    m_initialisedOnce = true;
    if (recreated) Director::getInstance().getEventDispatcher()->dispatchCustomEvent(EVENT_RENDERER_RECREATED);
    return true;
}

bool Renderer::isGLReady() const {
    return m_indexBuffer != 0 && m_contextGeneration == GLContext::generation() && GLContext::isCurrent();
}

void Renderer::releaseGL() {
    if (!isGLReady()) return;
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
    glDeleteTextures(1, &m_whiteTexture);
    m_vertexBuffer = m_indexBuffer = m_whiteTexture = 0;
}

}  // namespace engine
