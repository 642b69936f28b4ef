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

Renderer::Renderer() { orthographic(m_area.width, m_area.height, m_projection); }

Renderer::~Renderer() { releaseGL(); }

void Renderer::addQuads(float globalZ, const QuadMaterial& material, const Quad* quads, size_t count) {
    if (count == 0) return;
    // Quads queued after the last ones at the same z and material extend that command: a
    // batch of sprites is then one command however many nodes drew it.
    Command* last = m_commands.empty() ? nullptr : &m_commands.back();
    if (last && !last->custom && last->globalZ == globalZ && last->material == material)
        last->count += count;
    else
        m_commands.push_back({globalZ, false, material, m_quads.size(), count});
    // Mostly one quad a node: a push each is cheaper than the general range insert.
    for (size_t i = 0; i < count; ++i) m_quads.push_back(quads[i]);
}

void Renderer::addCustomCommand(float globalZ, std::function<void()> function) {
    m_commands.push_back({globalZ, true, {}, m_functions.size(), 0});
    m_functions.push_back(std::move(function));
}

void Renderer::render() {
    planFrame();
    submitFrame();
    m_commands.clear();
    m_quads.clear();
    m_functions.clear();
    m_frameQuads.clear();
}

void Renderer::planFrame() {
    auto byZ = [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; };
    const bool inQueueOrder = std::is_sorted(m_commands.begin(), m_commands.end(), byZ);
    if (!inQueueOrder) std::stable_sort(m_commands.begin(), m_commands.end(), byZ);
    m_planner.begin(m_area, m_quads.data());
    // Custom commands by the number of batches planned before them.
    std::vector<std::pair<size_t, size_t>>& customs = m_customsAfterBatches;
    customs.clear();
    for (const Command& command : m_commands) {
        if (!command.custom) {
            m_planner.add(command.material, command.first, command.count);
            continue;
        }
        m_planner.barrier();
        customs.emplace_back(m_planner.batchCount(), command.first);
    }
    m_frameIsQueue = inQueueOrder && m_planner.keepsSourceOrder();
    layOutBatches();
    m_steps.clear();
    m_lastBatches.clear();
    size_t custom = 0;
    for (size_t batch = 0; batch < m_planner.batchCount(); ++batch) {
        for (; custom < customs.size() && customs[custom].first == batch; ++custom)
            m_steps.push_back({true, customs[custom].second});
        addDrawCalls(m_planner.material(batch), m_batchFirst[batch], m_batchFirst[batch + 1] - m_batchFirst[batch]);
    }
    for (; custom < customs.size(); ++custom) m_steps.push_back({true, customs[custom].second});
}

// Where each batch starts in the frame's upload. When the plan kept the queue's order the
// queue is the upload as it stands; otherwise the runs are copied into place batch by batch.
void Renderer::layOutBatches() {
    const size_t batches = m_planner.batchCount();
    m_batchFirst.assign(batches + 1, 0);
    for (const BatchPlanner::Run& run : m_planner.runs()) m_batchFirst[run.batch + 1] += run.count;
    for (size_t batch = 0; batch < batches; ++batch) m_batchFirst[batch + 1] += m_batchFirst[batch];
    if (m_frameIsQueue) return;
    m_frameQuads.resize(m_quads.size());
    std::vector<size_t>& next = m_batchFill;
    next.assign(m_batchFirst.begin(), m_batchFirst.end() - 1);
    for (const BatchPlanner::Run& run : m_planner.runs()) {
        std::copy_n(m_quads.begin() + ptrdiff_t(run.first), run.count, m_frameQuads.begin() + ptrdiff_t(next[run.batch]));
        next[run.batch] += run.count;
    }
}

// One batch as draw calls of at most MAX_QUADS_PER_DRAW quads.
void Renderer::addDrawCalls(const QuadMaterial& material, size_t first, size_t count) {
    for (size_t done = 0; done < count; done += MAX_QUADS_PER_DRAW) {
        m_steps.push_back({false, m_lastBatches.size()});
        m_lastBatches.push_back({material, first + done, std::min(MAX_QUADS_PER_DRAW, count - done)});
    }
}

