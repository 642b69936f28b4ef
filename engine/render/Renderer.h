// The render queue: nodes queue quads and custom commands while the tree is visited; render()
// orders them by global z, writes the frame's quads to the GPU in one upload and draws runs of
// quads that share a material in one call each.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/BatchPlanner.h"
#include "engine/render/Quad.h"
#include "engine/render/QuadMaterial.h"

namespace engine {

class GLProgram;
class GLView;
class Node;
class Texture2D;

class Renderer {
public:
    // One draw call of the last frame: `quads` quads from quad `first` of the frame's upload.
    struct Batch {
        QuadMaterial material;
        size_t first = 0;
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
    // the custom commands and plans the draw calls. Empties the queue.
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
    // Vertex buffer writes of the last frame: one with GL and quads, otherwise none.
    size_t getVertexUploads() const { return m_lastVertexUploads; }

private:
    struct Command {
        float globalZ;
        bool custom;
        QuadMaterial material;
        // Quads: range in m_quads. Custom: index in m_functions.
        size_t first, count;
    };

    // One step of the frame in drawing order: a draw call (index in m_lastBatches) or a
    // custom command (index in m_functions).
    struct Step {
        bool custom;
        size_t index;
    };
    // The GL state the last draw call left, so that equal state is not set again.
    struct BoundState {
        GLProgram* program = nullptr;
        uint32_t texture = 0;
        BlendFunc blend;
        bool blendSet = false;
    };

    // Orders the queue and plans its draw calls; quads go to m_frameQuads only when the
    // drawing order differs from the queue's.
    void planFrame();
    void layOutBatches();
    void addDrawCalls(const QuadMaterial& material, size_t first, size_t count);
    const std::vector<Quad>& frameQuads() const;
    void submitFrame();
    void bindFrameQuads(BoundState& bound);
    void drawBatch(const Batch& batch, BoundState& bound);
    void applyBlend(const BlendFunc& blend, BoundState& bound);
    void runCustomCommand(size_t index);
    void releaseGL();

    std::vector<Command> m_commands;
    std::vector<Quad> m_quads;
    std::vector<std::function<void()>> m_functions;

    // The design area the quads are placed in, for the planner's overlap test.
    Size m_area{1366, 768};
    BatchPlanner m_planner;
    std::vector<std::pair<size_t, size_t>> m_customsAfterBatches;
    // Per batch its first quad in the upload, and one more entry for the end.
    std::vector<size_t> m_batchFirst, m_batchFill;
    std::vector<Quad> m_frameQuads;
    bool m_frameIsQueue = true;
    std::vector<Step> m_steps;
    std::vector<Batch> m_lastBatches;
    size_t m_lastVertexUploads = 0;

    Color4F m_clearColor{0, 0, 0, 1};
    float m_projection[16] = {};
    uint32_t m_vertexBuffer = 0, m_indexBuffer = 0, m_whiteTexture = 0;
    uint32_t m_contextGeneration = 0;
    bool m_initialisedOnce = false;
};

}  // namespace engine
