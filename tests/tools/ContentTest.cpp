// Checks what the content build made: the frames, plain pictures, sounds and fonts the
// game asks for by name.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ToolTestSupport.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/text/BMFontConfiguration.h"

using tools::test::pixelAt;

namespace {

class ContentTest : public tools::test::ToolTest {
protected:
    // The base set-up runs first, then the shared FileUtils gets its roots. Relative names in the
    // tests, such as "atlases/game.plist", are looked up below these two folders.
    void SetUp() override {
        ToolTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoots({BRAKMOOR_DATA_DIR, BRAKMOOR_CONTENT_DIR});
    }
};

// Collects single pictures as literals and builds the numbered series in loops. A picture the game
// newly asks for by name has to be added here to be covered.
std::vector<std::string> gameFrames() {
    std::vector<std::string> names = {"square.png", "empty_touch.png", "circle.png", "towerplace.png",
                                      "scorp_arrow.png", "cannon_ball.png", "mortar_shell.png", "freeze_shard.png",
                                      "lightning.png", "button.png", "button_selected.png", "button_disabled.png",
                                      "panel.png", "close.png", "star.png", "star_empty.png", "heart.png",
                                      "coin.png", "gem.png"};
    // Appends prefix + number + suffix for the numbers 1 to count, without padding:
    // ("grunt_walk_", 2, ".png") adds grunt_walk_1.png and grunt_walk_2.png.
    auto numbered = [&](const std::string& prefix, int count, const std::string& suffix) {
        for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i) + suffix);
    };
    numbered("wave_direction", 3, ".png");
    for (const char* tower : {"scorp", "cannon", "mortar", "freeze", "tesla"}) numbered(tower, 3, ".png");
    for (const char* creep : {"grunt", "runner", "armored", "bat", "medic", "splitter", "summoner", "boss"})
        numbered(std::string(creep) + "_walk_", 2, ".png");
    // The splash frames carry padded numbers, which the helper above does not make: 9 gives
    // splash1_0009.png and 10 gives splash1_0010.png.
    for (int i = 1; i <= 11; ++i) names.push_back("splash1_00" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png");
    numbered("ice", 3, ".png");
    return names;
}

}  // namespace

TEST_F(ContentTest, GameAtlasHasEveryFrameTheGameNames) {
    engine::SpriteFrameCache cache;
    ASSERT_TRUE(cache.addSpriteFramesWithFile("atlases/game.plist"));
    // EXPECT instead of ASSERT lets one run list all the missing frames.
    for (const std::string& name : gameFrames()) EXPECT_NE(cache.getSpriteFrameByName(name), nullptr) << name;
}

TEST_F(ContentTest, TowersGrowWithTheirLevel) {
    engine::SpriteFrameCache cache;
    ASSERT_TRUE(cache.addSpriteFramesWithFile("atlases/game.plist"));
    for (const char* tower : {"scorp", "cannon", "mortar", "freeze", "tesla"}) {
        // Starting from 0 makes level 1 prove a height above nothing; after that each level must
        // be strictly taller than the one before, so equal heights fail. The value starts anew for
        // each tower, and towers are not compared with one another.
        float previous = 0;
        for (int level = 1; level <= 3; ++level) {
            auto* frame = cache.getSpriteFrameByName(tower + std::to_string(level) + ".png");
            ASSERT_NE(frame, nullptr);
            EXPECT_GT(frame->getOriginalSize().height, previous) << tower << level;
            previous = frame->getOriginalSize().height;
        }
    }
}

// The inventory names "inv::gear/<kind>.png" (or the unknown kind's) and
// "uniticons::<tower>.png"; pictures of one list are of one size so that they line up.
TEST_F(ContentTest, InventoryAtlasesHoldEveryGearKindAndTower) {
    const struct {
        const char* atlas;
        std::vector<std::string> frames;
    } atlases[] = {
        {"atlases/inv.plist",
         {"gear/power.png", "gear/rate.png", "gear/radius.png", "gear/crit.png", "gear/critvalue.png", "gear/unknown.png"}},
        {"atlases/uniticons.plist", {"scorp.png", "cannon.png", "mortar.png", "freeze.png", "tesla.png"}},
    };
    for (const auto& [atlas, frames] : atlases) {
        // A new cache for each atlas ensures that a frame is found in its own plist and not in one
        // loaded earlier.
        engine::SpriteFrameCache cache;
        ASSERT_TRUE(cache.addSpriteFramesWithFile(atlas)) << atlas;
        // The first frame of the list sets the size that the others must match, so no size is
        // written down here and a whole list can be redrawn larger without touching the test.
        auto* first = cache.getSpriteFrameByName(frames.front());
        ASSERT_NE(first, nullptr) << atlas << " " << frames.front();
        for (const std::string& name : frames) {
            auto* frame = cache.getSpriteFrameByName(name);
            ASSERT_NE(frame, nullptr) << atlas << " " << name;
            EXPECT_EQ(frame->getOriginalSize().width, first->getOriginalSize().width) << name;
            EXPECT_EQ(frame->getOriginalSize().height, first->getOriginalSize().height) << name;
        }
    }
}

