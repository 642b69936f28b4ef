// The first level played by the built-in player from a fixed seed, drawn offscreen: its picture
// at a fixed frame against the golden capture, and the wave pictures the run leaves behind.
// The level, its creeps and its towers come from a frozen copy in data/battle_golden, so that
// balancing the game's own data does not move the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/render/FrameCapture.h"
#include "tests/support/RenderTestSupport.h"

namespace {

namespace fs = std::filesystem;

const std::string kFrozenData = std::string(BRAKMOOR_TEST_DATA) + "/battle_golden";

class BattleGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("brakmoor_battle_golden_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Runs the game unattended and offscreen for `frames` frames. True on exit status 0.
    bool play(int frames) const {
        const std::string command = std::string("\"") + BRAKMOOR_EXECUTABLE + "\" --data \"" + kFrozenData +
                                    "\" --level 0 --autoplay --headless --seed 7 --frames " + std::to_string(frames) +
                                    " --screenshot \"" + m_dir.string() + "\" > /dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }

    fs::path m_dir;
};

TEST_F(BattleGoldenTest, PictureAtFixedFramesMatchesTheGoldenCapture) {
    // Frame 600: the first wave on the road, towers built, and the "New enemy!" notices that a
    // fresh save shows (the run saves into a temporary folder, so no earlier run hides them).
    ASSERT_TRUE(play(600));
    const engine::PixelImage picture = engine::FrameCapture::loadPNG((m_dir / "end.png").string());
    ASSERT_GT(picture.width, 0) << "no end.png";
    EXPECT_TRUE(engine::test::matchesGolden(picture, "battle_level0_frame600", 16));
    // The first wave started on the way and was pictured; the second had not.
    EXPECT_TRUE(fs::exists(m_dir / "wave_1.png"));
    EXPECT_FALSE(fs::exists(m_dir / "wave_2.png"));
}

}  // namespace
