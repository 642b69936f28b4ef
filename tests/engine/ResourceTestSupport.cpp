/*
 * Surrounds each resource test with clean engine state, its own scratch folder and a captured log,
 * and makes small pictures and textures in memory. Set-up empties the engine first and only then
 * adds the scratch folder as a search path, since the reset covers FileUtils too. Files written
 * through the helpers land in that folder, which teardown deletes.
 */
#include "ResourceTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace fs = std::filesystem;

namespace engine::test {

namespace {

void resetEngine() {
    Director::getInstance().reset();
    Director::getInstance().getTextureCache()->removeAllTextures();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    FileUtils::getInstance().reset();
}

IntrusivePtr<Image> solidImage(int width, int height, uint32_t rgba) {
    std::vector<uint8_t> pixels;
    pixels.reserve(size_t(width) * size_t(height) * 4);
    // Bytes are taken from the top of the number down, so 0xff8040ff becomes ff, 80, 40, ff: red,
    // green, blue, alpha.
    for (int i = 0; i < width * height; ++i)
        for (int shift : {24, 16, 8, 0}) pixels.push_back(uint8_t(rgba >> shift));
    IntrusivePtr<Image> image = Image::create();
    image->initWithRawData(std::move(pixels), width, height);
    return image;
}

}  // namespace

void ResourceTest::SetUp() {
    resetEngine();
    // The sink captures this fixture, so TearDown must remove it before the fixture is destroyed.
    setLogSink([this](const std::string& line) { m_logLines.push_back(line); });
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running side by side apart; the suite and test name
    // separate the tests within one process.
    m_root = (fs::temp_directory_path() / ("brakmoor-" + std::to_string(getpid())) /
              (std::string(info->test_suite_name()) + "." + info->name()))
                 .string();
    // A repeated run in the same process gets the same path, so leftovers are cleared first.
    fs::remove_all(m_root);
    fs::create_directories(m_root);
    FileUtils::getInstance().addScratchPath(m_root);
}

void ResourceTest::TearDown() {
    resetEngine();
    setLogSink(nullptr);
    // With an error code these calls report failure instead of throwing out of the teardown.
    std::error_code error;
    fs::remove_all(m_root, error);
    fs::remove(fs::path(m_root).parent_path(), error);  // only when no other test's folder is left
}

std::string ResourceTest::scratch(const std::string& relative) const { return (fs::path(m_root) / relative).string(); }

std::string ResourceTest::writeScratch(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    return writeScratch(relative, std::string(bytes.begin(), bytes.end()));
}

std::string ResourceTest::writeScratch(const std::string& relative, const std::string& text) const {
    fs::path path = scratch(relative);
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned. Binary mode keeps encoded pictures byte for byte.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

bool ResourceTest::logged(const std::string& fragment) const {
    for (const std::string& line : m_logLines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

std::vector<uint8_t> pngBytes(int width, int height, uint32_t rgba) { return solidImage(width, height, rgba)->encodePng(); }

std::vector<uint8_t> jpegBytes(int width, int height) { return solidImage(width, height, 0x3080c0ffu)->encodeJpeg(90); }

IntrusivePtr<Texture2D> blankTexture(int width, int height, bool premultipliedAlpha) {
    IntrusivePtr<Texture2D> texture = make_intrusive<Texture2D>();
    // The vector is zero-filled, four bytes a pixel, so the texture is fully transparent black.
    texture->initWithPixels(std::vector<uint8_t>(size_t(width) * size_t(height) * 4), width, height, premultipliedAlpha);
    return texture;
}

}  // namespace engine::test
