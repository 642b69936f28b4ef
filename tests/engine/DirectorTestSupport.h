// Shared set-up of the engine tests that drive the director: a fresh director around each
// test, and an empty scene to run nodes in.
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::test {

// Resets the director (its scene, scheduler, action manager and event dispatcher) before and
// after each test, so no test sees another's nodes, timers or listeners.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance().reset(); }
    void TearDown() override { Director::getInstance().reset(); }
};

// A new empty scene made the director's running scene, so the nodes added to it run.
inline IntrusivePtr<Scene> runEmptyScene() {
    IntrusivePtr<Scene> scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    Director::getInstance().applyPendingScene();
    return scene;
}

}  // namespace engine::test
