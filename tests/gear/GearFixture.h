// A fresh save folder and resource root per gear test: a small tower catalogue, the gear's
// parameters, and a way to start the gear again from what was saved on disk.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/ScoreCounter.h"
#include "battle/mlTowersInfo.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/loader/xmlLoader.h"
#include "framework/resources/Language.h"
#include "gear/GearsBase.h"
#include "gear/InventoryGear.h"
#include "gear/TowerEquipment.h"
#include "storage/UserData.h"
#include "tests/support/GlobalStateReset.h"

class GearFixture : public ::testing::Test {
protected:
    // Five levels; power adds 0.1 a level, the sale pays 10 a level, an upgrade costs 100 a
    // level; three places, two more per expansion.
    static constexpr const char* kParams = R"(<gear maxlevel="5" inventorycapacity="3" inventoryexpand="2">
        <costupgrade value="100" v1="1" v2="2" v3="3" v4="4" v5="5"/>
        <costcell value="10" v1="1" v2="2" v3="3" v4="4" v5="5"/>
        <powers>
            <damage v1="0.1" v2="0.2" v3="0.3" v4="0.4" v5="0.5"/>
            <rate v1="0.05" v2="0.1" v3="0.15" v4="0.2" v5="0.25"/>
            <radius v1="0.02" v2="0.04" v3="0.06" v4="0.08" v5="0.1"/>
            <crit v1="0.01" v2="0.02" v3="0.03" v4="0.04" v5="0.05"/>
            <critvalue v1="0.1" v2="0.2" v3="0.3" v4="0.4" v5="0.5"/>
        </powers>
        <base><damage v="1"/><rate v="1"/><radius v="1"/><crit v="0"/><critvalue v="1"/></base>
    </gear>)";

    void SetUp() override {
        m_dir = std::filesystem::path(testing::TempDir()) / "gear" / testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoots({m_dir.string()});
        files.setWritablePath(m_dir.string());
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        writeFile("ini/towers.xml", R"(<towers><tower name="scorp"/><tower name="cannon"/><tower name="tesla"/></towers>)");
        writeFile(GearsBase::kPath, kParams);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // For the screen tests: the game's own data and content as the resource roots (the save stays
    // in the test's folder), a fresh document cache, and the language BRAKMOOR_GEAR_LANGUAGE names,
    // English without it, so the pictures can be looked at in every language.
    static void useGameData() {
        engine::FileUtils::getInstance().setResourceRoots({BRAKMOOR_DATA_DIR, BRAKMOOR_CONTENT_DIR});
        xmlLoader::clearDocumentCache();
        const char* code = std::getenv("BRAKMOOR_GEAR_LANGUAGE");
        Language::shared().set(code && *code ? code : "en");
    }

    void writeFile(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((m_dir / name).parent_path());
        std::ofstream(m_dir / name) << text;
    }
    // Stored values the next start of the gear reads (and saves them, as an earlier run did).
    static void store(const std::string& key, const std::string& value) {
        UserData::shared().write(key, value);
        UserData::shared().save();
    }
    // Forgets everything in memory, as a killed and restarted game does, and reads the save again.
    static void restart() {
        GlobalStateResetKeepingFiles::forget();
        InventoryGear::shared();
    }
    // The test's own folder, the first resource root and the save folder.
    std::string dataRoot() const { return m_dir.string(); }
    static std::string saved(const std::string& key) { return UserData::shared().get_str(key, ""); }
    static int gems() { return ScoreCounter::shared().getMoney(ScoreCounter::kGems); }
    static std::vector<int> ids() {
        std::vector<int> found;
        for (const IntrusivePtr<GearItem>& item : InventoryGear::shared().items()) found.push_back(item->getID());
        std::sort(found.begin(), found.end());
        return found;
    }
    int logged(const std::string& piece) const {
        return static_cast<int>(std::count_if(logLines.begin(), logLines.end(),
                                              [&](const std::string& line) { return line.find(piece) != std::string::npos; }));
    }

    // Drops the singletons and cached documents but keeps the file roots and the log sink.
    struct GlobalStateResetKeepingFiles {
        static void forget() {
            resetAllSingletons();
            xmlLoader::clearDocumentCache();
        }
    };

    std::vector<std::string> logLines;

private:
    std::filesystem::path m_dir;
    GlobalStateReset m_globalState;
};
