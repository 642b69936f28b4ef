// The engine's small demo: builds a scene, runs a few frames headless and prints the tree.
#include <cstdio>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"

int main() {
    using namespace engine;
    Director& director = Director::getInstance();
    IntrusivePtr<Scene> scene = Scene::create();
    IntrusivePtr<Layer> layer = Layer::create();
    layer->setName("demo");
    scene->addChild(layer);
    for (int i = 0; i < 3; ++i) {
        IntrusivePtr<Node> node = Node::create();
        node->setName("node" + std::to_string(i));
        node->setPosition(100.f * float(i), 50);
        layer->addChild(node, i);
    }
    director.runWithScene(scene);
    for (int frame = 0; frame < 60; ++frame) director.tick(1.f / 60);
    std::printf("%s", scene->describeTree().c_str());
    engine::log("engine demo ran 60 frames");
    return 0;
}
