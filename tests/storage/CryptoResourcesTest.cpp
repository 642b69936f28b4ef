/*
 * Checks how plists and textures are loaded from enciphered copies under generated/, both directly
 * and through the reader installed for the framework. Each test writes small files into the
 * fixture's directory and tells by content or picture size which one was used. Plists have no
 * plain fallback, while textures do. Loaded textures land in the Director's cache, which the
 * fixture empties after each test.
 */
#include "StorageTestSupport.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/loader/DocumentFile.h"
#include "storage/CryptoResources.h"
#include "storage/GeneratedResourceReader.h"

using storage_test::StorageTest;

namespace {

// Fills four bytes per pixel with 0x80, so 6 by 2 takes 48 bytes. Only the size tells one picture
// from another.
std::string pngBytes(int width, int height) {
    IntrusivePtr<engine::Image> image = engine::Image::create();
    image->initWithRawData(std::vector<uint8_t>(static_cast<size_t>(width * height * 4), 0x80), width, height);
    const std::vector<uint8_t> png = image->encodePng();
    return std::string(png.begin(), png.end());
}

class CryptoResourcesTest : public StorageTest {
protected:
    void TearDown() override {
        // The cache belongs to a singleton that outlives the fixture; a texture left under
        // "images/a.png" could be served to a later test instead of its own file.
        engine::Director::getInstance().getTextureCache()->removeAllTextures();
        StorageTest::TearDown();
    }
};

}  // namespace

TEST_F(CryptoResourcesTest, FrameListsComeFromTheEncipheredCopy) {
    writeFile("generated/atlas.plist", encode("<plist/>", 255));
    EXPECT_EQ(loadPlistDataFromCryptoFile("atlas.plist"), "<plist/>");
    // Exists only outside generated/, so the empty result shows that the plain file is not read.
    writeFile("plain.plist", "<plist/>");
    EXPECT_EQ(loadPlistDataFromCryptoFile("plain.plist"), "");
}

TEST_F(CryptoResourcesTest, TexturesPreferTheEncipheredCopyAndFallBackToThePlainFile) {
    // a.png exists twice, and 6 by 2 means the enciphered copy won over the 3 by 3 plain one. The
    // copy of bad.png deciphers to something that is no picture, so the plain 5 by 4 file must be
    // used.
    writeFile("generated/images/a.png", encode(pngBytes(6, 2), 255));
    writeFile("images/a.png", pngBytes(3, 3));
    writeFile("generated/images/bad.png", encode("not a picture", 255));
    writeFile("images/bad.png", pngBytes(5, 4));
    writeFile("images/plain.png", pngBytes(2, 7));
    struct Case {
        const char* path;
        int width;
        int height;
    };
    const Case cases[] = {{"images/a.png", 6, 2}, {"images/bad.png", 5, 4}, {"images/plain.png", 2, 7}};
    for (const Case& c : cases) {
        engine::Texture2D* texture = loadTextureFromCryptoFile(c.path);
        ASSERT_NE(texture, nullptr) << c.path;
        EXPECT_EQ(texture->getPixelsWide(), c.width) << c.path;
        EXPECT_EQ(texture->getPixelsHigh(), c.height) << c.path;
        EXPECT_EQ(loadTextureFromCryptoFile(c.path), texture);
    }
    // The cache key is the path as asked for, without the generated/ prefix.
    EXPECT_EQ(engine::Director::getInstance().getTextureCache()->getTextureForKey("images/a.png")->getPixelsWide(), 6);
    EXPECT_EQ(loadTextureFromCryptoFile("images/none.png"), nullptr);
}

TEST_F(CryptoResourcesTest, TheInstalledReaderServesTheFrameworkSeam) {
    writeFile("generated/atlas.plist", encode("<plist/>", 255));
    writeFile("generated/atlas.png", encode(pngBytes(4, 4), 255));
    GeneratedResourceReader::install();
    ASSERT_NE(cryptoResourceReader(), nullptr);
    EXPECT_EQ(cryptoResourceReader()->plistData("atlas.plist"), "<plist/>");
    ASSERT_NE(cryptoResourceReader()->texture("atlas.png"), nullptr);
    EXPECT_EQ(cryptoResourceReader()->texture("atlas.png")->getPixelsWide(), 4);
    // The installed reader is global, so it is taken out again for the tests that follow.
    setCryptoResourceReader(nullptr);
}
