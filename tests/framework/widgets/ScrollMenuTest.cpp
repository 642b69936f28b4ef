/*
 * Drives a ScrollMenu with simulated touches and checks which item is pressed, when a drag turns
 * into a scroll, and where the scroll comes to rest. The fixture puts an empty menu on the scene;
 * tests add items that count their clicks, and call makeStrip when they need scrolling. The later
 * tests cover the grid: clamping, aligning items in rows, and building the same layout from XML.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/widgets/ScrollMenu.h"
#include "tests/framework/MenuTestSupport.h"

namespace {

class ScrollMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        picture = writePicture("scroll_item", 120, 60);
        menu = ScrollMenu::create();
        scene->addChild(menu.get());
    }

    // The callback writes through the clicks pointer, so the counter must outlive any press of the
    // item. The returned pointer is not owning, so it should not be used after removeAllItems.
    mlMenuItem* addItem(const engine::Vec2& position, int* clicks) {
        auto item = menu->push(picture, picture, [clicks](engine::Ref*) { ++*clicks; });
        item->setPosition(position);
        return item.get();
    }

    // A horizontally scrolling strip: scissor 300 x 200 over content 1000 wide, cells 100 wide.
    void makeStrip() {
        menu->setScrollEnabled(true);
        menu->setAllowScrollByY(false);
        menu->setScissorRect(engine::Rect(0, 0, 300, 200));
        menu->setGrisSize(engine::Size(100, 0));
        // With a window 300 wide, the scroll position can run from 0 down to 300 - 1000 = -700.
        menu->setContentSize(engine::Size(1000, 200));
    }

    std::string picture;
    IntrusivePtr<ScrollMenu> menu;
};

TEST_F(ScrollMenuTest, ScrollMenu_MoveOver25PointsStartsScroll) {
    struct Case {
        float move;
        bool activates;
    };
    // The limit itself still counts as a click: 25 activates, 26 scrolls. The item is 120 wide and
    // centred on 150, so it reaches to 210 and the touch at 176 is still on it; the click is lost
    // to the scroll, not to leaving the item.
    for (const Case& c : {Case{25, true}, Case{26, false}, Case{10, true}}) {
        SCOPED_TRACE(c.move);
        // Items from the previous round hold a pointer to that round's clicks, which is gone by
        // now, so they are removed before the next touch.
        menu->removeAllItems();
        makeStrip();
        int clicks = 0;
        addItem(engine::Vec2(150, 100), &clicks);
        input.touchBegan(0, engine::Vec2(150, 100));
        input.touchMoved(0, engine::Vec2(150 + c.move, 100));
        EXPECT_EQ(menu->isScrolling(), !c.activates);
        input.touchEnded(0);
        EXPECT_EQ(clicks, c.activates ? 1 : 0);
        EXPECT_FALSE(menu->isScrolling());
    }
}

TEST_F(ScrollMenuTest, LeavingThePressedItemUnselectsItAndOnlyItReselects) {
    int clicksA = 0, clicksB = 0;
    mlMenuItem* a = addItem(engine::Vec2(100, 100), &clicksA);
    mlMenuItem* b = addItem(engine::Vec2(300, 100), &clicksB);
    input.touchBegan(0, engine::Vec2(100, 100));
    EXPECT_TRUE(a->isSelected());
    // The items cover x from 40 to 160 and from 240 to 360, so 200 lies in the gap between them.
    // Moving on to b does not select it, because the press belongs to a; coming back to 110
    // selects a again, and the release there counts.
    input.touchMoved(0, engine::Vec2(200, 100));
    EXPECT_FALSE(a->isSelected());
    input.touchMoved(0, engine::Vec2(300, 100));
    EXPECT_FALSE(b->isSelected());
    input.touchMoved(0, engine::Vec2(110, 100));
    EXPECT_TRUE(a->isSelected());
    input.touchEnded(0);
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    EXPECT_FALSE(a->isSelected());
}

TEST_F(ScrollMenuTest, ReleaseOnAnotherItemActivatesNothing) {
    int clicksA = 0, clicksB = 0;
    addItem(engine::Vec2(100, 100), &clicksA);
    addItem(engine::Vec2(300, 100), &clicksB);
    input.touchBegan(0, engine::Vec2(100, 100));
    input.touchEnded(0, engine::Vec2(300, 100));
    EXPECT_EQ(clicksA + clicksB, 0);
}

TEST_F(ScrollMenuTest, DisabledItemsAreNeverPressed) {
    int below = 0, above = 0;
    addItem(engine::Vec2(100, 100), &below);
    mlMenuItem* top = addItem(engine::Vec2(100, 100), &above);
    input.tap(engine::Vec2(100, 100));
    EXPECT_EQ(above, 1);
    // Both items cover the same place and the one pushed last takes the tap. Once it is disabled,
    // the tap goes through to the item below instead of being swallowed.
    top->setEnabled(false);
    input.tap(engine::Vec2(100, 100));
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

TEST_F(ScrollMenuTest, WithoutScrollOnlyTouchesOnItemsAreClaimed) {
    int clicks = 0;
    addItem(engine::Vec2(100, 100), &clicks);
    // The point is far from the item, so the answer depends on the menu's state alone: refused
    // without scroll, claimed with it, and refused again once the menu is hidden.
    auto touch = engine::Touch::create(0, engine::Vec2(600, 600));
    EXPECT_FALSE(menu->onTouchBegan(touch.get(), nullptr));
    menu->setScrollEnabled(true);
    EXPECT_TRUE(menu->onTouchBegan(touch.get(), nullptr));
    menu->setVisible(false);
    EXPECT_FALSE(menu->onTouchBegan(touch.get(), nullptr));
}

TEST_F(ScrollMenuTest, ReleasedScrollSnapsToTheNearestCell) {
    struct Case {
        float drag;
        float snapped;
    };
    // A drag to the left gives a negative position. -149 is nearer to -100 and -151 is nearer to
    // -200, while 500 to the right and 900 to the left run past the ends and stop at 0 and -700.
    for (const Case& c : {Case{149, -100}, Case{151, -200}, Case{-500, 0}, Case{900, -700}}) {
        SCOPED_TRACE(c.drag);
        menu->removeAllItems();
        makeStrip();
        // Takes the strip back to 0 before the new item is added: from -100 this scrolls by +1
        // cell. The wait lets that movement finish, so it cannot shift the new item.
        menu->scroll(-menu->getScrollPosition().x / 100, 0);
        advance(0.25f);
        int clicks = 0;
        mlMenuItem* item = addItem(engine::Vec2(150, 100), &clicks);
        input.touchBegan(0, engine::Vec2(290, 100));
        // This first move of 26 only gets past the scroll threshold; the distance that scrolls is
        // the c.drag of the next move. The touch starts at 290, outside the item.
        input.touchMoved(0, engine::Vec2(290 - (c.drag > 0 ? 26 : -26), 100));
        input.touchMoved(0, engine::Vec2(290 - (c.drag > 0 ? 26 : -26) - c.drag, 100));
        input.touchEnded(0);
        // The position has its final value right at the release, but the items are only checked
        // after the snap has had its 0.25 seconds.
        EXPECT_FLOAT_EQ(menu->getScrollPosition().x, c.snapped);
        advance(0.25f);
        EXPECT_FLOAT_EQ(item->getPositionX(), 150 + c.snapped);
        EXPECT_FLOAT_EQ(item->getPositionY(), 100);
    }
}

TEST_F(ScrollMenuTest, LockedScrollDoesNotMove) {
    makeStrip();
    int clicks = 0;
    mlMenuItem* item = addItem(engine::Vec2(150, 100), &clicks);
    menu->scrollLock();
    input.touchBegan(0, engine::Vec2(290, 100));
    // 30 points would be enough to start a scroll if the menu were not locked.
    input.touchMoved(0, engine::Vec2(260, 100));
    input.touchMoved(0, engine::Vec2(100, 100));
    input.touchEnded(0);
    EXPECT_EQ(menu->getScrollPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(item->getPosition(), engine::Vec2(150, 100));
}

TEST_F(ScrollMenuTest, FitPositionClampsByLayoutDirection) {
    makeStrip();
    EXPECT_EQ(menu->fitPosition(engine::Vec2(50, 0)), engine::Vec2(0, 0));
    EXPECT_EQ(menu->fitPosition(engine::Vec2(-900, 0)), engine::Vec2(-700, 0));
    // Rows laid downwards scroll up into positive positions.
    menu->setAllowScrollByY(true);
    menu->setAllowScrollByX(false);
    menu->setGrisSize(engine::Size(0, -80));
    menu->setContentSize(engine::Size(300, 500));
    // The range is the content height less the window height, 500 - 200 = 300, and the negative
    // grid height turns it to the positive side.
    EXPECT_EQ(menu->fitPosition(engine::Vec2(0, 400)), engine::Vec2(0, 300));
    EXPECT_EQ(menu->fitPosition(engine::Vec2(0, -10)), engine::Vec2(0, 0));
}

TEST_F(ScrollMenuTest, AlignLaysRowsDownwardsWithANegativeGridHeight) {
    auto square = writePicture("scroll_square", 50, 50);
    for (int i = 0; i < 7; ++i) menu->push(square, nullptr);
    menu->setGrisSize(engine::Size(100, -80));
    menu->align(3);
    EXPECT_EQ(menu->getAlignedColums(), 3);
    // Items sit in the middle of their cells. Item 5 is in column 2 of row 1: x = 2 * 100 + 50 =
    // 250 and y = -80 - 40 = -120.
    EXPECT_EQ(menu->getItem(0)->getPosition(), engine::Vec2(50, -40));
    EXPECT_EQ(menu->getItem(5)->getPosition(), engine::Vec2(250, -120));
    EXPECT_EQ(menu->getItem(6)->getPosition(), engine::Vec2(50, -200));
    // The size reaches to the outer edges of the pictures, not of the cells: 250 + 25 = 275 across
    // and 200 + 25 = 225 down, 25 being half a picture.
    EXPECT_EQ(menu->getContentSize(), engine::Size(275, 225));
    EXPECT_EQ(menu->getItem(7), nullptr);
}

TEST_F(ScrollMenuTest, AlignWithoutGridDoesNothing) {
    int clicks = 0;
    addItem(engine::Vec2(10, 20), &clicks);
    menu->align(2);
    EXPECT_EQ(menu->getItem(0)->getPosition(), engine::Vec2(10, 20));
    // The 2 passed to align is not stored either.
    EXPECT_EQ(menu->getAlignedColums(), 99999);
}

TEST_F(ScrollMenuTest, LoaderBuildsItemsAndUnclippedChildren) {
    const std::string xml =
        "<node type='scrollmenu' gridsize='100x100' cols='2' scrollenabled='yes' scissorrect='0x0,400x300'>"
        "<items><a name='first' type='menuitem' imageN='" + picture + "'/>"
        "<b name='second' type='menuitem' imageN='" + picture + "'/>"
        "<c name='third' type='menuitem' imageN='" + picture + "'/></items>"
        "<children_nonscissor><node name='frame' type='node'/></children_nonscissor>"
        "</node>";
    pugi::xml_document doc;
    doc.load_string(xml.c_str());
    auto loaded = xmlLoader::load_node<ScrollMenu>(doc.document_element());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->getItemsCount(), 3u);
    EXPECT_TRUE(loaded->isScrollEnabled());
    EXPECT_EQ(loaded->getScissorRect(), engine::Rect(0, 0, 400, 300));
    EXPECT_EQ(loaded->getItemByName("second")->getPosition(), engine::Vec2(150, 50));
    // With two columns the third item starts row 1, and the positive grid height puts that row at
    // a larger y: 100 + 50 = 150.
    EXPECT_EQ(loaded->getItemByName("third")->getPosition(), engine::Vec2(50, 150));
    EXPECT_EQ(loaded->getItemByName("fourth"), nullptr);
    engine::Node* frame = loaded->getChildByName("frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getParent(), loaded.get());
    EXPECT_EQ(loaded->getChildByName("first"), loaded->getItem(0));
    // The frame has the menu as its parent and is found by name, yet only the three items are
    // counted here.
    EXPECT_EQ(loaded->getChildrenCount(), 3u);
}

}  // namespace
