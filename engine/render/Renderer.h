// The render queue: nodes queue quads and custom commands while the tree is visited; render()
// orders them by global z and draws runs of quads that share a material in one call each.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"

namespace engine {

class GLProgram;
class GLView;
class Node;
class Texture2D;

// What quads must share to be drawn together: GL texture, blend function and program
// (null = the default position-texture-colour program).
struct QuadMaterial {
    uint32_t texture = 0;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    GLProgram* program = nullptr;

    bool operator==(const QuadMaterial& o) const {
        return texture == o.texture && blend == o.blend && program == o.program;
    }
};

class Renderer {
public:
    // One draw call of the last frame.
    struct Batch {
        QuadMaterial material;
        size_t quads = 0;
    };
    // Quads one draw call can hold with 16-bit indices.
    static constexpr size_t MAX_QUADS_PER_DRAW = 16384;
    static constexpr const char* EVENT_RENDERER_RECREATED = "event_renderer_recreated";

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Queue quads already transformed to design points.
    void addQuads(float globalZ, const QuadMaterial& material, const Quad* quads, size_t count);
    // Queue a function to run at its place in the drawing order (for example clipping).
    void addCustomCommand(float globalZ, std::function<void()> function);
    // Draws the queue: global z ascending, equal z in queue order. Without GL it still runs
    // the custom commands and counts the draw calls. Empties the queue.
    void render();

    // Clears the frame, visits the tree from `root` and renders it into the view's viewport.
    void drawScene(Node* root, const GLView& view);
    void setClearColor(const Color4F& color) { m_clearColor = color; }

    // Builds the renderer's GL objects in the current context. Call after every context
    // creation; after the first one it also sends EVENT_RENDERER_RECREATED.
    bool initGL();
    bool isGLReady() const;
    // A 1×1 white texture for untextured quads (colour layers, bars); 0 without GL.
    uint32_t getWhiteTexture() const { return isGLReady() ? m_whiteTexture : 0; }

    // The texture's GL name, uploading its pixels at first use; 0 without GL or pixels.
    uint32_t textureName(Texture2D* texture);
    // The material of a node's quads over `texture` (uploaded at first use; the white
    // texture when null) with the node's program.
    QuadMaterial materialFor(const Node& node, Texture2D* texture, const BlendFunc& blend);
    // Queues quads a node built itself, at the node's global z.
    void addNodeQuads(const Node& node, Texture2D* texture, const BlendFunc& blend, const Quad* quads, size_t count);
    // Queues the node's picture: `local` is where it lies in node space, `pixelRect` the
    // region of the texture (see SpriteFrame), colour and opacity from the node.
    void addTextureRegion(const Node& node, const AffineTransform& transform, Texture2D* texture,
                          const Rect& local, const Rect& pixelRect, bool rotated, const BlendFunc& blend);

    size_t getDrawCalls() const { return m_lastBatches.size(); }
    const std::vector<Batch>& getLastBatches() const { return m_lastBatches; }

private:
    struct Command {
        float globalZ;
        bool custom;
        QuadMaterial material;
        // Quads: range in m_quads. Custom: index in m_functions.
        size_t first, count;
    };

    void appendToBatch(const Command& command);
    void flushBatch();
    void drawQuads(const QuadMaterial& material, const Quad* quads, size_t count);
    void applyBlend(const BlendFunc& blend);
    void releaseGL();

    std::vector<Command> m_commands;
    std::vector<Quad> m_quads;
    std::vector<std::function<void()>> m_functions;

    // The batch being gathered: a range of m_quads, or a copy once it is not contiguous.
    std::vector<Quad> m_batchQuads;
    size_t m_batchRangeFirst = 0, m_batchRangeCount = 0;
    QuadMaterial m_batchMaterial;
    std::vector<Batch> m_lastBatches;

    Color4F m_clearColor{0, 0, 0, 1};
    float m_projection[16] = {};
    uint32_t m_vertexBuffer = 0, m_indexBuffer = 0, m_whiteTexture = 0;
    uint32_t m_contextGeneration = 0;
    bool m_initialisedOnce = false;
};

}  // namespace engine
