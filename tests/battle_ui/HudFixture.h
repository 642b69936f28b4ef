// Shared set-up of the battle HUD and shot-effect tests: the fixture descriptions, pictures made in memory, a running scene, a captured log and a clean start for every service.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/GlobalStateReset.h"

class HudFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::path(testing::TempDir()) / "battle_ui_hud" /
                testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(m_dir);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths({std::string(BRAKMOOR_TEST_DATA) + "/hud/"});
        files.setWritablePath(m_dir.string());
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene.get());
        engine::Director::getInstance().applyPendingScene();
    }
    void TearDown() override {
        scene.reset();
        std::filesystem::remove_all(m_dir);
    }

    // A plain picture of that size, known to the image look-ups under `name`.
    static void addPicture(const std::string& name, int width, int height) {
        auto texture = make_intrusive<engine::Texture2D>();
        texture->initWithPixels(std::vector<uint8_t>(static_cast<size_t>(width * height * 4), 255), width, height, false);
        auto frame = engine::SpriteFrame::createWithTexture(texture.get());
        engine::SpriteFrameCache::getInstance().addSpriteFrame(frame.get(), name);
    }
    // Advances the director by `seconds` in steps of `step`.
    static void run(float seconds, float step = 1.f / 60) {
        for (float t = 0; t < seconds - step / 2; t += step) engine::Director::getInstance().tick(step);
    }
    bool logged(const std::string& piece) const {
        for (const std::string& line : logLines) {
            if (line.find(piece) != std::string::npos) return true;
        }
        return false;
    }

    IntrusivePtr<engine::Scene> scene;
    std::vector<std::string> logLines;

private:
    std::filesystem::path m_dir;
    GlobalStateReset m_globalState;
};
