#include "engine/render/BatchPlanner.h"

#include <algorithm>

namespace engine {

namespace {

// The grid over the area, in cells of about a third of a small sprite (21 points on the
// 1366-point design width): finer costs more to record, coarser finds fewer quads apart.
constexpr int kColumns = 64;
constexpr int kRows = 36;
// How many calls back a quad looks for one of its material.
constexpr size_t kLookBack = 64;
// How many quads drawn since a call a quad is compared with before it keeps its place.
constexpr size_t kCompareLimit = 128;

// Written so that NaN corners never count as apart.
bool apart(float firstEnd, float secondStart) { return firstEnd < secondStart; }

}  // namespace

void BatchPlanner::begin(const Size& area, const Quad* source) {
    m_source = source;
    m_materials.clear();
    m_runs.clear();
    m_firstRunOfBatch.clear();
    m_firstOpen = m_firstUnrecorded = 0;
    m_keepsSourceOrder = true;
    m_cellWidth = area.width > 0 ? area.width / float(kColumns) : 1;
    m_cellHeight = area.height > 0 ? area.height / float(kRows) : 1;
    m_cells.assign(size_t(kColumns) * size_t(kRows), 0);
}

void BatchPlanner::add(const QuadMaterial& material, size_t first, size_t count) {
    const size_t end = first + count;
    for (size_t i = first; i < end; ++i) {
        // The common case: the newest call takes the rest of the command at once.
        if (batchCount() > m_firstOpen && m_materials.back() == material) {
            append(batchCount() - 1, i, end - i);
            return;
        }
        addQuad(material, i);
    }
}

void BatchPlanner::barrier() {
    m_firstOpen = batchCount();
    m_firstUnrecorded = m_runs.size();
}

void BatchPlanner::addQuad(const QuadMaterial& material, size_t index) {
    const bool newestOpen = batchCount() > m_firstOpen;
    if (newestOpen && m_materials.back() == material) {
        append(batchCount() - 1, index, 1);
        return;
    }
    size_t earlier = 0;
    if (findEarlierBatch(material, earlier)) {
        recordNewestBatch();
        const CellRange cells = cellsOf(m_source[index]);
        if (newestIn(cells) <= earlier + 1 || !overlapsLaterQuads(earlier, boxOf(m_source[index]))) {
            record(cells, earlier);
            append(earlier, index, 1);
            m_keepsSourceOrder = false;
            return;
        }
    }
    recordNewestBatch();
    m_materials.push_back(material);
    m_firstRunOfBatch.push_back(m_runs.size());
    append(batchCount() - 1, index, 1);
}

void BatchPlanner::append(size_t batch, size_t index, size_t count) {
    if (!m_runs.empty()) {
        Run& last = m_runs.back();
        if (last.batch == batch && last.first + last.count == index) {
            last.count += count;
            return;
        }
    }
    m_runs.push_back({batch, index, count});
}

bool BatchPlanner::findEarlierBatch(const QuadMaterial& material, size_t& batch) const {
    const size_t newest = batchCount();
    if (newest < 2) return false;
    const size_t stop = std::max(m_firstOpen, newest - 1 > kLookBack ? newest - 1 - kLookBack : 0);
    for (size_t b = newest - 1; b-- > stop;) {
        if (m_materials[b] == material) {
            batch = b;
            return true;
        }
    }
    return false;
}

bool BatchPlanner::overlapsLaterQuads(size_t batch, const Box& box) const {
    size_t compared = 0;
    for (size_t r = m_firstRunOfBatch[batch + 1]; r < m_runs.size(); ++r) {
        const Run& run = m_runs[r];
        if (run.batch <= batch) continue;
        for (size_t i = run.first; i < run.first + run.count; ++i) {
            if (++compared > kCompareLimit) return true;
            const Box other = boxOf(m_source[i]);
            const bool separate = apart(box.right, other.left) || apart(other.right, box.left) ||
                                  apart(box.top, other.bottom) || apart(other.top, box.bottom);
            if (!separate) return true;
        }
    }
    return false;
}

void BatchPlanner::recordNewestBatch() {
    if (batchCount() == 0) return;
    const size_t newest = batchCount() - 1;
    for (size_t r = m_firstUnrecorded; r < m_runs.size(); ++r) {
        const Run& run = m_runs[r];
        if (run.batch != newest) continue;
        for (size_t i = run.first; i < run.first + run.count; ++i) record(cellsOf(m_source[i]), newest);
    }
    m_firstUnrecorded = m_runs.size();
}

void BatchPlanner::record(const CellRange& cells, size_t batch) {
    const uint32_t mark = uint32_t(batch + 1);
    for (int row = cells.bottom; row <= cells.top; ++row) {
        uint32_t* cell = &m_cells[size_t(row) * size_t(kColumns)];
        for (int column = cells.left; column <= cells.right; ++column) cell[column] = std::max(cell[column], mark);
    }
}

uint32_t BatchPlanner::newestIn(const CellRange& cells) const {
    uint32_t newest = 0;
    for (int row = cells.bottom; row <= cells.top; ++row) {
        const uint32_t* cell = &m_cells[size_t(row) * size_t(kColumns)];
        for (int column = cells.left; column <= cells.right; ++column) newest = std::max(newest, cell[column]);
    }
    return newest;
}

// Quads beyond the area are clamped to its edge cells: quads that overlap still share a cell.
BatchPlanner::CellRange BatchPlanner::cellsOf(const Quad& quad) const {
    const Box box = boxOf(quad);
    return {cellOf(box.left, m_cellWidth, kColumns), cellOf(box.bottom, m_cellHeight, kRows),
            cellOf(box.right, m_cellWidth, kColumns), cellOf(box.top, m_cellHeight, kRows)};
}

BatchPlanner::Box BatchPlanner::boxOf(const Quad& quad) {
    const QuadVertex* corners[] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
    Box box{quad.bl.x, quad.bl.y, quad.bl.x, quad.bl.y};
    for (const QuadVertex* corner : corners) {
        box.left = std::min(box.left, corner->x);
        box.right = std::max(box.right, corner->x);
        box.bottom = std::min(box.bottom, corner->y);
        box.top = std::max(box.top, corner->y);
    }
    return box;
}

// Written so that NaN lands in the first cell and huge values in the last without overflow.
int BatchPlanner::cellOf(float coordinate, float cellSize, int count) const {
    if (!(coordinate > 0)) return 0;
    if (coordinate >= cellSize * float(count)) return count - 1;
    return std::min(count - 1, int(coordinate / cellSize));
}

}  // namespace engine
