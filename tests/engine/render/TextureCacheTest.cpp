/*
 * Exercises the texture cache with small PNG files written to a scratch directory: the key a
 * texture is found under, what a failed load leaves behind, and when an entry is dropped. The
 * fixture points the resource root and search paths at that directory, so a relative name given by
 * a test goes through the same lookup as in the program. The cache is taken from the Director
 * rather than built here, and tests compare texture pointers to tell a cached texture from a newly
 * decoded one.
 */
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "tests/engine/ResourceTestSupport.h"

using namespace engine;

namespace {

class TextureCacheTest : public test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        writeScratch("data/images/a.png", test::pngBytes(4, 2));
        writeScratch("data/images/b.png", test::pngBytes(8, 8));
        writeScratch("data/en/images/b.png", test::pngBytes(16, 16));
        FileUtils::getInstance().setResourceRoots({scratch("data")});
        // The order decides which file wins: images/b.png is found in the "en" folder first and
        // gives the 16x16 picture, while images/a.png exists only in the base folder and is
        // reached through the empty path.
        FileUtils::getInstance().setSearchPaths({"en", ""});
    }
    static TextureCache& cache() { return *Director::getInstance().getTextureCache(); }
};

}  // namespace

TEST_F(TextureCacheTest, DecodesEachFileOnceUnderItsFullPath) {
    Texture2D* texture = cache().addImage("images/a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(4, 2));
    EXPECT_EQ(cache().addImage(scratch("data/images/a.png")), texture);
    EXPECT_EQ(cache().getTextureForKey("images/a.png"), texture);
    EXPECT_EQ(cache().getTextureForKey(scratch("data/images/a.png")), texture);
    EXPECT_EQ(cache().getTextureCount(), 1u);
    // The language folder's picture is a different file, hence a different texture.
    EXPECT_EQ(cache().addImage("images/b.png")->getPixelsWide(), 16);
}

TEST_F(TextureCacheTest, MissingOrDamagedFilesGiveNoTexture) {
    writeScratch("data/images/bad.png", std::string("not a picture"));
    EXPECT_EQ(cache().addImage("images/none.png"), nullptr);
    EXPECT_TRUE(logged("images/none.png"));
    // Pictures are asked for every frame; a missing one is named once.
    const size_t lines = m_logLines.size();
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(cache().addImage("images/none.png"), nullptr);
    EXPECT_EQ(m_logLines.size(), lines);
    EXPECT_EQ(cache().addImage("images/bad.png"), nullptr);
    EXPECT_TRUE(logged("bad.png"));
    EXPECT_EQ(cache().getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, StoresDecodedImagesUnderTheCallersKey) {
    IntrusivePtr<Image> image = Image::create();
    const std::vector<uint8_t> png = test::pngBytes(5, 3);
    ASSERT_TRUE(image->initWithImageData(png.data(), png.size()));
    Texture2D* texture = cache().addImage(image, "generated/atlas.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache().getTextureForKey("generated/atlas.png"), texture);
    // A key already in the cache returns its existing texture, so the same image is not turned
    // into a second one.
    EXPECT_EQ(cache().addImage(image, "generated/atlas.png"), texture);
    cache().removeTextureForKey("generated/atlas.png");
    EXPECT_EQ(cache().getTextureForKey("generated/atlas.png"), nullptr);
}

TEST_F(TextureCacheTest, RemoveUnusedTexturesKeepsTexturesInUse) {
    IntrusivePtr<Sprite> sprite = Sprite::create("images/a.png");
    ASSERT_TRUE(sprite);
    // A raw pointer holds no reference, so nothing in this test keeps this texture in use. It must
    // not be dereferenced after the removal below.
    Texture2D* unused = cache().addImage("images/b.png");
    ASSERT_NE(unused, nullptr);
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().getTextureCount(), 1u);
    EXPECT_EQ(cache().getTextureForKey("images/a.png"), sprite->getTexture());
    EXPECT_EQ(cache().getTextureForKey("images/b.png"), nullptr);

    // Releasing the sprite gives up its hold on a.png, so the second pass can drop the entry that
    // the first one kept.
    sprite = nullptr;
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().getTextureCount(), 0u);
}
