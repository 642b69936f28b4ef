/*
 * Sends touches to buttons and scroll views on a running scene and checks clicks, pictures, sizes
 * and container positions. Buttons made by the fixture share one click counter and one last
 * sender, so a test with two buttons can tell how many reacted and which. The scroll view fixture
 * builds on the first and adds dragging and frame stepping, because scrolling after a release
 * advances only when the Director ticks. Expected positions are those of the inner container
 * within a view of height 100.
 */
#include <gtest/gtest.h>

#include "engine/input/InputInjector.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImageView.h"
#include "engine/ui/UIScrollView.h"
#include "tests/engine/DirectorTestSupport.h"
#include "tests/engine/ResourceTestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UIWidgetTest : public test::ResourceTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the scene exists only in
        // between.
        ResourceTest::SetUp();
        m_scene = test::runEmptyScene();
    }
    void TearDown() override {
        // Lets go of the scene before the base class tears down, so that the fixture does not keep
        // its nodes alive past that point.
        m_scene = nullptr;
        ResourceTest::TearDown();
    }

    // A button of the given size at `centre`, on the running scene, counting its clicks.
    IntrusivePtr<Button> buttonAt(Node* parent, const Vec2& centre, int width = 40, int height = 20) {
        IntrusivePtr<Button> button = Button::create();
        // The button takes its size from this picture, 40x20 unless the caller asks for another.
        button->loadTextureNormal(SpriteFrame::createWithTexture(test::blankTexture(width, height)));
        button->setPosition(centre);
        // The listener writes to the fixture, so every button made here adds to the same count.
        button->addClickEventListener([this](Ref* sender) {
            ++m_clicks;
            m_clickSender = sender;
        });
        parent->addChild(button);
        return button;
    }

    IntrusivePtr<Scene> m_scene;
    InputInjector m_input;
    int m_clicks = 0;
    // Not owned and only compared with a button's address, never dereferenced.
    Ref* m_clickSender = nullptr;
};

}  // namespace

TEST_F(UIWidgetTest, ButtonClicksOnReleaseInsideOnly) {
    IntrusivePtr<Button> button = buttonAt(m_scene, {100, 100});
    EXPECT_EQ(button->getContentSize(), Size(40, 20));
    // The button covers x 80 to 120 and y 90 to 110. A click needs both the press and the release
    // inside, and the corner (80, 90) counts as inside.
    struct Case {
        const char* what;
        Vec2 down, up;
        int clicks;
    } cases[] = {
        {"tap inside", {100, 100}, {100, 100}, 1},
        {"tap outside", {150, 100}, {150, 100}, 0},
        {"press inside, release outside", {100, 100}, {200, 100}, 0},
        {"press outside, release inside", {200, 100}, {100, 100}, 0},
        {"tap at the edge", {80, 90}, {80, 90}, 1},
    };
    for (const Case& c : cases) {
        // The same button serves all rows, so the count starts again for each.
        m_clicks = 0;
        m_input.touchBegan(1, c.down);
        m_input.touchMoved(1, c.up);
        m_input.touchEnded(1, c.up);
        EXPECT_EQ(m_clicks, c.clicks) << c.what;
    }
    m_input.tap({100, 100});
    EXPECT_EQ(m_clickSender, button.get());
}

