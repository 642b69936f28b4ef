// A fresh save folder and resource root per reward test, a wall clock the test sets, recorded
// platform services and the reward types booked.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "rewards/RewardTypes.h"
#include "services/Clock.h"
#include "tests/rewards/RecordingRewardServices.h"
#include "tests/support/GlobalStateReset.h"

class RewardsFixture : public ::testing::Test {
protected:
    // 2024-12-25 00:00:00 UTC.
    static constexpr int64_t kChristmas2024 = 1735084800;

    // Three rarities: 0 opens in an hour, 1 in three hours, 2 in ten seconds; 1 and 2 drop in
    // levels 3 to 9 only.
    static constexpr const char* kChests = R"(<chest><chests>
        <chest index="0" time="3600" level_l="0" level_r="9" probability="60">
            <rewards><reward type="reward" gems="5"/><reward type="reward" gold="100"/><reward type="nothing" gems="9"/></rewards>
        </chest>
        <chest index="1" time="10800" level_l="3" level_r="9" probability="30">
            <rewards><reward type="rewarditem" name="bomb" count="2"/></rewards>
        </chest>
        <chest index="2" time="10" level_l="3" level_r="9" probability="10"><rewards/></chest>
    </chests></chest>)";

    void SetUp() override {
        m_dir = std::filesystem::path(testing::TempDir()) / "rewards" / testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoots({m_dir.string()});
        files.setWritablePath(m_dir.string());
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        Clock::setSource([this] { return now; });
        writeFile("ini/chest.xml", kChests);
        bookRewardTypes();
    }
    void TearDown() override {
        Clock::setSource(nullptr);
        std::filesystem::remove_all(m_dir);
    }

    void writeFile(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((m_dir / name).parent_path());
        std::ofstream(m_dir / name) << text;
    }
    std::string readFile(const std::string& name) const {
        std::ifstream file(m_dir / name);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // One frame of the director (the chest model's clock among its updates).
    static void frame(float dt = 1.f / 60) { engine::Director::getInstance().tick(dt); }
    int logged(const std::string& piece) const {
        int count = 0;
        for (const std::string& line : logLines) count += line.find(piece) != std::string::npos;
        return count;
    }

    int64_t now = kChristmas2024;
    std::vector<std::string> logLines;
    RecordingRewardServices services;

private:
    std::filesystem::path m_dir;
    GlobalStateReset m_globalState;
};
