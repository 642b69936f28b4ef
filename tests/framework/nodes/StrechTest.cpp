/*
 * Covers both halves of Strech: parsing a rule of the form size, mode and optional limits in
 * brackets, and applying it to a node's scale. The parsing table fixes what each text yields,
 * including incomplete and unknown ones. The scaling table then feeds parsed rules to strechNode()
 * and checks each axis.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "framework/nodes/Strech.h"
#include "framework/values/ValueConversions.h"

TEST(Strech, ReadsSizeModeAndLimits) {
    struct Case {
        const char* text;
        int mode;
        engine::Size size;
        float maxX, maxY, minX, minY;
    };
    // A limit of -1 means that none was given. The general max and min beat the single-axis keys
    // in either order: "maxx:2,max:4" gives 4 on both axes and "min:0.1,miny:0.2" gives 0.1. The
    // key maxu sets the y limit. A size without a mode is dropped, a missing closing bracket is
    // tolerated, and the frame prefix puts 1366 x 768 in place of the written size.
    const Case cases[] = {
        {"", Strech::NONE, {0, 0}, -1, -1, -1, -1},
        {"200x100", Strech::NONE, {0, 0}, -1, -1, -1, -1},
        {"300x200:min", Strech::MIN, {300, 200}, -1, -1, -1, -1},
        {"300x200:max", Strech::MAX, {300, 200}, -1, -1, -1, -1},
        {"300x200:x", Strech::X, {300, 200}, -1, -1, -1, -1},
        {"300x200:y", Strech::Y, {300, 200}, -1, -1, -1, -1},
        {"300x200:xy", Strech::XY, {300, 200}, -1, -1, -1, -1},
        {"300x200:other", Strech::NONE, {300, 200}, -1, -1, -1, -1},
        {"300x200:min[max:1.2]", Strech::MIN, {300, 200}, 1.2f, 1.2f, -1, -1},
        {"300x200:xy[maxx:2,maxu:3,minx:0.5,miny:0.25]", Strech::XY, {300, 200}, 2, 3, 0.5f, 0.25f},
        {"300x200:xy[maxx:2,max:4,min:0.1,miny:0.2]", Strech::XY, {300, 200}, 4, 4, 0.1f, 0.1f},
        {"300x200:min[max:1.5", Strech::MIN, {300, 200}, 1.5f, 1.5f, -1, -1},
        {"frame:1x1:max", Strech::MAX, {1366, 768}, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        const Strech s = strToStrech(c.text);
        EXPECT_EQ(s.mode, c.mode) << c.text;
        EXPECT_EQ(s.boundingSize, c.size) << c.text;
        EXPECT_FLOAT_EQ(s.maxScaleX, c.maxX) << c.text;
        EXPECT_FLOAT_EQ(s.maxScaleY, c.maxY) << c.text;
        EXPECT_FLOAT_EQ(s.minScaleX, c.minX) << c.text;
        EXPECT_FLOAT_EQ(s.minScaleY, c.minY) << c.text;
    }
    EXPECT_TRUE(strToStrech("200x100").empty());
    EXPECT_EQ(strTo<Strech>("1x1:x").mode, Strech::X);
}

TEST(Strech, ScalesANodeIntoTheBox) {
    struct Case {
        const char* rule;
        float startX, startY;
        float scaleX, scaleY;
    };
    // The node is 100 x 50; the box 200 x 200 gives sx = 2, sy = 4.
    const Case cases[] = {
        {"200x200:min", 1, 1, 2, 2},
        {"200x200:max", 1, 1, 4, 4},
        {"200x200:x", 0.5f, 0.5f, 2, 0.5f},
        {"200x200:y", 0.5f, 0.5f, 0.5f, 4},
        {"200x200:xy", 1, 1, 2, 4},
        {"200x200:none", 0.5f, 3, 0.5f, 3},
        {"200x200:max[max:3]", 1, 1, 3, 3},
        {"200x200:xy[maxu:1,minx:2.5]", 1, 1, 2.5f, 1},
        {"200x200:min", -1, 1, -2, 2},  // a mirrored node stays mirrored on its axis
        {"200x200:xy", 1, -1, 2, -4},
    };
    // Limits act after the mode has picked the scale: max picks 4, which "max:3" lowers to 3, and
    // for "xy[maxu:1,minx:2.5]" x rises from 2 to 2.5 while y falls from 4 to 1. An axis outside
    // the mode keeps its starting scale.
    for (const Case& c : cases) {
        IntrusivePtr<engine::Node> node = engine::Node::create();
        node->setContentSize({100, 50});
        node->setScale(c.startX, c.startY);
        strechNode(node, strToStrech(c.rule));
        EXPECT_FLOAT_EQ(node->getScaleX(), c.scaleX) << c.rule;
        EXPECT_FLOAT_EQ(node->getScaleY(), c.scaleY) << c.rule;
    }
}

TEST(Strech, LeavesNullAndEmptyNodesAlone) {
    strechNode(nullptr, strToStrech("1x1:xy"));
    IntrusivePtr<engine::Node> node = engine::Node::create();
    // A width of 0 would mean a division by zero. The node is then skipped as a whole: y stays at
    // 1 too, although a height of 10 would allow a scale of 10.
    node->setContentSize({0, 10});
    strechNode(node, strToStrech("100x100:xy"));
    EXPECT_EQ(node->getScaleX(), 1.f);
    EXPECT_EQ(node->getScaleY(), 1.f);
}
