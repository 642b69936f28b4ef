// Shared set-up of the unit tests: the fixture data folder, the record event and a quiet log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameBoard.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/loader/mlObjectFactory.h"
#include "framework/values/RandomUtils.h"
#include "tests/support/BattleFakes.h"
#include "tests/support/GlobalStateReset.h"

class UnitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        seedRandom(5);
        engine::FileUtils::getInstance().setSearchPaths({BRAKMOOR_TEST_DATA});
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        mlObjectFactory::shared().book<RecordEvent>("record");
        // The recorded lines are static and shared between tests, so they are emptied here and
        // again in TearDown; otherwise a test could find events left by an earlier one.
        RecordEvent::lines().clear();
        BattleAccounts::install(&accounts);
    }
    void TearDown() override {
        BattleAccounts::install(nullptr);
        RecordEvent::lines().clear();
    }
    static std::vector<std::string>& recorded() { return RecordEvent::lines(); }

    std::vector<std::string> logLines;
    FakeAccounts accounts;
    // Declared last, so it is destroyed before logLines and accounts, while the log sink's target
    // and the object given to BattleAccounts still exist.
    GlobalStateReset globalState;
};
