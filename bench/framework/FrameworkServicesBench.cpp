// Costs of the framework services every screen leans on: translating a text and making a sprite by name.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "framework/resources/ImageManager.h"
#include "framework/resources/Language.h"

namespace {

// The folder name is fixed for each benchmark, so a later run finds the same folder and overwrites
// its files; create_directories accepts one that already exists.
std::filesystem::path scratchFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("brakmoor_bench_" + name);
    std::filesystem::create_directories(folder);
    return folder;
}

// Creates missing parents first, because a stream does not create folders ("lang" in the language
// case). The temporary stream closes at the end of its statement, so the text is on file before
// anything reads it.
void writeText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// The pixels are never drawn, since only the size of the image matters to the frames cut from it.
// The surface stays ours after saving, hence the explicit free.
void writePng(const std::filesystem::path& path, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
}

// A table of 500 plain rows in three languages plus a row whose translation nests two more keys.
std::string languageTable() {
    std::string rows = "<languages><row><k>id</k><t>en</t><t>ru</t><t>de</t></row>";
    for (int i = 0; i < 500; ++i) {
        const std::string key = "key_" + std::to_string(i);
        rows += "<row><k>" + key + "</k><t>en " + key + "</t><t>ru " + key + "</t><t>de " + key + "</t></row>";
    }
    // The nesting sits in the second text column, the "ru" one that the benchmark selects.
    // Resolving "hint" goes two levels deep: #tower# brings in a text that itself holds #key_400#.
    rows += "<row><k>hint</k><t>a</t><t>Press #key_10# to build a #tower# now</t><t>b</t></row>";
    rows += "<row><k>tower</k><t>a</t><t>tower of #key_400#</t><t>b</t></row>";
    return rows + "</languages>";
}

void BM_LanguageStringNestedKey(benchmark::State& state) {
    const std::filesystem::path root = scratchFolder("language");
    writeText(root / "lang/languages.xml", languageTable());
    writeText(root / "lang/languages_ext.xml", "<languages><row><k>extra</k><t>x</t><t>y</t><t>z</t></row></languages>");
    // Roots and language are set before the singletons are reset, so that the Language obtained
    // next starts from them and not from what an earlier benchmark left.
    engine::FileUtils::getInstance().setResourceRoots({root.string()});
    engine::Device::setLanguage("ru");
    resetAllSingletons();
    const Language& language = Language::shared();
    for (auto _ : state) benchmark::DoNotOptimize(language.string("hint"));
    resetAllSingletons();
    engine::FileUtils::getInstance().reset();
}
BENCHMARK(BM_LanguageStringNestedKey);

// One 100-frame atlas, loaded into each of three stacked groups under its own key.
std::string frameList() {
    std::string frames;
    for (int i = 0; i < 100; ++i) {
        // Frames fill a grid of 8-pixel cells, ten to a row: frame_57 lies at {56,40}, and
        // frame_99 at {72,72} ends exactly at the 80x80 edge of the image written beside the list.
        frames += "<key>frame_" + std::to_string(i) + ".png</key><dict><key>frame</key><string>{{" +
                  std::to_string(i % 10 * 8) + "," + std::to_string(i / 10 * 8) + "},{8,8}}</string></dict>";
    }
    return "<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames + "</dict></dict></plist>";
}

void BM_ImageManagerSpriteBottomGroupHit(benchmark::State& state) {
    const std::filesystem::path root = scratchFolder("atlas");
    writeText(root / "atlas.plist", frameList());
    writePng(root / "atlas.png", 80, 80);
    engine::FileUtils::getInstance().setResourceRoots({root.string()});
    resetAllSingletons();
    ImageManager& images = ImageManager::shared();
    // Each push() comes between two loads, so "bottom" ends up under two later groups. The part
    // before "::" in the requested name is the key given here.
    images.load_plist("atlas.plist", "bottom");
    images.push();
    images.load_plist("atlas.plist", "middle");
    images.push();
    images.load_plist("atlas.plist", "top");
    for (auto _ : state) benchmark::DoNotOptimize(images.sprite("bottom::frame_57.png"));
    resetAllSingletons();
    engine::FileUtils::getInstance().reset();
}
BENCHMARK(BM_ImageManagerSpriteBottomGroupHit);

}  // namespace
