/*
 * Feeds a person's recording far more touch input than it may keep, then checks that recording
 * stops early with a single log line. The kept inputs, with 7200 hashes added (one per 60 frames
 * up to 432000), must still write out to text that the parser accepts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BattleDriver.h"
#include "app/InputLog.h"
#include "engine/core/Log.h"

namespace {

TEST(BattleDriverTest, APersonsRecordingStopsWhereItsFileWouldGrowTooLargeWithOneLine) {
    std::vector<std::string> log;
    engine::setLogSink([&log](const std::string& line) { log.push_back(line); });
    InputLog record;
    record.saveDocument = std::string(100000, 'x');
    BattleDriver driver(&record, BattleDriver::Player::Person);
    // Pinches of all ten fingers at the widest numbers the file allows.
    engine::InputInjector::Input pinch;
    pinch.kind = engine::InputInjector::Input::Kind::TouchesMoved;
    for (int finger = 0; finger < int(InputLog::kMaxFingers); ++finger)
        pinch.fingers.push_back({InputLog::kMaxFingerId - finger, {-99999.1234f, -99999.1234f}});
    for (int i = 0; i < 100000; ++i) driver.hear(pinch);
    // The sink refers to the local log, so it is removed before that goes out of scope.
    engine::setLogSink(nullptr);
    EXPECT_GT(record.inputs.size(), 1000u);
    EXPECT_LT(record.inputs.size(), 100000u);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("not kept"), std::string::npos);
    // The largest frame number gives each kept input its longest frame field.
    for (InputLog::Input& input : record.inputs) input.frame = InputLog::kMaxFrame;
    // Two hours of hashes.
    for (long frame = 60; frame <= 2 * 60 * 60 * 60; frame += 60) record.hashes.push_back({frame, ~0ull});
    std::string error;
    EXPECT_TRUE(InputLog::parse(record.write(), &error)) << error;
}

}  // namespace
