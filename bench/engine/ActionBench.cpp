// Action manager throughput: one scheduler step with 10,000 running interval actions.
#include <benchmark/benchmark.h>

#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/actions/ActionRotate.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A running scene of `nodes` children, each running `perNode` endless moves and turns.
IntrusivePtr<Scene> buildMovingScene(int nodes, int perNode) {
    Director& director = Director::getInstance();
    director.reset();
    IntrusivePtr<Scene> scene = Scene::create();
    director.runWithScene(scene);
    director.tick(0);
    for (int i = 0; i < nodes; ++i) {
        IntrusivePtr<Node> node = Node::create();
        scene->addChild(node);
        for (int a = 0; a < perNode; ++a) {
            if (a % 2 == 0) node->runAction(RepeatForever::create(MoveBy::create(1, Vec2(10, 5))));
            else node->runAction(RepeatForever::create(RotateBy::create(2, 90)));
        }
    }
    director.tick(0);  // starts every action
    return scene;
}

void BM_ActionStep10k(benchmark::State& state) {
    const int nodes = int(state.range(0));
    IntrusivePtr<Scene> scene = buildMovingScene(nodes, 10000 / nodes);
    for (auto _ : state) Director::getInstance().tick(1.f / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
    Director::getInstance().reset();
}
// 10,000 nodes with one action each, and 1,000 nodes with ten each.
BENCHMARK(BM_ActionStep10k)->Arg(10000)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