TEST_F(UIWidgetTest, DisabledHiddenOrUntouchableButtonsDoNotClick) {
    IntrusivePtr<Button> button = buttonAt(m_scene, {100, 100});
    button->setEnabled(false);
    m_input.tap({100, 100});
    // Each condition is undone before the next is set, so each tap is blocked by one reason alone.
    // The count is not reset in between, so a click in any of the three would show in the check
    // for 0.
    button->setEnabled(true);
    button->setVisible(false);
    m_input.tap({100, 100});
    button->setVisible(true);
    button->setTouchEnabled(false);
    m_input.tap({100, 100});
    EXPECT_EQ(m_clicks, 0);
    button->setTouchEnabled(true);
    // Proves that the earlier taps were aimed well and failed only because of the button's state.
    m_input.tap({100, 100});
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(UIWidgetTest, ButtonSwallowsTheTouchesItTakes) {
    IntrusivePtr<Button> below = buttonAt(m_scene, {100, 100});
    // Both buttons cover the same spot and share the counter, so a touch passed on to the lower
    // one would make it 2.
    IntrusivePtr<Button> above = buttonAt(m_scene, {100, 100});
    m_input.tap({100, 100});
    EXPECT_EQ(m_clicks, 1);
    EXPECT_EQ(m_clickSender, above.get()) << "the button drawn last is asked first";
}

TEST_F(UIWidgetTest, ButtonShowsThePictureOfItsState) {
    IntrusivePtr<Button> button = buttonAt(m_scene, {100, 100});
    button->loadTexturePressed(SpriteFrame::createWithTexture(test::blankTexture(40, 20)));
    EXPECT_EQ(button->getShownPicture(), button->getNormalPicture());
    m_input.touchBegan(1, {100, 100});
    EXPECT_EQ(button->getShownPicture(), button->getPressedPicture());
    EXPECT_TRUE(button->getPressedPicture()->isVisible());
    EXPECT_FALSE(button->getNormalPicture()->isVisible());
    m_input.touchEnded(1);
    EXPECT_EQ(button->getShownPicture(), button->getNormalPicture());

    button->setEnabled(false);
    EXPECT_EQ(button->getShownPicture(), button->getNormalPicture()) << "no disabled picture loaded";
    // Loaded while the button is already disabled: the shown picture has to change at once,
    // without another state change.
    button->loadTextureDisabled(SpriteFrame::createWithTexture(test::blankTexture(40, 20)));
    EXPECT_EQ(button->getShownPicture(), button->getDisabledPicture());
}

TEST_F(UIWidgetTest, PressedZoomScalesTheShownPictureWhileHeld) {
    IntrusivePtr<Button> button = buttonAt(m_scene, {100, 100});
    // The zoom is added to the normal scale, so -0.1 gives 1 - 0.1 = 0.9 while held. Setting it
    // has no effect until the pressed action is enabled.
    button->setZoomScale(-0.1f);
    m_input.touchBegan(1, {100, 100});
    EXPECT_FLOAT_EQ(button->getNormalPicture()->getScaleX(), 1.f) << "zoom is off by default";
    m_input.touchEnded(1);
    button->setPressedActionEnabled(true);
    m_input.touchBegan(1, {100, 100});
    EXPECT_FLOAT_EQ(button->getNormalPicture()->getScaleX(), 0.9f);
    m_input.touchEnded(1);
    EXPECT_FLOAT_EQ(button->getNormalPicture()->getScaleX(), 1.f);
}

TEST_F(UIWidgetTest, ImageViewTakesFilesAndFrameObjects) {
    std::string file = writeScratch("ui/panel.png", test::pngBytes(30, 12));
    IntrusivePtr<ImageView> view = ImageView::create(file);
    EXPECT_EQ(view->getContentSize(), Size(30, 12));
    view->loadTexture(SpriteFrame::createWithTexture(test::blankTexture(8, 6)));
    EXPECT_EQ(view->getContentSize(), Size(8, 6));
    // A failed load logs the path and keeps the earlier picture, so the size remains 8x6.
    view->loadTexture(scratch("ui/missing.png"));
    EXPECT_EQ(view->getContentSize(), Size(8, 6));
    EXPECT_TRUE(logged("missing.png"));

    // From here the size set by the caller rules, not the picture's. The 8x6 picture is stretched
    // to 80x30, hence a horizontal scale of 80 / 8 = 10 and a position at the centre, (40, 15).
    view->setScale9Enabled(true);
    view->setCapInsets(Rect(2, 2, 4, 2));
    view->setContentSize(Size(80, 30));
    EXPECT_EQ(view->getContentSize(), Size(80, 30));
    EXPECT_EQ(view->getCapInsets(), Rect(2, 2, 4, 2));
    EXPECT_FLOAT_EQ(view->getPicture()->getScaleX(), 10.f);
    EXPECT_EQ(view->getPicture()->getPosition(), Vec2(40, 15));
    view->loadTexture(SpriteFrame::createWithTexture(test::blankTexture(16, 16)));
    EXPECT_EQ(view->getContentSize(), Size(80, 30)) << "a stretched view keeps its size";
}

namespace {

class ScrollViewTest : public UIWidgetTest {
protected:
    // A 100×100 vertical view at the origin over a 100×400 container.
    IntrusivePtr<ScrollView> makeView() {
        IntrusivePtr<ScrollView> view = ScrollView::create();
        // Puts the view's corner at the world origin, so touch coordinates are also view
        // coordinates. Positions grow upwards, which is why the container's offset is negative at
        // the top.
        view->setAnchorPoint(Vec2::ZERO);
        view->setContentSize(Size(100, 100));
        view->setInnerContainerSize(Size(100, 400));
        m_scene->addChild(view);
        return view;
    }
    // Presses at the first point and moves through the rest, so the path must not be empty. Each
    // move gets a frame of its own, which gives the view time to measure a speed by; the release
    // follows the last frame directly.
    void drag(const std::vector<Vec2>& path) {
        m_input.touchBegan(1, path.front());
        for (size_t i = 1; i < path.size(); ++i) {
            m_input.touchMoved(1, path[i]);
            Director::getInstance().tick(1.f / 60);
        }
        m_input.touchEnded(1);
    }
    void ticks(int count) {
        for (int i = 0; i < count; ++i) Director::getInstance().tick(1.f / 60);
    }
};

}  // namespace

TEST_F(ScrollViewTest, InnerContainerIsAtLeastTheViewAndStartsAtTheTop) {
    IntrusivePtr<ScrollView> view = makeView();
    EXPECT_EQ(view->getDirection(), ScrollView::Direction::VERTICAL);
    EXPECT_EQ(view->getInnerContainerSize(), Size(100, 400));
    // With the top edges aligned the offset is 100 - 400 = -300. At the bottom it is 0, so the
    // vertical range is -300 to 0.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300));
    view->setInnerContainerSize(Size(50, 50));
    // Each side is raised to the view's own, so nothing is left to scroll and the offset becomes
    // 0.
    EXPECT_EQ(view->getInnerContainerSize(), Size(100, 100));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));

    view->setInnerContainerSize(Size(100, 400));
    view->jumpToBottom();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    view->jumpToPercentVertical(50);
    // Halfway between -300 at the top and 0 at the bottom.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -150));
    view->jumpToTop();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300));
}

