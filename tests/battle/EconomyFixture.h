// A test's own writable directory over the economy fixture files, with the log captured and the services dropped afterwards.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/loader/xmlLoader.h"
#include "tests/support/GlobalStateReset.h"

// Each test starts from an emptied directory named after the process id and the test, and its log
// lines gather in m_log through a sink that holds this object. A file written there comes before
// the shared fixture file of the same name, and useFixtureFiles(false) leaves the shared ones out
// altogether. m_globalState is declared last, so it is destroyed first, while m_log still exists.
class EconomyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("brakmoor_economy_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a broken-off run may have left files under this very
        // name.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        useFixtureFiles(true);
        engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Files are looked up in the test's directory, then (when asked) in the shared fixture.
    void useFixtureFiles(bool withFixture) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.reset();
        std::vector<std::string> paths{m_dir.string() + "/"};
        if (withFixture) paths.push_back(std::string(BRAKMOOR_TEST_DATA) + "/economy/");
        files.setSearchPaths(paths);
        files.setWritablePath(m_dir.string());
        // A document cached under the old paths could otherwise stand in for the file the new
        // paths lead to.
        xmlLoader::clearDocumentCache();
    }
    void writeFile(const std::string& name, const std::string& text) const {
        // The name may hold subfolders, and an ofstream does not create them.
        std::filesystem::create_directories((m_dir / name).parent_path());
        std::ofstream(m_dir / name) << text;
    }
    bool logged(const std::string& part) const {
        return std::any_of(m_log.begin(), m_log.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::filesystem::path m_dir;
    std::vector<std::string> m_log;
    GlobalStateReset m_globalState;
};
