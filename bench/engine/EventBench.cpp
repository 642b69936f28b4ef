// Touch dispatch cost: one gesture (began, moved, ended) through 1,000 listeners on 1,000 nodes.
#include <benchmark/benchmark.h>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Times one finger's gesture sent through a scene full of touch listeners, with the kind of
// listener chosen at compile time. The setup rebuilds the scene on the shared director and hangs
// one listener on each node, so the timed loop only injects touches. The setup makes layers of a
// hundred nodes, so this count must stay a multiple of 100 to be met exactly.
constexpr int kListeners = 1000;

// Every listener claims without swallowing, so all of them hear every phase.
void addOneByOne(Node* node) {
    auto listener = EventListenerTouchOneByOne::create();
    // The gesture below uses id 1, so this is true and the listener goes on to get the move and
    // the end.
    listener->onTouchBegan = [](Touch* touch, Event*) { return touch->getID() >= 0; };
    listener->onTouchMoved = [](Touch* touch, Event*) { benchmark::DoNotOptimize(touch->getDelta()); };
    listener->onTouchEnded = [](Touch* touch, Event*) { benchmark::DoNotOptimize(touch->getLocation()); };
    Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

void addAllAtOnce(Node* node) {
    auto listener = EventListenerTouchAllAtOnce::create();
    auto handle = [](const std::vector<Touch*>& touches, Event*) { benchmark::DoNotOptimize(touches.size()); };
    // One handler serves the three phases, each field holding its own copy.
    listener->onTouchesBegan = listener->onTouchesMoved = listener->onTouchesEnded = handle;
    Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

template <void (*AddListener)(Node*)>
void BM_TouchGesture(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    IntrusivePtr<Scene> scene = Scene::create();
    director.runWithScene(scene);
    director.applyPendingScene();
    // Ten layers of a hundred nodes each, with a spread of local z-orders.
    for (int layerIndex = 0; layerIndex < kListeners / 100; ++layerIndex) {
        IntrusivePtr<Node> layer = Node::create();
        scene->addChild(layer, layerIndex % 3);
        for (int i = 0; i < 100; ++i) {
            IntrusivePtr<Node> node = Node::create();
            // Orders run from -3 to 3 and repeat: node 0 gets -3, node 6 gets 3, node 7 gets -3
            // again, so many siblings tie.
            layer->addChild(node, i % 7 - 3);
            AddListener(node);
        }
    }
    InputInjector input;
    for (auto _ : state) {
        input.touchBegan(1, {100, 100});
        input.touchMoved(1, {110, 105});
        // Ending the touch frees id 1 for the next pass.
        input.touchEnded(1);
    }
    // An item is one touch phase, not one listener call.
    state.SetItemsProcessed(state.iterations() * 3);
    director.reset();
}

}  // namespace

BENCHMARK(BM_TouchGesture<addOneByOne>)->Name("TouchGesture/OneByOne1000")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchGesture<addAllAtOnce>)->Name("TouchGesture/AllAtOnce1000")->Unit(benchmark::kMicrosecond);