TEST_F(ScrollViewTest, ChildrenLiveInTheInnerContainer) {
    IntrusivePtr<ScrollView> view = makeView();
    IntrusivePtr<Node> item = Node::create();
    view->addChild(item, 0, "item");
    EXPECT_EQ(item->getParent(), view->getInnerContainer());
    // The view looks the name up among the container's children, although the caller only deals
    // with the view.
    EXPECT_EQ(view->getChildByName("item"), item.get());
    view->removeChild(item);
    EXPECT_EQ(view->getChildByName("item"), nullptr);
    // Removing a child must leave the container itself in place under the view.
    EXPECT_EQ(view->getInnerContainer()->getParent(), view.get());
}

TEST_F(ScrollViewTest, DragMovesAlongTheDirectionAndStopsAtTheEdges) {
    IntrusivePtr<ScrollView> view = makeView();
    view->setInertiaScrollEnabled(false);
    // The finger rises 40 in all, so the offset goes from -300 to -260. The 20 it moves sideways
    // is ignored in a vertical view.
    drag({{50, 50}, {60, 60}, {70, 90}});
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -260)) << "vertical only";
    // A rise of 300 from -260 would reach 40, but bounce has not been turned on, so the offset
    // stops at 0.
    drag({{50, 0}, {50, 100}, {50, 200}, {50, 300}});
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0)) << "clamped at the bottom edge";
    // Half a second of frames shows that nothing goes on moving or springs back after the release.
    ticks(30);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));

    view->setDirection(ScrollView::Direction::BOTH);
    // The container has to be wider than the view, or there would be no room to move sideways: 300
    // over 100 allows x from -200 to 0.
    view->setInnerContainerSize(Size(300, 400));
    drag({{90, 50}, {40, 50}});
    EXPECT_EQ(view->getInnerContainerPosition().x, -50.f);
}

