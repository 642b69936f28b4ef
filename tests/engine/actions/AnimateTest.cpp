/*
 * Plays animations on a sprite through the Director's ticks and checks which frame is shown at
 * each moment. The fixture makes three animation frames and a separate starting frame, and
 * shownFrame() turns the sprite's current frame back into an index. As in other action tests, the
 * first tick after runAction() starts the clock, and later ticks advance through the frames by
 * their delay. Further tests cover looping, restoring the starting frame, copies, targets that are
 * not sprites, and frames loaded from image files.
 */
#include <gtest/gtest.h>

#include "engine/actions/Animate.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "tests/engine/DirectorTestSupport.h"
#include "tests/engine/ResourceTestSupport.h"

using namespace engine;

namespace {

// A running sprite and three frames of different sizes, so the shown frame can be told by
// the sprite's content size.
class AnimateTest : public test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        m_scene = test::runEmptyScene();
        m_atlas = test::blankTexture(64, 64);
        // Frame i is 10 + i wide, while the starting frame is 50 x 50, so no two share a size.
        for (int i = 0; i < 3; ++i)
            m_frames.push_back(SpriteFrame::createWithTexture(m_atlas, Rect(0, 0, float(10 + i), 10)));
        m_start = SpriteFrame::createWithTexture(m_atlas, Rect(0, 0, 50, 50));
        m_sprite = Sprite::createWithSpriteFrame(m_start);
        m_scene->addChild(m_sprite);
    }

    // The index of the animation frame shown, or -1 for the starting frame.
    int shownFrame() const {
        // Compares the frame objects themselves, not their rectangles. An animation must therefore
        // hand the sprite the very frames in m_frames to be recognised.
        for (size_t i = 0; i < m_frames.size(); ++i)
            if (m_sprite->getSpriteFrame() == m_frames[i].get()) return int(i);
        return -1;
    }

    IntrusivePtr<Scene> m_scene;
    IntrusivePtr<Texture2D> m_atlas;
    Animation::Frames m_frames;
    IntrusivePtr<SpriteFrame> m_start;
    IntrusivePtr<Sprite> m_sprite;
};

// One tick and the frame index expected right after it.
struct Step {
    float dt;
    int frame;
};

}  // namespace

// A frame begins exactly on its boundary: at 0.25 s frame 1 is already shown, and at 0.5 s frame
// 2.
TEST_F(AnimateTest, ShowsEachFrameForItsDelay) {
    IntrusivePtr<Animate> animate = Animate::create(Animation::createWithSpriteFrames(m_frames, 0.25f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.75f);
    m_sprite->runAction(animate);
    EXPECT_EQ(shownFrame(), -1);  // nothing happens before the next step
    const Step steps[] = {
        {0.1f, 0},   // the first step starts the clock: frame 0
        {0.2f, 0},   // 0.2 s
        {0.05f, 1},  // 0.25 s
        {0.25f, 2},  // 0.5 s
        {0.3f, 2},   // past the end: the last frame stays
        {0.3f, 2},
    };
    for (const Step& step : steps) {
        Director::getInstance().tick(step.dt);
        EXPECT_EQ(shownFrame(), step.frame);
    }
    // The last frame is 10 + 2 wide, so the sprite has taken over the size of the frame it shows.
    EXPECT_EQ(m_sprite->getContentSize(), Size(12, 10));
    EXPECT_EQ(m_sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, LoopsPlayTheFramesAgain) {
    // A delay that floats cannot hold exactly still lands on its frame boundaries.
    IntrusivePtr<Animation> animation = Animation::createWithSpriteFrames(m_frames, 0.1f, 2);
    m_sprite->runAction(Animate::create(animation));
    Director::getInstance().tick(0);
    // The starting tick has shown frame 0, so the list begins with 1. At 0.3 s the second loop
    // starts over with 0, and at 0.6 s the end is reached and frame 2 stays instead of wrapping
    // round to 0.
    const int expected[] = {1, 2, 0, 1, 2, 2};
    for (int frame : expected) {
        Director::getInstance().tick(0.1f);
        EXPECT_EQ(shownFrame(), frame);
    }
}

// Covers both ways an animation can end, by running out and by being stopped, with the restore
// setting off and on.
TEST_F(AnimateTest, RestoresTheStartingFrameOnlyWhenAsked) {
    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore);
        // Without restoring, the previous run leaves an animation frame on the sprite, so the
        // starting frame has to be put back before the next one.
        m_sprite->setSpriteFrame(m_start);
        IntrusivePtr<Animation> animation = Animation::createWithSpriteFrames(m_frames, 0.25f);
        animation->setRestoreOriginalFrame(restore);
        m_sprite->runAction(Animate::create(animation));
        Director::getInstance().tick(0);
        Director::getInstance().tick(1);  // finished
        EXPECT_EQ(shownFrame(), restore ? -1 : 2);

        // Stopped half-way.
        m_sprite->setSpriteFrame(m_start);
        m_sprite->runAction(Animate::create(animation));
        Director::getInstance().tick(0);
        Director::getInstance().tick(0.3f);
        // At 0.3 s the second frame is showing, so the stop below happens in the middle of the
        // animation.
        ASSERT_EQ(shownFrame(), 1);
        m_sprite->stopAllActions();
        EXPECT_EQ(shownFrame(), restore ? -1 : 1);
    }
}

