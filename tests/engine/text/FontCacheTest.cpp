#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/text/FontCache.h"

using engine::FileUtils;
using engine::FontCache;

namespace {

const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The width as the font library gives it, measured afresh.
int measuredWidth(TTF_Font* font, const std::string& text) {
    int width = 0, height = 0;
    return TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0 ? width : 0;
}

}  // namespace

// Remembered widths must be the font library's widths, per font and size, also after the
// fonts were closed and reopened (a reopened font may come back at the address of another).
TEST(FontCacheTest, RememberedWidthsAreTheMeasuredOnes) {
    FontCache& cache = FontCache::getInstance();
    const char* texts[] = {"", "A", "Goblin", "Goblin ", "120", "\xC3\xA9t\xC3\xA9"};
    for (int round = 0; round < 2; ++round) {
        for (int size : {12, 30}) {
            TTF_Font* font = cache.getFont(kFontFile, size);
            ASSERT_TRUE(font) << size;
            for (const char* text : texts) {
                for (int ask = 0; ask < 2; ++ask) {
                    EXPECT_EQ(cache.textWidth(font, text), measuredWidth(font, text))
                        << "size " << size << " [" << text << "] round " << round << " ask " << ask;
                }
            }
        }
        cache.clear();
    }
    EXPECT_EQ(cache.textWidth(nullptr, "A"), 0);
}

// Font names resolve through the file lookup; a found file is remembered until the search
// paths change, and a name that finds nothing is looked up again at the next ask.
TEST(FontCacheTest, FontFilesFollowSearchPathsAndLateFiles) {
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "brakmoor_font_files";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "de");
    std::ofstream(root / "face.ttf") << "x";
    FileUtils& files = FileUtils::getInstance();
    files.setResourceRoots({root.string()});
    FontCache& cache = FontCache::getInstance();
    struct Case {
        std::vector<std::string> searchPaths;
        std::filesystem::path file;
    } cases[] = {{{""}, root / "face.ttf"}, {{"de", ""}, root / "de" / "face.ttf"}, {{""}, root / "face.ttf"}};
    EXPECT_EQ(cache.fontFile("late.ttf"), "late.ttf");
    std::ofstream(root / "late.ttf") << "x";
    EXPECT_EQ(cache.fontFile("late.ttf"), (root / "late.ttf").string());
    std::ofstream(root / "de" / "face.ttf") << "x";
    for (const Case& c : cases) {
        files.setSearchPaths(c.searchPaths);
        for (int ask = 0; ask < 2; ++ask) EXPECT_EQ(cache.fontFile("face.ttf"), c.file.string()) << ask;
    }
    files.reset();
    std::filesystem::remove_all(root);
}
