// A fresh resource root and writable folder per test, with the engine, singletons, macros and log reset around it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/EventScene.h"
#include "framework/Singlton.h"
#include "framework/xmlLoader.h"

namespace app_test {

namespace fs = std::filesystem;

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("brakmoor_app_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "save");
        resetAll();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoots({m_dir.string()});
        files.setWritablePath((m_dir / "save").string());
        // Two languages, so that a switch has somewhere to go.
        writeFile("lang/languages.xml",
                  "<languages><row><key>id</key><text>en</text><text>ru</text></row>"
                  "<row><key>Brakmoor</key><text>Brakmoor</text><text>Brakmur</text></row></languages>");
        engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override {
        resetAll();
        engine::setLogSink(nullptr);
        fs::remove_all(m_dir);
    }

    void writeFile(const std::string& name, const std::string& text) const {
        fs::create_directories((m_dir / name).parent_path());
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : m_log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path m_dir;
    std::vector<std::string> m_log;

    // The engine, every singleton, the macros and the document cache as at the start.
    static void resetAll() {
        engine::Director::getInstance().reset();
        resetAllSingletons();
        engine::FileUtils::getInstance().reset();
        xmlLoader::macros::clear();
        xmlLoader::clearDocumentCache();
        EventScene::GetScene = nullptr;
    }
};

}  // namespace app_test
