// Builds an action from arbitrary text and runs a copy of it for a few steps on a node of a running scene.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/loader/xmlLoader.h"

namespace {

engine::Scene& runningScene() {
    static IntrusivePtr<engine::Scene> scene = [] {
        auto created = engine::Scene::create();
        engine::Director::getInstance().runWithScene(created);
        engine::Director::getInstance().tick(0);
        return created;
    }();
    return *scene;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (fuzz::namesSystemFiles(text)) return 0;
    engine::Scene& scene = runningScene();
    IntrusivePtr<engine::Action> action = xmlLoader::load_action(text);
    if (!action) return 0;
    auto node = engine::Node::create();
    scene.addChild(node);
    node->runAction(action->clone());
    for (int i = 0; i < 4; ++i) engine::Director::getInstance().tick(0.25f);
    node->removeFromParent();
    return 0;
}
