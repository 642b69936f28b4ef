/*
 * Follows a chest from a kill on the field to a slot and an icon on the map. The fixture writes a
 * one-node layout whose position and tag come from macros, so the values a drop fills in can be
 * read back from the built node. The target calculation is checked alone, then the whole drop,
 * with a free slot and with full ones.
 */
#include "battle_ui/Scroller.h"
#include "framework/loader/xmlLoader.h"
#include "rewards/ChestIcon.h"
#include "rewards/ChestIconDrop.h"
#include "rewards/ChestModel.h"
#include "tests/rewards/RewardsFixture.h"

namespace {

class ChestIconTest : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        writeFile("ini/layers/chest_icon.xml",
                  "<chest_icon type='menu'><children>"
                  "<node type='node' name='target' pos='##to_pos_x##x##to_pos_y##' tag='##chest_rarity##'/>"
                  "</children></chest_icon>");
    }
};

}  // namespace

TEST_F(ChestIconTest, TheIconFliesToAPointKeptInsideTheField) {
    struct Case {
        engine::Vec2 kill;
        engine::Vec2 target;
    };
    const engine::Size field(1024, 768);
    // The target lies 50 below the kill and is then kept 100 away from each edge. For {1010, 760},
    // x is cut to 1024 - 100 = 924, and y goes to 710 and is cut to 768 - 100 = 668.
    const Case cases[] = {
        {{500, 400}, {500, 350}},
        {{20, 120}, {100, 100}},   // near the lower left corner
        {{1010, 760}, {924, 668}},  // near the upper right one
        {{500, -300}, {500, 100}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 target = ChestIcon::target(c.kill, field);
        EXPECT_FLOAT_EQ(target.x, c.target.x) << c.kill.x;
        EXPECT_FLOAT_EQ(target.y, c.target.y) << c.kill.y;
    }
}

TEST_F(ChestIconTest, ADroppedChestTakesASlotAndItsIconJoinsTheMap) {
    now = 1767225600;  // the draw for levels 3 to 9 gives the rarest chest, 2
    IntrusivePtr<Scroller> map = Scroller::create();
    ChestIconDrop drop;
    IntrusivePtr<engine::Node> icon = drop.dropChest({5, {300, 200}, {1024, 768}, *map});
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getParent(), map.get());
    EXPECT_EQ(ChestModel::shared().getCollection()[0].rarity, 2);
    engine::Node* target = icon->getChildByName("target");
    ASSERT_TRUE(target);
    EXPECT_FLOAT_EQ(target->getPositionX(), 300);
    EXPECT_FLOAT_EQ(target->getPositionY(), 150);
    EXPECT_EQ(target->getTag(), 2);
    // The macros are the icon's own while it loads.
    EXPECT_EQ(xmlLoader::macros::get("chest_rarity"), "chest_rarity");

    // With the slots full the chest is lost and no icon shows.
    for (int i = 0; i < 3; ++i) ChestModel::shared().addChect(0);
    // The first drop took one of the four slots, so three more fill them. The count shows that a
    // refused drop adds no child.
    const size_t children = map->getChildrenCount();
    EXPECT_FALSE(drop.dropChest({5, {300, 200}, {1024, 768}, *map}));
    EXPECT_EQ(map->getChildrenCount(), children);
}
