// A fresh writable directory (and resource root) per test, with the singletons and log captured.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/GlobalStateReset.h"

namespace storage_test {

namespace fs = std::filesystem;

// A fixture that gives each test its own directory, named from the process id and the test's name,
// so parallel runs do not share files. SetUp makes it both the only resource root and the writable
// path, so what the tested code saves is also what it finds when it loads.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("brakmoor_storage_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a directory of the same name, so its files go before
        // the test starts.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoots({m_dir.string()});
        files.setWritablePath(m_dir.string());
        // The sink holds `this`, so it must be taken out before m_log is destroyed. TearDown
        // leaves that to m_globalState.
        engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    void writeFile(const std::string& name, const std::string& bytes) const {
        // A name may hold a subdirectory, and ofstream does not create missing directories.
        fs::create_directories((m_dir / name).parent_path());
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string readFile(const std::string& name) const {
        std::ifstream file(path(name), std::ios::binary);
        // A missing file reads as an empty string, just like an empty file; exists() tells them
        // apart.
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& name) const { return fs::exists(m_dir / name); }
    // Names in the directory that start with `prefix`.
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            const std::string name = entry.path().filename().string();
            // With position 0, rfind can match only at the start, which makes this a prefix test.
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : m_log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    fs::path m_dir;
    std::vector<std::string> m_log;
    GlobalStateReset m_globalState;
};

}  // namespace storage_test