const std::vector<Quad>& Renderer::frameQuads() const { return m_frameIsQueue ? m_quads : m_frameQuads; }

void Renderer::submitFrame() {
    const std::vector<Quad>& quads = frameQuads();
    const bool drawing = isGLReady() && !quads.empty();
    BoundState bound;
    m_lastVertexUploads = 0;
    if (drawing) {
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof(Quad)), quads.data(), GL_STREAM_DRAW);
        ++m_lastVertexUploads;
        bindFrameQuads(bound);
    }
    for (const Step& step : m_steps) {
        if (!step.custom) {
            if (drawing) drawBatch(m_lastBatches[step.index], bound);
            continue;
        }
        runCustomCommand(step.index);
        // A custom command may leave any GL state behind it.
        if (drawing) bindFrameQuads(bound);
    }
}

void Renderer::bindFrameQuads(BoundState& bound) {
    bound = BoundState{};
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glActiveTexture(GL_TEXTURE0);
    glEnableVertexAttribArray(GLProgram::ATTRIBUTE_POSITION);
    glEnableVertexAttribArray(GLProgram::ATTRIBUTE_COLOR);
    glEnableVertexAttribArray(GLProgram::ATTRIBUTE_TEX_COORD);
}

void Renderer::drawBatch(const Batch& batch, BoundState& bound) {
    GLProgram* program = batch.material.program;
    if (!program) program = GLProgramCache::getInstance().getGLProgram(GLProgram::POSITION_TEXTURE_COLOR_NO_MVP);
    if (!program) return;
    if (program != bound.program) {
        if (!program->use()) return;
        if (program->getProjectionLocation() >= 0)
            glUniformMatrix4fv(program->getProjectionLocation(), 1, GL_FALSE, m_projection);
        bound.program = program;
    }
    applyBlend(batch.material.blend, bound);
    const uint32_t texture = batch.material.texture ? batch.material.texture : m_whiteTexture;
    if (texture != bound.texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        bound.texture = texture;
    }
    // 16-bit indices reach 65,536 vertices only, so each draw call points the attributes at
    // its own first quad and uses the shared indices from the start.
    const size_t base = batch.first * sizeof(Quad);
    auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    const GLsizei stride = sizeof(QuadVertex);
    glVertexAttribPointer(GLProgram::ATTRIBUTE_POSITION, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, x)));
    glVertexAttribPointer(GLProgram::ATTRIBUTE_TEX_COORD, 2, GL_UNSIGNED_SHORT, GL_TRUE, stride, at(offsetof(QuadVertex, u)));
    glVertexAttribPointer(GLProgram::ATTRIBUTE_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(QuadVertex, color)));
    glDrawElements(GL_TRIANGLES, GLsizei(batch.quads * 6), GL_UNSIGNED_SHORT, nullptr);
}

void Renderer::applyBlend(const BlendFunc& blend, BoundState& bound) {
    if (bound.blendSet && blend == bound.blend) return;
    if (blend == BlendFunc::DISABLE) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(blend.src, blend.dst);
    }
    bound.blend = blend;
    bound.blendSet = true;
}

void Renderer::runCustomCommand(size_t index) {
    if (m_functions[index]) m_functions[index]();
}

uint32_t Renderer::textureName(Texture2D* texture) {
    if (!texture) return 0;
    // A name of the live context's generation means it is uploaded there already; only the
    // first use asks whether the context is current, which costs a lookup of its own.
    if (uint32_t name = texture->getName(); name != 0 && m_contextGeneration == GLContext::generation()) return name;
    if (!isGLReady()) return 0;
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
    m_area = design;
    if (isGLReady()) {
        const Size& frame = view.getFrameSize();
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, GLsizei(frame.width), GLsizei(frame.height));
        glClearColor(m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
        // Only the colour: quads draw in order with the depth test off, clipping uses the
        // scissor, and nothing in the game turns the stencil test on, so the window's depth
        // and stencil buffers are never read and clearing them would be work for nothing.
        glClear(GL_COLOR_BUFFER_BIT);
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
