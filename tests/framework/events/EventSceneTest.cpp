/*
 * Executes scenestack events and compares the director's running scene and stack size with what
 * push, replace and pop should leave. Scenes come from the replaceable GetScene function, which
 * the fixture sets to build a scene for the name map and nothing for other names. The setup runs a
 * first scene, so each test starts with a stack of one.
 */
#include "tests/framework/EventTestSupport.h"

#include "engine/scene/Scene.h"
#include "framework/events/EventScene.h"

namespace {

class EventSceneTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        EventScene::GetScene = [this](const std::string& name) -> IntrusivePtr<engine::Scene> {
            if (name != "map") return nullptr;
            built = engine::Scene::create();
            // The scene is also kept in built, so a test can compare it with the running one.
            return built;
        };
        first = engine::Scene::create();
        director().runWithScene(first);
        director().tick(0);
    }
    void TearDown() override {
        // The function holds a pointer to this fixture and must not outlive it.
        EventScene::GetScene = nullptr;
        EventTest::TearDown();
    }
    engine::Director& director() { return engine::Director::getInstance(); }
    void execute(const std::string& attributes) {
        eventFromText("<scenestack " + attributes + "/>")->execute(context);
        // A tick of zero length lets the director take up a scene change before the checks.
        director().tick(0);
    }

    IntrusivePtr<engine::Scene> first, built;
    IntrusivePtr<NodeExt_> context = NodeExt_::create();
};

TEST_F(EventSceneTest, PushReplaceAndPopChangeTheSceneStack) {
    execute(R"(action="push" scene="map")");
    EXPECT_EQ(director().getRunningScene(), built.get());
    EXPECT_EQ(director().getSceneStackSize(), 2u);
    execute(R"(action="pop")");
    EXPECT_EQ(director().getRunningScene(), first.get());
    // Push and pop have brought the stack back to one scene; replace swaps that scene, so the size
    // stays 1.
    execute(R"(action="replace" scene="map")");
    EXPECT_EQ(director().getRunningScene(), built.get());
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(EventSceneTest, UnknownActionsAndScenesThatAreNotBuiltChangeNothing) {
    for (const char* attributes : {R"(action="swap" scene="map")", R"(action="push" scene="nowhere")",
                                   R"(action="replace" scene="nowhere")"}) {
        SCOPED_TRACE(attributes);
        execute(attributes);
        EXPECT_EQ(director().getRunningScene(), first.get());
        EXPECT_EQ(director().getSceneStackSize(), 1u);
    }
    EXPECT_TRUE(logged("EventScene: no scene built for [nowhere]"));
}

TEST_F(EventSceneTest, WithoutASceneBuilderPushDoesNothing) {
    EventScene::GetScene = nullptr;
    execute(R"(action="push" scene="map")");
    EXPECT_EQ(director().getRunningScene(), first.get());
}

}  // namespace