// The mark of a tap on the map must be seen: a good part of its picture is clearly opaque.
TEST_F(ContentTest, TheTapMarkIsVisible) {
    engine::SpriteFrameCache cache;
    ASSERT_TRUE(cache.addSpriteFramesWithFile("atlases/game.plist"));
    engine::SpriteFrame* frame = cache.getSpriteFrameByName("empty_touch.png");
    ASSERT_NE(frame, nullptr);
    const engine::Texture2D* atlas = frame->getTexture();
    const engine::Rect& rect = frame->getRect();
    // Counts the pixels of the frame's own rectangle within the shared atlas page whose low byte,
    // the opacity, is at least half. More than a tenth of the area must qualify: a frame of 40x40
    // would need more than 160 such pixels.
    int opaque = 0;
    for (int y = int(rect.origin.y); y < int(rect.origin.y + rect.size.height); ++y) {
        for (int x = int(rect.origin.x); x < int(rect.origin.x + rect.size.width); ++x)
            opaque += (pixelAt(atlas->getPixels(), atlas->getPixelsWide(), x, y) & 0xffu) >= 128;
    }
    EXPECT_GT(opaque, int(rect.size.width * rect.size.height / 10));
}

TEST_F(ContentTest, SquaresAreOneWhitePixel) {
    engine::SpriteFrameCache cache;
    ASSERT_TRUE(cache.addSpriteFramesWithFile("atlases/game.plist"));
    engine::SpriteFrame* frame = cache.getSpriteFrameByName("square.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect().size, engine::Size(1, 1));
    const engine::Texture2D* atlas = frame->getTexture();
    EXPECT_EQ(pixelAt(atlas->getPixels(), atlas->getPixelsWide(), int(frame->getRect().origin.x),
                      int(frame->getRect().origin.y)),
              0xffffffffu);

    // The same square also exists as a plain picture outside the atlas. Its size is asserted
    // before the pixel is read, because the read below takes a row width of 1 for granted.
    auto image = engine::Image::create();
    ASSERT_TRUE(image->initWithImageFile("images/square.png"));
    ASSERT_EQ(image->getWidth(), 1);
    ASSERT_EQ(image->getHeight(), 1);
    EXPECT_EQ(pixelAt(image->getData(), 1, 0, 0), 0xffffffffu);
}

TEST_F(ContentTest, EverySoundNamedInSoundsXmlWasBuilt) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(BRAKMOOR_DATA_DIR "/ini/sounds.xml"));
    int entries = 0;
    // The default parse of pugixml drops the declaration and comments, so the first child is the
    // root element. Stray text between the entries is skipped and not counted.
    for (pugi::xml_node entry : doc.first_child().children()) {
        if (entry.type() != pugi::node_element) continue;
        ++entries;
        std::string file = entry.attribute("value").as_string();
        EXPECT_FALSE(file.empty()) << entry.name();
        EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(file)) << entry.name() << ": " << file;
        // An entry without a limit counts as 32 and passes; a written limit of 0 or less fails.
        EXPECT_GE(entry.attribute("limit").as_int(32), 1) << entry.name();
    }
    // Without a lower bound, an empty list would pass, as the loop would check nothing.
    EXPECT_GE(entries, 20);
}

TEST_F(ContentTest, HudFontHasDigitsAndTheGem) {
    std::string path = engine::FileUtils::getInstance().fullPathForFilename("fonts/hud_numbers.fnt");
    ASSERT_FALSE(path.empty());
    auto font = engine::BMFontConfiguration::getConfiguration(path);
    ASSERT_NE(font, nullptr);
    // The list ends with '@', which stands for the gem, and a space. All of them are ASCII, so the
    // cast to char prints the missing one unchanged.
    for (char32_t c : std::u32string(U"0123456789+-/:x%@ ")) EXPECT_NE(font->getChar(c), nullptr) << char(c);
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist("fonts/DejaVuSans.ttf"));
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist("fonts/DejaVu-LICENSE.txt"));
}

namespace {

// The seconds each voice of a sound source lasts: the sum of its chains' synth lengths.
std::vector<double> voiceLengths(const std::string& path) {
    // A file that cannot be opened yields no lines and so an empty list, which the caller's demand
    // for two voices turns into a failure.
    std::ifstream file(path);
    std::vector<double> lengths;
    std::string line;
    while (std::getline(file, line)) {
        // Blank lines, comments and the output line are no voices; each remaining line is one.
        if (line.empty() || line[0] == '#' || line.rfind("output:", 0) == 0) continue;
        // Only the part before the first '|' is measured. Without a bar, find() returns npos and
        // substr() keeps the whole line.
        std::istringstream words(line.substr(0, line.find('|')));
        double length = 0;
        for (std::string word; words >> word;) {
            // The word after "synth" is its length in seconds, and the lengths add up: "synth 2
            // sine synth 1.5" gives 3.5. A word that is no number adds 0 and ends the loop, since
            // the stream has then failed.
            if (word != "synth") continue;
            double seconds = 0;
            words >> seconds;
            length += seconds;
        }
        lengths.push_back(length);
    }
    return lengths;
}

}  // namespace

// The music loops last a minute at least, so that they do not repeat audibly, and every voice
// of a loop lasts exactly as long as the others, so that the loop joins its start cleanly.
TEST_F(ContentTest, MusicLoopsLastAMinuteWithVoicesOfOneLength) {
    for (const char* music : {"music_map", "music_battle1", "music_battle2"}) {
        const std::vector<double> lengths =
            voiceLengths(std::string(BRAKMOOR_DATA_DIR) + "/src/audio/music/" + music + ".sox");
        // At least two voices are needed for a comparison, and front() below must not meet an
        // empty list.
        ASSERT_GE(lengths.size(), 2u) << music;
        // Measuring the first voice is enough, because the loop below ties the others to it. The
        // small tolerance there absorbs the rounding of summed decimals.
        EXPECT_GE(lengths.front(), 60.0) << music;
        for (double length : lengths) EXPECT_NEAR(length, lengths.front(), 1e-6) << music;
    }
}
