// A fresh writable folder (the save) and resource root per test, the recording bridge installed,
// a clock the test moves, and the log captured.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/core/PlatformBridge.h"
#include "framework/values/ParamCollection.h"
#include "services/ServicePlugin.h"
#include "services/mlStatistic.h"
#include "tests/support/GlobalStateReset.h"
#include "tests/support/RecordingPlatformBridge.h"

namespace services_test {

namespace fs = std::filesystem;

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("brakmoor_services_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoots({m_dir.string()});
        files.setWritablePath(m_dir.string());
        writeFile("ini/platform.xml", "<platform><ads_game_id value='game-7'/></platform>");
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
        setPlatformBridge(&bridge);
        MainThreadQueue::shared().clear();
    }
    void TearDown() override {
        setPlatformBridge(nullptr);
        MainThreadQueue::shared().clear();
        fs::remove_all(m_dir);
    }

    void writeFile(const std::string& name, const std::string& bytes) const {
        fs::create_directories((m_dir / name).parent_path());
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
    }

    // The plugin as launch leaves it: analytics registered, on the test's clock.
    ServicePlugin& plugin() {
        ServicePlugin& plugin = ServicePlugin::shared();
        if (!m_pluginReady) {
            plugin.use(ServicePlugin::kTypeAnalytics, ServicePlugin::kServiceAnalytics);
            plugin.setClock([this] { return now; });
            m_pluginReady = true;
        }
        return plugin;
    }
    // A new plugin and accumulator, nothing sent yet, for the next case of a table.
    void freshPlugin() {
        ServicePlugin::reset();
        mlStatistic::reset();
        bridge.events.clear();
        bridge.videosShown = 0;
        m_pluginReady = false;
    }
    // What the shell would say, from its own thread, arriving at the next drain with deadlines checked.
    void loop() {
        MainThreadQueue::shared().drain();
        plugin().checkDeadlines();
    }
    void wait(double seconds) {
        now += seconds;
        loop();
    }

    // The events the bridge received, parsed; those named `name` only when given.
    std::vector<ParamCollection> events(const std::string& name = "") const {
        std::vector<ParamCollection> found;
        for (const std::string& text : bridge.events) {
            ParamCollection event(text);
            if (name.empty() || event.get("event") == name) found.push_back(event);
        }
        return found;
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    RecordingPlatformBridge bridge;
    std::vector<std::string> log;
    double now = 1000;
    fs::path m_dir;

private:
    bool m_pluginReady = false;
    GlobalStateReset m_globalState;
};

}  // namespace services_test