TEST_F(ScrollViewTest, InertiaKeepsMovingAfterReleaseAndSlowsDown) {
    IntrusivePtr<ScrollView> view = makeView();
    // Starting halfway leaves 150 of travel ahead, so the early frames are not cut short by the
    // edge.
    view->jumpToPercentVertical(50);
    drag({{50, 20}, {50, 25}, {50, 30}, {50, 35}});
    float released = view->getInnerContainerPosition().y;
    // Three moves of 5 each, so the release happens at -135, before any inertia is added.
    EXPECT_FLOAT_EQ(released, -150 + 15);
    ticks(1);
    float first = view->getInnerContainerPosition().y - released;
    EXPECT_GT(first, 0.f);
    ticks(1);
    // Distance covered in the second frame alone. It must be above zero but below the first, which
    // shows motion that fades instead of stopping dead or running at a constant speed.
    float second = view->getInnerContainerPosition().y - released - first;
    EXPECT_GT(second, 0.f);
    EXPECT_LT(second, first);
    // Five seconds of frames, enough for the motion to end; the offset must not have passed the
    // bottom edge at 0.
    ticks(300);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_LE(view->getInnerContainerPosition().y, 0.f);
}

TEST_F(ScrollViewTest, BounceLetsTheContentPastTheEdgeAndBringsItBack) {
    IntrusivePtr<ScrollView> view = makeView();
    view->setInertiaScrollEnabled(false);
    view->setBounceEnabled(true);
    view->jumpToTop();
    m_input.touchBegan(1, {50, 50});
    // The view is already at the top, so pulling down 20 goes past the edge and counts half: -300
    // - 10 = -310.
    m_input.touchMoved(1, {50, 30});
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -310) << "half the finger's travel past the edge";
    m_input.touchEnded(1);
    // With inertia off, only the bounce can move the container in these two seconds, and it must
    // end exactly on the edge.
    ticks(120);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300));
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, DragStartingOnAButtonScrollsInsteadOfClicking) {
    IntrusivePtr<ScrollView> view = makeView();
    view->setInertiaScrollEnabled(false);
    // The button sits in the visible top part of the container.
    IntrusivePtr<Button> button = buttonAt(view, {50, 350});
    // The button is at container y 350 and the offset is -300, so it appears at world y 50.
    m_input.tap({50, 50});
    EXPECT_EQ(m_clicks, 1) << "a tap still clicks";

    m_input.touchBegan(1, {50, 50});
    m_input.touchMoved(1, {50, 53});
    EXPECT_TRUE(button->isHighlighted()) << "small moves stay a press";
    // A move of 20 turns the press into a drag: the button loses its highlight, and the container
    // moves by the whole 20 from the press point, the first 3 included.
    m_input.touchMoved(1, {50, 70});
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -280));
    // The container follows the finger back, so the button is under it again at the release. The
    // click must still be withheld, because the touch has become a drag.
    m_input.touchMoved(1, {50, 52});
    m_input.touchEnded(1);
    EXPECT_EQ(m_clicks, 1) << "the drag ended over the button but does not click";
}

TEST_F(ScrollViewTest, ClippedOutButtonsTakeNoTouch) {
    IntrusivePtr<ScrollView> view = makeView();
    // At the bottom of the container, below the visible window.
    buttonAt(view, {50, 50});
    // Container y 50 with an offset of -300 is world y -250, where the button would be if it were
    // not clipped by the view.
    m_input.tap({50, -250});
    EXPECT_EQ(m_clicks, 0);
    view->jumpToBottom();
    // At the bottom the offset is 0, so the same button is now at world y 50, inside the window,
    // and takes the tap.
    m_input.tap({50, 50});
    EXPECT_EQ(m_clicks, 1);
}
