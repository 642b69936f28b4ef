/*
 * Checks that PNG and JPEG data become RGBA pixels, and that a texture made from them has its
 * colours multiplied by alpha. An image is filled from memory, from a file found through the
 * search paths, or from a raw buffer; on bad input each of these returns false and leaves a logged
 * line. The encoded pictures are mostly made by helpers with a chosen size and colour, so the
 * results can be compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/ResourceTestSupport.h"

using namespace engine;

namespace {

using ImageTest = test::ResourceTest;

}  // namespace

TEST_F(ImageTest, DecodesPngAndJpegSizesWithoutAWindow) {
    struct Case {
        const char* format;
        std::vector<uint8_t> bytes;
        int width, height;
    } cases[] = {
        {"png", test::pngBytes(37, 21), 37, 21},
        {"png", test::pngBytes(1, 300), 1, 300},
        {"jpeg", test::jpegBytes(64, 48), 64, 48},
        {"jpeg", test::jpegBytes(9, 5), 9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ASSERT_FALSE(c.bytes.empty());
        IntrusivePtr<Image> image = Image::create();
        ASSERT_TRUE(image->initWithImageData(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(image->getWidth(), c.width);
        EXPECT_EQ(image->getHeight(), c.height);
        // Four bytes per pixel also for JPEG, which has no alpha of its own: 64 × 48 gives 12288
        // bytes.
        EXPECT_EQ(image->getData().size(), size_t(c.width * c.height * 4));
    }
}

TEST_F(ImageTest, KeepsPngPixelsAsStraightRgba) {
    // The colour is packed with red in the highest byte: c8, 64, 32, 80 are 200, 100, 50 and alpha
    // 128.
    const std::vector<uint8_t> png = test::pngBytes(2, 2, 0xc8643280u);
    IntrusivePtr<Image> image = Image::create();
    ASSERT_TRUE(image->initWithImageData(png.data(), png.size()));
    // Alpha is about one half, yet red stays 200: the image itself is not premultiplied.
    EXPECT_EQ(std::vector<uint8_t>(image->getData().begin(), image->getData().begin() + 4),
              (std::vector<uint8_t>{200, 100, 50, 128}));
}

TEST_F(ImageTest, DamagedDataGivesALoggedLineAndAnEmptyImage) {
    // The source for the cut cases below. Its first 8 bytes are only the PNG signature, which
    // names the format but carries no size.
    const std::vector<uint8_t> png = test::pngBytes(64, 64);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"truncated png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"png header only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"garbage", std::vector<uint8_t>(500, 0x5a)},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so a line from an earlier one cannot satisfy the check.
        m_logLines.clear();
        IntrusivePtr<Image> image = Image::create();
        // For the case without bytes the pointer may be null, with size 0.
        EXPECT_FALSE(image->initWithImageData(c.bytes.data(), c.bytes.size()));
        EXPECT_TRUE(image->isEmpty());
        EXPECT_EQ(image->getWidth(), 0);
        EXPECT_FALSE(m_logLines.empty());
    }
}

TEST_F(ImageTest, ReadsFilesThroughTheSearchPaths) {
    writeScratch("data/images/map1.jpg", test::jpegBytes(30, 20));
    // This file is found but cannot be decoded, unlike none.png, which fails in the lookup.
    writeScratch("data/images/broken.png", std::vector<uint8_t>(100, 7));
    FileUtils::getInstance().setResourceRoots({scratch("data")});

    IntrusivePtr<Image> image = Image::create();
    ASSERT_TRUE(image->initWithImageFile("images/map1.jpg"));
    EXPECT_EQ(image->getWidth(), 30);
    // The image keeps the full path that was found, not the name it was asked for.
    EXPECT_EQ(image->getFilePath(), scratch("data/images/map1.jpg"));

    EXPECT_FALSE(Image::create()->initWithImageFile("images/none.png"));
    EXPECT_TRUE(logged("images/none.png"));
    EXPECT_FALSE(Image::create()->initWithImageFile("images/broken.png"));
    EXPECT_TRUE(logged("broken.png"));
}

TEST_F(ImageTest, RawDataMustMatchItsSize) {
    // 2 × 3 pixels of 4 bytes need exactly 24; 23 are refused. An image of 0 × 0 is refused too,
    // although its buffer matches.
    EXPECT_TRUE(Image::create()->initWithRawData(std::vector<uint8_t>(2 * 3 * 4), 2, 3));
    EXPECT_FALSE(Image::create()->initWithRawData(std::vector<uint8_t>(2 * 3 * 4 - 1), 2, 3));
    EXPECT_FALSE(Image::create()->initWithRawData({}, 0, 0));
    EXPECT_TRUE(logged("do not make"));
}

TEST_F(ImageTest, TexturesFromImagesArePremultiplied) {
    const std::vector<uint8_t> png = test::pngBytes(3, 1, 0xc8643280u);
    IntrusivePtr<Image> image = Image::create();
    ASSERT_TRUE(image->initWithImageData(png.data(), png.size()));
    IntrusivePtr<Texture2D> texture = make_intrusive<Texture2D>();
    ASSERT_TRUE(texture->initWithImage(image));
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 1);
    EXPECT_EQ(texture->getContentSize(), Size(3, 1));
    // OpenGL never generates the texture name 0, so no GL texture has been made yet and the pixels
    // are still held in memory.
    EXPECT_EQ(texture->getName(), 0u);
    // 200 × 128 / 255 ≈ 100, 100 × 128 / 255 ≈ 50, 50 × 128 / 255 ≈ 25; alpha unchanged.
    EXPECT_EQ(std::vector<uint8_t>(texture->getPixels().begin(), texture->getPixels().begin() + 4),
              (std::vector<uint8_t>{100, 50, 25, 128}));
    // An image that was never filled gives no texture.
    EXPECT_FALSE(make_intrusive<Texture2D>()->initWithImage(Image::create()));
}
