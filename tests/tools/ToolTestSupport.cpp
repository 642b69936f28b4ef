/*
 * Puts the engine's shared state back to a known start around each test and gives the test a
 * scratch folder of its own. SetUp() clears the singletons, then redirects the log into
 * m_logLines, which logged() searches, and creates the folder that scratch() and writeScratch()
 * resolve against. TearDown() undoes this, so a fixture overriding either one has to call the base
 * version. The two free functions build and read raw RGBA pixels, with red in the top byte.
 */
#include "ToolTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BMFontConfiguration.h"

namespace fs = std::filesystem;

namespace tools::test {

namespace {

void resetEngine() {
    engine::Director::getInstance().reset();
    engine::Director::getInstance().getTextureCache()->removeAllTextures();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::BMFontConfiguration::clearCache();
    engine::FileUtils::getInstance().reset();
}

}  // namespace

void ToolTest::SetUp() {
    resetEngine();
    // The sink captures this fixture, so TearDown() must remove it before the object goes away.
    engine::setLogSink([this](const std::string& line) { m_logLines.push_back(line); });
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test programs running in parallel apart; suite and test name separate
    // the tests within one.
    m_root = (fs::temp_directory_path() / ("brakmoor-tools-" + std::to_string(getpid())) /
              (std::string(info->test_suite_name()) + "." + info->name()))
                 .string();
    fs::remove_all(m_root);
    fs::create_directories(m_root);
}

void ToolTest::TearDown() {
    resetEngine();
    engine::setLogSink(nullptr);
    std::error_code error;
    // The error_code overload keeps a failed clean-up from throwing.
    fs::remove_all(m_root, error);
    fs::remove(fs::path(m_root).parent_path(), error);  // only when no other test's folder is left
}

std::string ToolTest::scratch(const std::string& relative) const { return (fs::path(m_root) / relative).string(); }

std::string ToolTest::writeScratch(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    fs::path path = fs::path(m_root) / relative;
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete when its
    // path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
}

bool ToolTest::logged(const std::string& fragment) const {
    for (const std::string& line : m_logLines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

// Calls `pixel` four times per position, once per channel, so it must return the same value each
// time.
IntrusivePtr<engine::Image> patternImage(int width, int height, const std::function<uint32_t(int, int)>& pixel) {
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int shift : {24, 16, 8, 0}) rgba.push_back(uint8_t(pixel(x, y) >> shift));
    IntrusivePtr<engine::Image> image = engine::Image::create();
    image->initWithRawData(std::move(rgba), width, height);
    return image;
}

uint32_t pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

}  // namespace tools::test
