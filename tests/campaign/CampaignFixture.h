// A fresh resource root, writable folder and save per test, with a level catalogue of `levels`
// levels (each with a map file) and the engine, singletons, macros and log reset around it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/core/Singlton.h"
#include "framework/loader/xmlLoader.h"
#include "storage/UserData.h"
#include "tests/support/GlobalStateReset.h"

namespace campaign_test {

namespace fs = std::filesystem;

class CampaignTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("brakmoor_campaign_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "save");
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoots({m_dir.string()});
        files.setWritablePath((m_dir / "save").string());
        engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void writeFile(const std::string& name, const std::string& text) const {
        fs::create_directories((m_dir / name).parent_path());
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }
    // ini/levels.xml with levels 0..count-1, and a map file for each of the first `maps`.
    void writeLevels(int count, int maps = -1) const {
        std::string catalogue = "<levels>";
        for (int level = 0; level < count; ++level) {
            catalogue += "<level index='" + std::to_string(level) + "' star1='10' star2='20' star3='30' starhard='40'/>";
            if (maps < 0 || level < maps)
                writeFile("ini/maps/map" + std::to_string(level) + ".xml", "<map><waves><wave name='grunt' count='1'/></waves></map>");
        }
        writeFile("ini/levels.xml", catalogue + "</levels>");
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : m_log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    UserData& data() { return Singlton<UserData>::shared(); }
    // Forgets the singletons and cached documents, as a killed and restarted game does, but
    // keeps the folders and the log sink; the next use reads the save again.
    static void forgetMemory() {
        resetAllSingletons();
        xmlLoader::clearDocumentCache();
    }

    fs::path m_dir;
    std::vector<std::string> m_log;
    GlobalStateReset m_globalState;
};

}  // namespace campaign_test
