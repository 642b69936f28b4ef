/*
 * Checks how queued pictures are grouped into draw calls. A picture may join the newest earlier
 * call of its material only if it neither overlaps nor touches what later calls draw, and a
 * barrier stops it from joining calls before it. The test feeds each case to the planner in queue
 * order, turns the resulting runs back into lists of picture indices per call, and compares these,
 * the textures and the order flag with the table.
 */
#include "engine/render/BatchPlanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// One queued picture: its texture (0 = a custom command instead) and the square it covers.
struct Picture {
    uint32_t texture;
    // With side 20 a picture at x 100 ends at 120: a neighbour at 121 is apart, one at 120
    // touches.
    float x = 0, y = 0, side = 20;
};

struct PlanCase {
    const char* name;
    std::vector<Picture> pictures;
    // Per draw call its texture, and the pictures it draws in order (indices into `pictures`).
    std::vector<uint32_t> batchTextures;
    // A custom command takes an index too, so the picture after the wall is number 3.
    std::vector<std::vector<size_t>> batchPictures;
    // No picture moved ahead of a call of another material.
    bool keepsOrder;
};

// Blend function and the last field are the same for all, so the texture alone tells materials
// apart.
QuadMaterial materialOf(uint32_t texture) { return {texture, BlendFunc::ALPHA_PREMULTIPLIED, nullptr}; }

TEST(BatchPlanner, PicturesApartJoinEarlierCallsOfTheirMaterialOverlappingOnesKeepTheirPlace) {
    // Ordering comparisons with NaN are false, so a plain overlap test could take such a picture
    // for one lying apart.
    const float nan = std::nanf("");
    const PlanCase cases[] = {
        {"apart: the third joins the first", {{1, 0, 0}, {2, 200, 0}, {1, 400, 0}}, {1, 2}, {{0, 2}, {1}}, false},
        {"the third lies on the second", {{1, 0, 0}, {2, 200, 0}, {1, 210, 5}}, {1, 2, 1}, {{0}, {1}, {2}}, true},
        {"the third lies on the first only", {{1, 0, 0}, {2, 200, 0}, {1, 5, 5}}, {1, 2}, {{0, 2}, {1}}, false},
        {"a custom command is a wall", {{1, 0, 0}, {2, 200, 0}, {0}, {1, 400, 0}}, {1, 2, 1}, {{0}, {1}, {3}}, true},
        {"far outside the area, still apart", {{1, -5000, 0}, {2, 200, 0}, {1, 9000, 9000}}, {1, 2}, {{0, 2}, {1}},
         false},
        {"outside on one side, apart though sharing the edge cells", {{1, -5000, 0}, {2, -9000, 0}, {1, -7000, 0}},
         {1, 2}, {{0, 2}, {1}}, false},
        {"outside on one side, overlapping in the edge cells", {{1, -5000, 0}, {2, -9000, 0}, {1, -8990, 5}}, {1, 2, 1},
         {{0}, {1}, {2}}, true},
        {"beside the second in a cell they share, apart", {{1, 0, 0}, {2, 100, 0}, {1, 121, 0}}, {1, 2}, {{0, 2}, {1}},
         false},
        {"touching the second's edge keeps its place", {{1, 0, 0}, {2, 100, 0}, {1, 120, 0}}, {1, 2, 1},
         {{0}, {1}, {2}}, true},
        {"a damaged place is kept in order", {{1, 0, 0}, {2, 0, 0}, {1, nan, nan}}, {1, 2, 1}, {{0}, {1}, {2}}, true},
        {"joins the newest call of its material", {{1, 0, 0}, {2, 200, 0}, {1, 400, 0}, {3, 600, 0}, {2, 800, 0}},
         {1, 2, 3}, {{0, 2}, {1, 4}, {3}}, false},
    };
    for (const PlanCase& c : cases) {
        // Filled completely before begin takes its data pointer, since a later push_back could
        // move the storage. Barriers get a quad as well, which keeps quad and picture indices
        // equal.
        std::vector<Quad> quads;
        for (const Picture& p : c.pictures)
            quads.push_back(makeQuad(AffineTransform::IDENTITY, Rect(p.x, p.y, p.side, p.side), {}, Color4B::WHITE));
        BatchPlanner planner;
        planner.begin(Size(1366, 768), quads.data());
        for (size_t i = 0; i < c.pictures.size(); ++i) {
            if (c.pictures[i].texture == 0)
                planner.barrier();
            else
                planner.add(materialOf(c.pictures[i].texture), i, 1);
        }
        std::vector<uint32_t> textures;
        for (size_t b = 0; b < planner.batchCount(); ++b) textures.push_back(planner.material(b).texture);
        std::vector<std::vector<size_t>> drawn(planner.batchCount());
        // One call can own several runs: pictures 0 and 2 are not neighbours in the quads, so they
        // come as separate runs with the same batch.
        for (const BatchPlanner::Run& run : planner.runs())
            for (size_t i = run.first; i < run.first + run.count; ++i) drawn[run.batch].push_back(i);
        EXPECT_EQ(textures, c.batchTextures) << c.name;
        EXPECT_EQ(drawn, c.batchPictures) << c.name;
        EXPECT_EQ(planner.keepsSourceOrder(), c.keepsOrder) << c.name;
    }
}

}  // namespace
}  // namespace engine
