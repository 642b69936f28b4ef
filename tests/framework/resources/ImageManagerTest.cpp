/*
 * Tests how ImageManager finds sprite frames and textures and how long it keeps them. Atlases are
 * loaded from frame lists into a stack of groups, and a frame is asked for as "atlas::frame", with
 * the engine's frame cache and plain image files as further sources. The fixture draws the atlas
 * pictures itself and collects the log, since failed lookups are judged by the lines they write. A
 * fake reader stands in for enciphered resources in the last tests.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "framework/loader/xmlLoader.h"
#include "framework/resources/CryptoResourceReader.h"
#include "framework/resources/ImageLookup.h"
#include "framework/resources/ImageManager.h"
#include "tests/support/GlobalStateReset.h"

namespace {

const std::string kData = BRAKMOOR_TEST_DATA;

// Saves a picture without drawing on it, as only its size matters to the tests. The ASSERT macros
// return from the enclosing function, so this helper has to return void, and a failure here does
// not stop the caller by itself.
void writePng(const std::filesystem::path& path, int width, int height) {
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0);
    SDL_FreeSurface(surface);
}

// Frame lists come from the test data, their pictures are drawn into a scratch folder searched first.
class ImageManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests of this file side by side.
        m_root = std::filesystem::path(testing::TempDir()) / "image_manager" /
                 testing::UnitTest::GetInstance()->current_test_info()->name();
        writePng(m_root / "atlases/map2.png", 32, 32);
        writePng(m_root / "atlases/level1.png", 16, 32);
        writePng(m_root / "plain.png", 10, 6);
        // Order matters: the scratch folder comes first, so the generated pictures are found
        // before anything of the same name in the test data.
        engine::FileUtils::getInstance().setResourceRoots({m_root.string(), kData});
        engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    // Runs before the fixture's members are destroyed, while the log sink set above can still
    // write to m_log.
    void TearDown() override {
        // The singletons let go of their frames first, so that every texture can go.
        GlobalStateReset::resetAll();
        textures().removeAllTextures();
    }

    static engine::TextureCache& textures() { return *engine::Director::getInstance().getTextureCache(); }
    // Compares whole lines, so a message has to match exactly, not just contain the text.
    bool logged(const std::string& line) const { return std::find(m_log.begin(), m_log.end(), line) != m_log.end(); }

    std::filesystem::path m_root;
    std::vector<std::string> m_log;
    GlobalStateReset m_globalState;
};

}  // namespace

TEST_F(ImageManagerTest, SpritesComeFromAtlasKeysEngineFramesOrFiles) {
    ImageManager& images = ImageManager::shared();
    images.load_plist("atlases/map2.plist", "map2");
    images.load_plist("atlases/level1.plist");  // no name: the path is the atlas key
    // A frame smaller than its picture: 3 x 2 out of 10 x 6. The size of the resulting sprite
    // therefore tells whether it came from the frame cache or from the file.
    IntrusivePtr<engine::SpriteFrame> cached = engine::SpriteFrame::createWithTexture(
        textures().addImage("plain.png"), engine::Rect(0, 0, 3, 2));
    engine::SpriteFrameCache::getInstance().addSpriteFrame(cached.get(), "cached.png");

    struct Case {
        const char* name;
        bool made;
        engine::Size size;
    };
    const Case cases[] = {
        {"map2::tree.png", true, {16, 24}},
        {"map2::rock.png", true, {8, 8}},
        {"atlases/level1.plist::tower.png", true, {12, 20}},
        {"cached.png", true, {3, 2}},        // the engine's frame cache
        {"plain.png", true, {10, 6}},        // an image file
        {"tree.png", false, {}},             // atlas frames are only found by their qualified key
        {"map2::tower.png", false, {}},
        {"atlases/level1.plist::rock.png", false, {}},  // each atlas files only its own frames
        {"missing.png", false, {}},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the expected line must come from this very lookup.
        m_log.clear();
        IntrusivePtr<engine::Sprite> sprite = images.sprite(c.name);
        ASSERT_EQ(static_cast<bool>(sprite), c.made) << c.name;
        if (sprite) {
            EXPECT_EQ(sprite->getContentSize(), c.size) << c.name;
        } else {
            EXPECT_TRUE(logged(std::string("Sprite with resource [") + c.name + "] not created.")) << c.name;
        }
    }
    // Pictures are asked for every frame; a missing one is named once.
    m_log.clear();
    // The table above has already asked for this name once and used up its message, so three more
    // failures add nothing to the log.
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(images.sprite("missing.png"));
    EXPECT_TRUE(m_log.empty());
    // Descriptions find the same frames through the shared lookup.
    EXPECT_EQ(findImageFrame("map2::tree.png"), images.spriteFrame("map2::tree.png"));
    EXPECT_EQ(findImageFrame("cached.png"), cached.get());
}

TEST_F(ImageManagerTest, LowerGroupsWinAndPopFreesTheTopGroupsTextures) {
    ImageManager& images = ImageManager::shared();
    images.load_plist("atlases/map2.plist", "map2");
    // This raw pointer can be compared until the end of the test because the bottom group, which
    // owns the frame, is not removed by pop().
    engine::SpriteFrame* bottomTree = images.spriteFrame("map2::tree.png");
    ASSERT_NE(bottomTree, nullptr);

    images.push();
    images.load_plist("atlases/level1.plist", "level");
    images.load_plist("atlases/level1.plist", "map2");  // a key of a lower group loads again in a higher one
    EXPECT_EQ(images.groupCount(), 2u);
    // Both groups now have an atlas called map2. The search starts at the bottom, so tree.png
    // still comes from there; tower.png is missing in that atlas and is found in the upper one.
    EXPECT_EQ(images.spriteFrame("map2::tree.png"), bottomTree);
    EXPECT_NE(images.spriteFrame("map2::tower.png"), nullptr);
    ASSERT_NE(images.spriteFrame("level::tower.png"), nullptr);
    EXPECT_NE(textures().getTextureForKey("atlases/level1.png"), nullptr);

    // Removes both atlases of the upper group. Their picture leaves the texture cache as well,
    // while map2.png stays because the bottom group still uses it.
    images.pop();
    EXPECT_EQ(images.groupCount(), 1u);
    EXPECT_EQ(images.spriteFrame("level::tower.png"), nullptr);
    EXPECT_EQ(images.spriteFrame("map2::tower.png"), nullptr);
    EXPECT_EQ(textures().getTextureForKey("atlases/level1.png"), nullptr);
    EXPECT_EQ(images.spriteFrame("map2::tree.png"), bottomTree);
    EXPECT_NE(textures().getTextureForKey("atlases/map2.png"), nullptr);

    // The bottom group stays for the whole run.
    images.pop();
    EXPECT_EQ(images.groupCount(), 1u);
    EXPECT_EQ(images.spriteFrame("map2::tree.png"), bottomTree);
}

TEST_F(ImageManagerTest, DescribedAnimationsUseAtlasFrames) {
    const std::string text = "Animate[1,[frames:map2::tree.png,map2::rock.png]]";
    // Without the atlas the frames cannot be found and no action is made. The failure is not
    // remembered: the same text works once the list is loaded.
    EXPECT_FALSE(xmlLoader::load_action(text));
    ImageManager& images = ImageManager::shared();
    images.load_plist("atlases/map2.plist", "map2");
    IntrusivePtr<engine::Action> action = xmlLoader::load_action(text);
    auto* animate = dynamic_cast<engine::Animate*>(action.get());
    ASSERT_NE(animate, nullptr);
    const engine::Animation::Frames& frames = animate->getAnimation()->getFrames();
    ASSERT_EQ(frames.size(), 2u);
    // The animation refers to the atlas frames themselves and keeps them in the order of the text.
    EXPECT_EQ(frames[0].get(), images.spriteFrame("map2::tree.png"));
    EXPECT_EQ(frames[1].get(), images.spriteFrame("map2::rock.png"));
}

TEST_F(ImageManagerTest, AKeyIsLoadedOnceIntoTheSameGroup) {
    ImageManager& images = ImageManager::shared();
    images.load_plist("atlases/map2.plist", "shared");
    // The key is already taken in this group, so the second list is ignored: rock.png from the
    // first is there, tower.png from the second is not. Only a group pushed on top would load the
    // key again.
    images.load_plist("atlases/level1.plist", "shared");
    EXPECT_NE(images.spriteFrame("shared::rock.png"), nullptr);
    EXPECT_EQ(images.spriteFrame("shared::tower.png"), nullptr);
}

TEST_F(ImageManagerTest, TextureForPlistKnowsTheBottomGroupOnly) {
    ImageManager& images = ImageManager::shared();
    images.load_plist("atlases/map2.plist", "map2");
    images.push();
    images.load_plist("atlases/level1.plist", "level");

    // The lookup goes by the path of the list, not by the atlas name, so "map2" fails below. The
    // path of level1 fails as well, since that list was loaded into the upper group.
    EXPECT_EQ(images.textureForPLIST("atlases/map2.plist"), images.spriteFrame("map2::tree.png")->getTexture());
    for (const char* path : {"atlases/level1.plist", "map2", "atlases/none.plist"}) {
        m_log.clear();
        EXPECT_EQ(images.textureForPLIST(path), nullptr) << path;
        // Comparing the whole log also proves that each miss writes a single line.
        EXPECT_EQ(m_log, std::vector<std::string>{std::string("texture for plist[") + path + "] not found"});
    }
}

TEST_F(ImageManagerTest, UnreadableFrameListsAreNamedOnceAndTheirPicturesShowNothing) {
    // Without the blank frame every sprite, animation and action made of such an atlas failed
    // with a line of its own, thousands of lines in a battle.
    ImageManager& images = ImageManager::shared();
    // One list does not exist and the other cannot be parsed; both have to end the same way.
    for (const std::string path : {"atlases/none.plist", "atlases/broken.plist"}) {
        SCOPED_TRACE(path);
        m_log.clear();
        images.load_plist(path, "bad");
        images.load_plist(path, "");
        images.push();
        // Loads the list a third time, now into a new group, where a good list would be read
        // again. The one log line shows that the failure is remembered across keys and groups.
        images.load_plist(path, "bad");
        EXPECT_EQ(m_log.size(), 1u);  // the list is not read again
        for (const std::string& key : {std::string("bad::tree.png"), path + "::tower.png"}) {
            const engine::SpriteFrame* blank = images.spriteFrame(key);
            ASSERT_NE(blank, nullptr) << key;
            EXPECT_EQ(blank->getTexture()->getPixelsWide(), 1);
            EXPECT_TRUE(images.sprite(key));
        }
        EXPECT_EQ(m_log.size(), 1u);
        images.pop();
        // An atlas key that no load was tried for gets no blank frame; a wrong name still shows up
        // as a missing picture.
        EXPECT_EQ(images.spriteFrame("other::tree.png"), nullptr);
        EXPECT_EQ(images.textureForPLIST(path), nullptr);
    }
}

namespace {

// Serves one enciphered frame list and records which pictures were asked for.
class FakeCryptoReader : public CryptoResourceReader {
public:
    // Only the path set in enciphered is served, so one reader can play both a list with an
    // enciphered copy and one without. Its content is the map2 list unless damaged holds another
    // text.
    std::string plistData(const std::string& path) override {
        if (path != enciphered) return "";
        return damaged.empty() ? engine::FileUtils::getInstance().getStringFromFile("atlases/map2.plist") : damaged;
    }
    // Notes the requested name but returns the map2 picture whatever it was, so the frames can be
    // built even for a name that has no file.
    engine::Texture2D* texture(const std::string& path) override {
        pictures.push_back(path);
        return engine::Director::getInstance().getTextureCache()->addImage("atlases/map2.png");
    }
    std::string enciphered;
    std::string damaged;  // deciphered text served instead of a good list
    std::vector<std::string> pictures;
};

}  // namespace

TEST_F(ImageManagerTest, EncipheredFrameListsUseTheirPngOrElseJpgPicture) {
    FakeCryptoReader reader;
    setCryptoResourceReader(&reader);
    // Only this picture exists. The png name is chosen when such a file can be found; otherwise
    // the jpg name is requested, as the second case expects, although no jpg was written either.
    writePng(m_root / "secret/with_png.png", 4, 4);
    struct Case {
        const char* path;
        const char* picture;
    };
    const Case cases[] = {{"secret/with_png.plist", "secret/with_png.png"}, {"secret/no_png.plist", "secret/no_png.jpg"}};
    ImageManager& images = ImageManager::shared();
    for (const Case& c : cases) {
        reader.enciphered = c.path;
        reader.pictures.clear();
        images.load_plist(c.path, c.path);
        // The exact list shows that just one picture is requested per atlas, with no failed
        // attempt before it.
        EXPECT_EQ(reader.pictures, std::vector<std::string>{c.picture});
        EXPECT_NE(images.spriteFrame(std::string(c.path) + "::tree.png"), nullptr) << c.path;
    }
    // Lists without an enciphered copy are read from their plain files.
    reader.pictures.clear();
    images.load_plist("atlases/level1.plist", "level");
    EXPECT_TRUE(reader.pictures.empty());
    EXPECT_NE(images.spriteFrame("level::tower.png"), nullptr);
    // The reader lives on this function's stack, so it must be unregistered before the function
    // returns.
    setCryptoResourceReader(nullptr);
}

TEST_F(ImageManagerTest, ADamagedEncipheredFrameListIsNamedInOneLine) {
    FakeCryptoReader reader;
    setCryptoResourceReader(&reader);
    // Three kinds of damage: XML that breaks off, bytes that are no XML at all, and a well-formed
    // list without frames.
    for (const char* text : {"<plist><dict><key>frames</key>", "\x13\x9f garbage", "<plist><dict/></plist>"}) {
        SCOPED_TRACE(text);
        m_log.clear();
        // The hash gives each text a path of its own. With a shared path the second text would not
        // be read, since a failed list is remembered.
        reader.enciphered = "secret/" + std::to_string(std::hash<std::string>()(text)) + ".plist";
        reader.damaged = text;
        ImageManager::shared().load_plist(reader.enciphered, text);
        // Stops the test when the log is empty, as the next line reads its first entry.
        ASSERT_EQ(m_log.size(), 1u);
        EXPECT_NE(m_log[0].find("generated/" + reader.enciphered), std::string::npos) << m_log[0];
    }
    setCryptoResourceReader(nullptr);
}
