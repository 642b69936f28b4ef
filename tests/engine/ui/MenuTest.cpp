/*
 * Drives a menu with injected touches and reads the outcome from one shared log. Item callbacks
 * append the item's name, and a listener attached to the scene beneath appends "map", so the
 * content and order of the log show who got each touch and when. The fixture builds a fresh scene,
 * listener and menu before a test, in that order. The tests after the items divider call items
 * directly, with no scene, menu or touches.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {

// A bare node with a size is enough of a picture here, so most tests need no texture or file.
IntrusivePtr<Node> image(float w, float h) {
    IntrusivePtr<Node> node = Node::create();
    node->setContentSize(Size(w, h));
    return node;
}

class MenuTest : public ::testing::Test {
protected:
    // The order matters: the reset drops what an earlier test left in the Director, and the scene
    // is applied before the listener and the menu are attached to it. One test calls this again by
    // hand for each row of its table.
    void SetUp() override {
        Director::getInstance().reset();
        log.clear();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        Director::getInstance().applyPendingScene();
        // The battle map below every menu: sees what the menus do not swallow.
        auto map = EventListenerTouchAllAtOnce::create();
        // Logs once per call and ignores the touches passed in, so one press that falls through
        // adds exactly one "map". Only the began phase is heard; moves and releases leave no
        // trace.
        map->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { log.push_back("map"); };
        Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(map, scene);
        menu = Menu::create();
        // A new menu starts at the design centre. Moving it to the origin makes item positions
        // equal to world positions, which the touch coordinates in the tests rely on.
        menu->setPosition(Vec2::ZERO);
        scene->addChild(menu);
    }
    void TearDown() override { Director::getInstance().reset(); }

    // A 100x50 item centred at the position (menu space = world space here).
    IntrusivePtr<MenuItemSprite> addItem(const std::string& name, const Vec2& position, Node* parent = nullptr) {
        // Three separate nodes, because the item adopts its pictures as children and a node has
        // one parent.
        IntrusivePtr<MenuItemSprite> item =
            MenuItemSprite::create(image(100, 50), image(100, 50), image(100, 50), [this, name](Ref* sender) {
                // The name is captured by value since the callback runs long after this function
                // has returned.
                log.push_back(name);
                EXPECT_EQ(static_cast<Node*>(static_cast<MenuItem*>(sender))->getName(), name);
            });
        item->setName(name);
        item->setPosition(position);
        (parent ? parent : menu.get())->addChild(item);
        return item;
    }

    IntrusivePtr<Scene> scene;
    IntrusivePtr<Menu> menu;
    InputInjector input;
    // Declared on the fixture because callbacks and the map listener both write here through the
    // captured this.
    std::vector<std::string> log;
};

TEST_F(MenuTest, FillsTheScreenAndStartsAtTheDesignCentre) {
    // The fixture's own menu has already been moved to the origin, so the starting position needs
    // a new one.
    IntrusivePtr<Menu> fresh = Menu::create();
    const Size design = Director::getInstance().getWinSize();
    EXPECT_EQ(fresh->getContentSize(), Director::getInstance().getVisibleSize());
    EXPECT_EQ(fresh->getPosition(), Vec2(design.width / 2, design.height / 2));
    // Its origin, not its anchor, sits at the position: an item at (0,0) is in the middle.
    EXPECT_EQ(fresh->convertToWorldSpace(Vec2::ZERO), fresh->getPosition());
    EXPECT_EQ(fresh->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
}

TEST_F(MenuTest, TapOnAnItemActivatesItAndHidesTheTouchFromBelow) {
    auto item = addItem("play", {200, 200});
    // The item spans x 150 to 250 and y 175 to 225, so this press is inside but away from the
    // centre.
    input.touchBegan(1, {240, 210});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    input.touchEnded(1);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    // The absence of "map" is half of the check: the press was swallowed.
    EXPECT_EQ(log, std::vector<std::string>{"play"});
}

// Each row gives the menu one reason to refuse the press. A refused press must go on to the map
// listener, so the log holds "map" once and no item name.
TEST_F(MenuTest, PressesThatTheMenuRefusesReachTheLayersBelow) {
    struct Case {
        const char* what;
        // A plain function pointer works because the lambdas capture nothing; the menu and item of
        // the current row come in as arguments.
        void (*arrange)(Menu* menu, MenuItem* item);
        Vec2 at;
    };
    const Case cases[] = {
        {"outside every item", [](Menu*, MenuItem*) {}, {400, 400}},
        {"menu disabled", [](Menu* menu, MenuItem*) { menu->setEnabled(false); }, {200, 200}},
        {"menu invisible", [](Menu* menu, MenuItem*) { menu->setVisible(false); }, {200, 200}},
        {"ancestor invisible", [](Menu* menu, MenuItem*) { menu->getParent()->setVisible(false); }, {200, 200}},
        {"item disabled", [](Menu*, MenuItem* item) { item->setEnabled(false); }, {200, 200}},
        {"item invisible", [](Menu*, MenuItem* item) { item->setVisible(false); }, {200, 200}},
        {"menu paused", [](Menu* menu, MenuItem*) { menu->onExit(); }, {200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A hidden, disabled or paused menu must not carry over into the next row, so the fixture
        // is rebuilt by hand.
        TearDown();
        SetUp();
        // The menu gets a parent of its own so that the "ancestor invisible" row can hide that
        // parent. Hiding the scene instead would also affect the node the map listener is attached
        // to.
        IntrusivePtr<Node> holder = Node::create();
        scene->addChild(holder);
        // The fixture's reference keeps the menu alive between the two parents. No cleanup is
        // asked for, as it is added again at once.
        menu->removeFromParentAndCleanup(false);
        holder->addChild(menu);
        auto item = addItem("item", {200, 200});
        c.arrange(menu, item);
        input.tap(c.at);
        EXPECT_EQ(log, std::vector<std::string>{"map"});
        EXPECT_FALSE(item->isSelected());
    }
}

TEST_F(MenuTest, ASecondFingerIsRefusedWhileTracking) {
    auto first = addItem("first", {200, 200});
    auto second = addItem("second", {500, 200});
    input.touchBegan(1, {200, 200});
    input.touchBegan(2, {500, 200});
    EXPECT_FALSE(second->isSelected());
    // Lifting the refused finger must not end the press that finger 1 still holds.
    input.touchEnded(2);
    input.touchEnded(1);
    // "map" comes first because it is logged when finger 2 goes down, while "first" is logged only
    // when finger 1 lifts.
    EXPECT_EQ(log, (std::vector<std::string>{"map", "first"}));
}

TEST_F(MenuTest, TopmostItemWinsWhereItemsOverlap) {
    auto high = addItem("high", {210, 200});
    // "high" is added before "low", so order of insertion alone would not put it on top; the z
    // order does. The tap at x 205 lies in both, 160 to 260 and 150 to 250.
    high->setLocalZOrder(2);
    addItem("low", {200, 200});
    input.tap({205, 200});
    EXPECT_EQ(log, std::vector<std::string>{"high"});
}

TEST_F(MenuTest, HitTestUsesTheVirtualRectInTheMenusSpace) {
    // An item whose touch area is twice its size, like a framework item with a custom rect.
    class WideItem : public MenuItem {
    public:
        Rect rect() const override {
            // For the item below the bounding box spans x 50 to 150. Half a width, 50, is taken
            // off the left and the width doubled, giving 0 to 200.
            Rect r = getBoundingBox();
            return Rect(r.getMinX() - r.size.width / 2, r.getMinY(), r.size.width * 2, r.size.height);
        }
    };
    auto item = make_intrusive<WideItem>();
    item->setContentSize(Size(100, 50));
    item->setPosition(100, 100);
    item->setCallback([this](Ref*) { log.push_back("wide"); });
    menu->addChild(item);
    // With a zero anchor the scale grows from the menu's origin, so a menu point (x, y) lands at
    // world (300 + 2x, 2y). A hit test on the plain bounding box would miss x 10, and one that
    // skipped the conversion would look at the wrong place altogether.
    menu->setAnchorPoint(Vec2::ZERO);
    menu->setPosition(300, 0);
    menu->setScale(2);
    // Menu space (10, 100), left of the item's picture, is world (300 + 20, 200).
    input.tap({320, 200});
    EXPECT_EQ(log, std::vector<std::string>{"wide"});
}

TEST_F(MenuTest, MovingTheFingerMovesTheSelection) {
    auto a = addItem("a", {200, 200});
    auto b = addItem("b", {500, 200});
    input.touchBegan(1, {200, 200});
    // x 350 is in the gap between a, which ends at 250, and b, which starts at 450. The menu goes
    // on tracking the finger with nothing selected, which is why b can still be picked up
    // afterwards.
    input.touchMoved(1, {350, 200});
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    input.touchMoved(1, {500, 210});
    EXPECT_TRUE(b->isSelected());
    input.touchEnded(1);
    EXPECT_EQ(log, std::vector<std::string>{"b"});
}

TEST_F(MenuTest, LiftingTheFingerOffEveryItemActivatesNothing) {
    addItem("a", {200, 200});
    input.touchBegan(1, {200, 200});
    input.touchMoved(1, {700, 700});
    input.touchEnded(1);
    EXPECT_TRUE(log.empty());
    // A menu left tracking would refuse the next press, as it refuses a second finger.
    EXPECT_FALSE(menu->isTracking());
}

TEST_F(MenuTest, CancelledPressUnselectsWithoutActivating) {
    auto item = addItem("a", {200, 200});
    input.touchBegan(1, {200, 200});
    input.touchCancelled(1);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(log.empty());
    // This second tap shows that the cancel ended the tracking as well as the selection.
    input.tap({200, 200});
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(MenuTest, ExitDuringAPressLeavesTheMenuIdleWhenItReturns) {
    auto item = addItem("a", {200, 200});
    input.touchBegan(1, {200, 200});
    // Called directly, so the menu stays a child of the scene and is only paused. The release that
    // follows arrives while it is paused.
    menu->onExit();
    EXPECT_FALSE(item->isSelected());
    input.touchEnded(1);
    menu->onEnter();
    EXPECT_TRUE(log.empty());
    // If the menu had come back still tracking the old finger, this press would be refused and log
    // "map".
    input.tap({200, 200});
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(MenuTest, ItemRemovedDuringThePressIsNotActivated) {
    auto item = addItem("a", {200, 200});
    input.touchBegan(1, {200, 200});
    // The local reference keeps the item alive, so what is tested is that a detached item is not
    // activated, not that a destroyed one is left alone.
    item->removeFromParent();
    input.touchEnded(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(MenuTest, MenuRemovingItselfFromItsItemCallbackIsSafe) {
    // Held by the scene only, so removal destroys it.
    Menu* dialog = nullptr;
    {
        IntrusivePtr<Menu> owner = Menu::create();
        dialog = owner.get();
        scene->addChild(dialog);
    }
    auto close = MenuItemSprite::create(image(100, 50));
    close->setPosition(200, 200);
    // The raw pointer is deliberate: the menu owns the item and the item owns this callback, so a
    // counted pointer would form a cycle and the menu would outlive its removal. The local "close"
    // keeps the item itself alive during the call.
    close->setCallback([dialog](Ref*) { dialog->removeFromParent(); });
    dialog->setPosition(Vec2::ZERO);
    dialog->addChild(close);
    input.tap({200, 200});
    // The one child left is the fixture's menu.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(MenuTest, OverriddenTouchBeganCanDeferToTheMenu) {
    // Lets the menu try first, then keeps every other touch for itself.
    class BoxMenu : public Menu {
    public:
        bool onTouchBegan(Touch* touch, Event* event) override {
            // Returns at once when the base class takes the touch, so only touches it refused are
            // counted.
            if (Menu::onTouchBegan(touch, event)) return true;
            ++kept;
            return true;
        }
        int kept = 0;
    };
    auto box = make_intrusive<BoxMenu>();
    box->setPosition(Vec2::ZERO);
    scene->addChild(box);
    addItem("item", {200, 200}, box);
    input.tap({200, 200});
    input.tap({600, 600});
    // The tap at (200, 200) goes to the item and leaves the count at 0. The one at (600, 600) hits
    // nothing and raises it to 1, yet is still swallowed, so no "map" appears.
    EXPECT_EQ(box->kept, 1);
    EXPECT_EQ(log, std::vector<std::string>{"item"});
}

// --- items --------------------------------------------------------------------------------

TEST(MenuItem, ActivatesOnlyWhenEnabled) {
    int calls = 0;
    IntrusivePtr<MenuItem> item = MenuItem::create([&](Ref*) { ++calls; });
    EXPECT_EQ(item->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    item->activate();
    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(calls, 1);
}

TEST(MenuItemSprite, ShowsTheImageOfItsState) {
    struct Case {
        const char* what;
        bool enabled, selected, hasSelected, hasDisabled;
        // Also the index into the images array of the test. A state whose picture is missing falls
        // back to 0.
        int shown;  // 0 normal, 1 selected, 2 disabled
    };
    const Case cases[] = {
        {"idle", true, false, true, true, 0},
        {"pressed", true, true, true, true, 1},
        {"pressed without selected image", true, true, false, true, 0},
        {"disabled", false, false, true, true, 2},
        {"disabled without disabled image", false, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IntrusivePtr<Node> images[3] = {image(10, 10), image(10, 10), image(10, 10)};
        auto item = MenuItemSprite::create(images[0], c.hasSelected ? images[1].get() : nullptr,
                                           c.hasDisabled ? images[2].get() : nullptr);
        item->setEnabled(c.enabled);
        if (c.selected) item->selected();
        for (int i = 0; i < 3; ++i) {
            // A picture that was withheld from the item never got a parent, and its visibility
            // says nothing about the item's state.
            if (!images[i]->getParent()) continue;
            EXPECT_EQ(images[i]->isVisible(), i == c.shown) << "image " << i;
        }
        if (c.selected) {
            item->unselected();
            EXPECT_TRUE(images[0]->isVisible());
        }
    }
}

TEST(MenuItemSprite, NormalImageIsReplacedAndGivesTheSize) {
    IntrusivePtr<Node> first = image(80, 40);
    auto item = MenuItemSprite::create(first);
    EXPECT_EQ(item->getContentSize(), Size(80, 40));
    EXPECT_EQ(item->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    IntrusivePtr<Node> second = image(120, 60);
    // The new picture must replace the old one, not join it: the first loses its parent, the child
    // count stays at 1 and the item takes the new size.
    item->setNormalImage(second);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), item.get());
    EXPECT_EQ(item->getNormalImage(), second.get());
    EXPECT_EQ(item->getChildrenCount(), 1u);
    EXPECT_EQ(item->getContentSize(), Size(120, 60));
    // A zero anchor lines the picture's corner up with the item's own. The item sits at (0, 0)
    // with a middle anchor, so its 120x60 rect starts at (-60, -30).
    EXPECT_EQ(second->getAnchorPoint(), Vec2::ZERO);
    // Drawn over the item's content rectangle.
    EXPECT_EQ(item->rect(), Rect(-60, -30, 120, 60));
    // Fades and tints of the item reach its images.
    item->setOpacity(100);
    item->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(second->getDisplayedOpacity(), 100);
    EXPECT_EQ(second->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST(MenuItemImage, MakesSpritesFromFiles) {
    const std::string path = (std::filesystem::path(testing::TempDir()) / "menu_item_image.png").string();
    // Only the 64x32 size matters to the checks, so nothing is drawn on the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);

    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    // The last path names a file that does not exist. The item is still created, its disabled
    // image stays null and the failure reaches the log.
    auto item = MenuItemImage::create(path, "", "missing_menu_item_image.png");
    // The sink holds a reference to the local vector, so it is removed before that vector goes out
    // of scope.
    setLogSink(nullptr);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getContentSize(), Size(64, 32));
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_FALSE(lines.empty());
    std::filesystem::remove(path);
}

}  // namespace
