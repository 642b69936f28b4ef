// Shared set-up of the menu and scene-stack tests: a running scene, pictures written as PNG files, frame steps.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/input/InputInjector.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GlobalStateReset.h"

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        run(scene.get());
    }
    void TearDown() override {
        for (const std::string& path : m_writtenFiles) std::remove(path.c_str());
        scene = nullptr;
    }

    static void run(engine::Scene* next) {
        engine::Director::getInstance().runWithScene(next);
        engine::Director::getInstance().applyPendingScene();
    }

    // Frames of `dt` seconds until `seconds` have passed.
    static void advance(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine::Director::getInstance().tick(dt);
    }

    // A path in the test's temporary folder, removed again when the test ends. The name carries
    // the process id, as test cases run side by side in processes of their own.
    std::string temporaryFile(const std::string& name, const std::string& extension) {
        m_writtenFiles.push_back(::testing::TempDir() + "brakmoor_menus_" + name + "_" + std::to_string(getpid()) +
                                 extension);
        engine::FileUtils::getInstance().addScratchPath(m_writtenFiles.back());
        return m_writtenFiles.back();
    }

    // A w x h opaque PNG in the test's temporary folder; its absolute path.
    std::string writePicture(const std::string& name, int w, int h) {
        const std::string path = temporaryFile(name, ".png");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        EXPECT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, 0xFFFFFFFFu);
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
        return path;
    }

    IntrusivePtr<engine::Scene> scene;
    engine::InputInjector input;

private:
    std::vector<std::string> m_writtenFiles;
    GlobalStateReset m_globalState;
};
