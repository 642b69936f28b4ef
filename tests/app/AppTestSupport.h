// A fresh resource root and writable folder per test, with the engine, singletons, macros and log reset around it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/GlobalStateReset.h"

namespace app_test {

namespace fs = std::filesystem;

class AppTest : public ::testing::Test {
protected:
    // A derived fixture calls this first and may then point the resource roots elsewhere; the
    // writable path stays in this test's own folder.
    void SetUp() override {
        // The process id and test name keep concurrent runs apart: test "Opens" in process 412
        // gets "brakmoor_app_412_Opens".
        m_dir = fs::temp_directory_path() / ("brakmoor_app_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an aborted run could otherwise bring its old
        // saves into this test.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "save");
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoots({m_dir.string()});
        files.setWritablePath((m_dir / "save").string());
        // Two languages, so that a switch has somewhere to go.
        writeFile("lang/languages.xml",
                  "<languages><row><key>id</key><text>en</text><text>ru</text></row>"
                  "<row><key>Brakmoor</key><text>Brakmoor</text><text>Brakmur</text></row></languages>");
        engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The name is relative to the test's folder. Missing parent folders are created, and an
    // existing file is replaced.
    void writeFile(const std::string& name, const std::string& text) const {
        fs::create_directories((m_dir / name).parent_path());
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }
    // Matches a part within a single line, never across two.
    bool logged(const std::string& part) const {
        for (const std::string& line : m_log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path m_dir;
    std::vector<std::string> m_log;
    // Declared last, so it is destroyed before m_log, which the log sink reaches through this
    // fixture.
    GlobalStateReset m_globalState;
};

}  // namespace app_test