TEST_F(AnimateTest, ClonesAndReversesAreIndependent) {
    IntrusivePtr<Animation> animation = Animation::createWithSpriteFrames(m_frames, 0.25f);
    IntrusivePtr<Animate> animate = Animate::create(animation);
    animate->setTag(7);
    IntrusivePtr<Action> copy = animate->clone();
    EXPECT_EQ(copy->getTag(), 7);
    auto* copied = static_cast<Animate*>(copy.get());
    EXPECT_NE(copied->getAnimation(), animation.get());
    // Changing the source afterwards shows that the clone owns its own frame list: the source
    // grows to four frames while the copy stays at three.
    animation->addSpriteFrame(m_start);
    EXPECT_EQ(copied->getAnimation()->getFrames().size(), 3u);

    IntrusivePtr<Animation> copiedAnimation = animation->clone();
    EXPECT_EQ(copiedAnimation->getFrames().size(), 4u);
    EXPECT_FLOAT_EQ(copiedAnimation->getDelayPerUnit(), 0.25f);

    IntrusivePtr<Animate> backward = Animate::create(Animation::createWithSpriteFrames(m_frames, 0.25f));
    // Played backward the order is 2, 1, 0, so frame 2 shows at the start and frame 0 from 0.5 s
    // on. The indices also show that the reversed animation uses the same frame objects.
    m_sprite->runAction(backward->reverse());
    Director::getInstance().tick(0);
    EXPECT_EQ(shownFrame(), 2);
    Director::getInstance().tick(0.5f);
    EXPECT_EQ(shownFrame(), 0);
}

// A target that is not a sprite has no frame to show, but the action must still finish after its
// 0.75 s. Creating one without an animation gives null.
TEST_F(AnimateTest, OnAPlainNodeOnlyKeepsTime) {
    IntrusivePtr<Node> node = Node::create();
    m_scene->addChild(node);
    node->runAction(Animate::create(Animation::createWithSpriteFrames(m_frames, 0.25f)));
    Director::getInstance().tick(0);
    Director::getInstance().tick(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(Animate::create(nullptr));
}

// The name is looked up under the resource root, so "fx/ice1.png" finds the file written to
// data/fx. The missing ice2.png returns false and adds no frame, leaving a single one that covers
// the whole 6 x 7 image.
TEST_F(AnimateTest, FramesFromWholeImageFiles) {
    writeScratch("data/fx/ice1.png", test::pngBytes(6, 7));
    FileUtils::getInstance().setResourceRoots({scratch("data")});
    IntrusivePtr<Animation> animation = Animation::create();
    EXPECT_TRUE(animation->addSpriteFrameWithFile("fx/ice1.png"));
    EXPECT_FALSE(animation->addSpriteFrameWithFile("fx/ice2.png"));
    ASSERT_EQ(animation->getFrames().size(), 1u);
    EXPECT_EQ(animation->getFrames()[0]->getRect(), Rect(0, 0, 6, 7));
    EXPECT_EQ(animation->getFrames()[0]->getOriginalSize(), Size(6, 7));
}
