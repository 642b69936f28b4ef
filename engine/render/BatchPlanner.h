// Groups a frame's quads, in drawing order, into as few draw calls as the picture allows.
// A quad joins the newest call when it has the same material. Otherwise it may still join an
// earlier call of its material, when nothing drawn after that call covers any of its area:
// quads that do not overlap can be drawn in either order and the picture stays the same. So
// creeps between trees of another atlas still draw in one call, while a creep behind a tree
// keeps its place. A coarse grid answers first; where it sees something near, the boxes of
// the quads drawn since are compared, so that an icon beside a caption still joins. Custom
// commands are walls no quad crosses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Size.h"
#include "engine/render/Quad.h"
#include "engine/render/QuadMaterial.h"

namespace engine {

class BatchPlanner {
public:
    // Quads [first, first + count) of the source, drawn by call `batch`.
    struct Run {
        size_t batch;
        size_t first;
        size_t count;
    };

    // Starts a frame over `area` (design points) whose quads are read from `source`.
    void begin(const Size& area, const Quad* source);
    // The quads [first, first + count) of the source, all of one material, next in drawing order.
    void add(const QuadMaterial& material, size_t first, size_t count);
    // Something runs here that the calls before it must precede: no quad joins a call before it.
    void barrier();

    size_t batchCount() const { return m_materials.size(); }
    const QuadMaterial& material(size_t batch) const { return m_materials[batch]; }
    // In drawing order of the source; every quad is in exactly one run.
    const std::vector<Run>& runs() const { return m_runs; }
    // True while no quad has joined an earlier call: the calls then read the source in order.
    bool keepsSourceOrder() const { return m_keepsSourceOrder; }

private:
    struct CellRange {
        int left, bottom, right, top;
    };
    // The axis-aligned box around a quad's corners, in design points.
    struct Box {
        float left, bottom, right, top;
    };

    void addQuad(const QuadMaterial& material, size_t index);
    void append(size_t batch, size_t index, size_t count);
    // The newest open call before the last one with this material, or none.
    bool findEarlierBatch(const QuadMaterial& material, size_t& batch) const;
    // Whether any quad drawn by a call after `batch` may cover some of the box.
    bool overlapsLaterQuads(size_t batch, const Box& box) const;
    // Grid cells record the newest call that drew in them; the newest call's own quads are
    // recorded only when it matters, so that a frame of one material costs nothing here.
    void recordNewestBatch();
    void record(const CellRange& cells, size_t batch);
    uint32_t newestIn(const CellRange& cells) const;
    CellRange cellsOf(const Quad& quad) const;
    static Box boxOf(const Quad& quad);
    int cellOf(float coordinate, float cellSize, int count) const;

    const Quad* m_source = nullptr;
    std::vector<QuadMaterial> m_materials;
    std::vector<Run> m_runs;
    // Per call the run it began with: the runs before it belong to earlier calls only.
    std::vector<size_t> m_firstRunOfBatch;
    // Calls from this one on may still take quads; a barrier closes those before it.
    size_t m_firstOpen = 0;
    // Runs from this one on whose quads are not recorded in the grid yet.
    size_t m_firstUnrecorded = 0;
    bool m_keepsSourceOrder = true;

    // Per cell: 1 + the newest call that drew there, 0 for none.
    std::vector<uint32_t> m_cells;
    float m_cellWidth = 1, m_cellHeight = 1;
};

}  // namespace engine
