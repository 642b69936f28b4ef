// Tree walks: the per-frame visit of a large node tree, headless.
#include <benchmark/benchmark.h>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A scene with `count` nodes: 100 groups of children under the root, each node moving.
IntrusivePtr<Scene> buildTree(int count) {
    IntrusivePtr<Scene> scene = Scene::create();
    const int groups = 100;
    for (int g = 0; g < groups; ++g) {
        IntrusivePtr<Node> group = Node::create();
        scene->addChild(group, g % 7);
        for (int i = 0; i < count / groups - 1; ++i) {
            IntrusivePtr<Node> node = Node::create();
            node->setPosition(float(i), float(g));
            node->setContentSize(Size(32, 32));
            node->setAnchorPoint(Vec2(0.5f, 0.5f));
            group->addChild(node, i % 5);
        }
    }
    return scene;
}

void BM_VisitTree10k(benchmark::State& state) {
    Director::getInstance().reset();
    IntrusivePtr<Scene> scene = buildTree(10000);
    NodeList& groups = scene->getChildren();
    float t = 0;
    for (auto _ : state) {
        // Every node moves each frame, as walking creeps do, so every transform is recomputed.
        t += 1;
        for (Node* group : groups)
            for (Node* node : group->getChildren()) node->setRotation(t);
        scene->visit(nullptr, AffineTransform::IDENTITY, 0);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_VisitTree10k)->Unit(benchmark::kMicrosecond);

}  // namespace
