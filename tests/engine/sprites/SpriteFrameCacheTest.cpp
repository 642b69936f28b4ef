/*
 * Checks how SpriteFrameCache turns property lists into named frames over one atlas texture. The
 * tests write small lists and pictures below a scratch folder that serves as the resource root,
 * load them by relative path or pass the list's text with a texture, and then look frames up by
 * name. Lists that cannot be read and atlases that cannot be found must leave the cache as it was.
 * Separate cache objects share neither names nor removals, though they may hold the same frame.
 */
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/engine/ResourceTestSupport.h"

using namespace engine;

namespace {

// The first frame has just a rectangle, so the optional keys must have defaults; the second sets
// rotation, offset and source size. The placeholder stands where the metadata dictionary goes.
const char* const TWO_FRAMES =
    "<plist version=\"1.0\"><dict><key>frames</key><dict>"
    "<key>a.png</key><dict><key>frame</key><string>{{0,0},{10,20}}</string></dict>"
    "<key>b.png</key><dict><key>frame</key><string>{{10,0},{6,4}}</string><key>rotated</key><true/>"
    "<key>offset</key><string>{1,-1}</string><key>sourceSize</key><string>{8,8}</string></dict>"
    "</dict>%METADATA%</dict></plist>";

// An empty name removes the placeholder altogether, which gives a list without metadata instead of
// one with an empty texture name.
std::string twoFrames(const std::string& textureFileName) {
    std::string text = TWO_FRAMES;
    std::string metadata = textureFileName.empty() ? ""
                                                   : "<key>metadata</key><dict><key>textureFileName</key><string>" +
                                                         textureFileName + "</string></dict>";
    // 10 is the length of the placeholder; another placeholder text needs another count, or part
    // of it stays in the list or the XML after it is cut.
    text.replace(text.find("%METADATA%"), 10, metadata);
    return text;
}

class SpriteFrameCacheTest : public test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        // With this root, "units/knight.plist" finds the file written as
        // "data/units/knight.plist".
        FileUtils::getInstance().setResourceRoots({scratch("data")});
    }
};

}  // namespace

TEST_F(SpriteFrameCacheTest, LoadsTheAtlasNamedInTheMetadataBesideTheList) {
    writeScratch("data/units/knight.plist", twoFrames("knight_atlas.png"));
    writeScratch("data/units/knight_atlas.png", test::pngBytes(32, 32));
    SpriteFrameCache cache;
    ASSERT_TRUE(cache.addSpriteFramesWithFile("units/knight.plist"));
    ASSERT_EQ(cache.getSpriteFrames().size(), 2u);

    SpriteFrame* b = cache.getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getRect(), Rect(10, 0, 6, 4));
    EXPECT_TRUE(b->isRotated());
    EXPECT_EQ(b->getOffset(), Vec2(1, -1));
    EXPECT_EQ(b->getOriginalSize(), Size(8, 8));
    // The metadata gives a bare file name, which is joined to the list's own folder: "units/" and
    // "knight_atlas.png" make the key in the Director's texture cache.
    EXPECT_EQ(b->getTexture(), Director::getInstance().getTextureCache()->getTextureForKey("units/knight_atlas.png"));
    EXPECT_EQ(cache.getSpriteFrameByName("a.png")->getTexture(), b->getTexture());
    EXPECT_EQ(cache.getSpriteFrameByName("c.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, WithoutMetadataTheAtlasIsTheListWithPng) {
    writeScratch("data/ui/icons.plist", twoFrames(""));
    writeScratch("data/ui/icons.png", test::pngBytes(16, 8));
    SpriteFrameCache cache;
    ASSERT_TRUE(cache.addSpriteFramesWithFile("ui/icons.plist"));
    // The 16 by 8 size identifies the picture that was loaded, as the list itself names none.
    EXPECT_EQ(cache.getSpriteFrameByName("a.png")->getTexture()->getContentSize(), Size(16, 8));
}

TEST_F(SpriteFrameCacheTest, UnreadableListsOrAtlasesAddNothing) {
    writeScratch("data/noimage.plist", twoFrames("gone.png"));
    writeScratch("data/broken.plist", std::string("<plist><dict>"));
    // A usable picture lies beside the malformed list, so this case can fail only because of the
    // list.
    writeScratch("data/broken.png", test::pngBytes(4, 4));
    struct Case {
        const char* list;
        const char* logFragment;
    } cases[] = {
        {"missing.plist", "missing.plist"},
        {"noimage.plist", "gone.png"},
        {"broken.plist", "broken.plist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // A new cache for each case keeps the check for emptiness independent of the cases before
        // it.
        SpriteFrameCache cache;
        EXPECT_FALSE(cache.addSpriteFramesWithFile(c.list));
        EXPECT_TRUE(cache.getSpriteFrames().empty());
        EXPECT_TRUE(logged(c.logFragment));
    }
}

TEST_F(SpriteFrameCacheTest, ContentOverAGivenTextureForDecodedAtlases) {
    Texture2D* texture = Director::getInstance().getTextureCache()->addImage(
        writeScratch("data/generated/atlas.png", test::pngBytes(20, 20)));
    ASSERT_NE(texture, nullptr);
    SpriteFrameCache cache;
    // No file called ignored.png is written, so success shows that the given texture takes
    // precedence over the metadata.
    ASSERT_TRUE(cache.addSpriteFramesWithFileContent(twoFrames("ignored.png"), texture));
    EXPECT_EQ(cache.getSpriteFrameByName("a.png")->getTexture(), texture);

    // A null texture and a malformed list are both refused, and the two frames added before stay
    // in place.
    EXPECT_FALSE(cache.addSpriteFramesWithFileContent(twoFrames(""), nullptr));
    EXPECT_FALSE(cache.addSpriteFramesWithFileContent("<plist>", texture));
    EXPECT_EQ(cache.getSpriteFrames().size(), 2u);
}

TEST_F(SpriteFrameCacheTest, PrivateCachesAreApartFromTheGlobalOne) {
    Texture2D* texture = Director::getInstance().getTextureCache()->addImage(
        writeScratch("data/atlas.png", test::pngBytes(20, 20)));
    SpriteFrameCache mine, yours;
    ASSERT_TRUE(mine.addSpriteFramesWithFileContent(twoFrames(""), texture));
    EXPECT_TRUE(yours.getSpriteFrames().empty());
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("a.png"), nullptr);

    // The image manager re-keys private frames as atlas + "::" + name.
    std::vector<std::string> names;
    // The comparison below depends on the order of this walk, which must give a.png before b.png.
    for (const auto& [name, frame] : mine.getSpriteFrames()) {
        names.push_back("atlas::" + name);
        yours.addSpriteFrame(frame, "atlas::" + name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"atlas::a.png", "atlas::b.png"}));
    // Both caches hold the same frame object under different names; adding it to the second cache
    // makes no copy.
    EXPECT_EQ(yours.getSpriteFrameByName("atlas::b.png"), mine.getSpriteFrameByName("b.png"));

    // Removing frames from one cache drops just that cache's entries, so the other one still finds
    // its frames afterwards.
    mine.removeSpriteFrameByName("a.png");
    EXPECT_EQ(mine.getSpriteFrames().size(), 1u);
    mine.removeSpriteFrames();
    EXPECT_TRUE(mine.getSpriteFrames().empty());
    EXPECT_NE(yours.getSpriteFrameByName("atlas::a.png"), nullptr);
}
