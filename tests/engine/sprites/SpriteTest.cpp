/*
 * Checks what a Sprite shows and how large it is after being created from a file, a texture, a
 * frame or a frame name, and after its picture is changed. The fixture writes two good pictures
 * and a damaged one below a scratch resource root, while other tests use blank textures so that
 * sizes and alpha modes are known exactly. Creation that fails gives a null pointer, whereas a
 * failed change on an existing sprite keeps the old picture. The content size follows the picture
 * or the frame's original size, and flips leave it alone.
 */
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/engine/ResourceTestSupport.h"

using namespace engine;

namespace {

class SpriteTest : public test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        writeScratch("data/images/square.png", test::pngBytes(12, 10));
        writeScratch("data/maps/map1.jpg", test::jpegBytes(40, 30));
        // The bytes begin with a valid PNG signature, so the file looks like a PNG and fails
        // later, in decoding. The explicit length 19 counts 8 signature bytes, 10 characters of
        // text and the terminating zero.
        writeScratch("data/images/broken.png", std::string("\x89PNG\r\n\x1a\n truncated", 19));
        FileUtils::getInstance().setResourceRoots({scratch("data")});
    }
};

}  // namespace

TEST_F(SpriteTest, EmptySpriteHasNoPictureAndIsCentred) {
    IntrusivePtr<Sprite> sprite = Sprite::create();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_EQ(sprite->getTextureRect(), Rect::ZERO);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Premultiplied alpha is the starting mode even without a texture to take it from.
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
}

TEST_F(SpriteTest, FromFileTakesThePicturesSize) {
    struct Case {
        const char* file;
        Size size;
    } cases[] = {{"images/square.png", {12, 10}}, {"maps/map1.jpg", {40, 30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        IntrusivePtr<Sprite> sprite = Sprite::create(c.file);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->getContentSize(), c.size);
        // The rectangle starts at the origin and has the picture's size, so the whole file is
        // shown.
        EXPECT_EQ(sprite->getTextureRect(), Rect(Vec2::ZERO, c.size));
        EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
        // The sprite's frame covers the whole texture.
        EXPECT_EQ(sprite->getSpriteFrame()->getTexture(), sprite->getTexture());
    }
}

TEST_F(SpriteTest, FromMissingOrDamagedFileIsEmpty) {
    for (const char* file : {"images/none.png", "images/broken.png", ""}) {
        SCOPED_TRACE(file);
        // Cleared for each name, so that each failure has to log a line of its own; otherwise the
        // first one would satisfy the check for the rest.
        m_logLines.clear();
        EXPECT_FALSE(Sprite::create(file));
        EXPECT_FALSE(m_logLines.empty());
    }
    // Null arguments are refused in the same way as missing files, with a null result.
    EXPECT_FALSE(Sprite::createWithSpriteFrame(nullptr));
    EXPECT_FALSE(Sprite::createWithTexture(nullptr));
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("nowhere.png"));
    EXPECT_TRUE(logged("nowhere.png"));
}

TEST_F(SpriteTest, TrimmedFrameShowsItsOriginalSize) {
    IntrusivePtr<Texture2D> atlas = test::blankTexture(64, 64);
    IntrusivePtr<SpriteFrame> frame =
        SpriteFrame::createWithTexture(atlas, Rect(8, 4, 20, 10), true, Vec2(1, -2), Size(30, 16));
    IntrusivePtr<Sprite> sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 16));
    EXPECT_EQ(sprite->getTextureRect(), Rect(8, 4, 20, 10));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_EQ(sprite->getTexture(), atlas.get());
    // (30 − 20) / 2 + 1 and (16 − 10) / 2 − 2.
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(6, 1));
}

TEST_F(SpriteTest, TextureRegionAndFrameChanges) {
    IntrusivePtr<Texture2D> atlas = test::blankTexture(64, 32);
    IntrusivePtr<Sprite> sprite = Sprite::createWithTexture(atlas, Rect(0, 0, 16, 8));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
    // Without a rectangle the sprite takes the whole texture, here 64 by 32.
    EXPECT_EQ(Sprite::createWithTexture(atlas)->getContentSize(), Size(64, 32));

    // Selects another part of the same texture, and the content size follows the new rectangle.
    sprite->setTextureRect(Rect(16, 0, 4, 4));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
    EXPECT_EQ(sprite->getTexture(), atlas.get());

    // A new texture replaces the earlier rectangle too: the size becomes the full 12 by 10, not
    // the 4 by 4 set above.
    sprite->setTexture("images/square.png");
    EXPECT_EQ(sprite->getContentSize(), Size(12, 10));
    sprite->setTexture("images/none.png");  // logged, picture kept
    EXPECT_EQ(sprite->getContentSize(), Size(12, 10));
    EXPECT_TRUE(logged("images/none.png"));

    // A null frame clears the sprite, unlike the missing file above, which kept the picture.
    sprite->setSpriteFrame(nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_EQ(sprite->getTexture(), nullptr);
}

TEST_F(SpriteTest, BlendFollowsTheTextureUntilSetExplicitly) {
    // The last argument tells whether the texture's alpha is premultiplied, and the sprite picks
    // its blend mode from that.
    IntrusivePtr<Sprite> sprite = Sprite::createWithTexture(test::blankTexture(2, 2, false));
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    sprite->setTexture(test::blankTexture(2, 2, true));
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);

    sprite->setBlendFunc(BlendFunc::ADDITIVE);
    // This texture would select ALPHA_NON_PREMULTIPLIED by itself; the mode set by hand has to win
    // from now on.
    sprite->setTexture(test::blankTexture(2, 2, false));
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ADDITIVE);
}

TEST_F(SpriteTest, FlipsAreKeptWithoutChangingTheSize) {
    IntrusivePtr<Sprite> sprite = Sprite::create("images/square.png");
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    EXPECT_EQ(sprite->getContentSize(), Size(12, 10));
}

TEST_F(SpriteTest, GlobalFrameCacheLookup) {
    IntrusivePtr<Texture2D> atlas = test::blankTexture(8, 8);
    // Lookup by name goes through the global cache, so the frame must be added there first. The 3
    // by 5 rectangle differs from the 8 by 8 atlas, which shows that the frame and not the whole
    // texture is used.
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::createWithTexture(atlas, Rect(0, 0, 3, 5)), "x.png");
    IntrusivePtr<Sprite> sprite = Sprite::createWithSpriteFrameName("x.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(3, 5));
}
