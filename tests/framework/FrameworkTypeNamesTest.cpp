/*
 * Asks the object factory for objects by type name and checks the run-time class of what comes
 * back. A table pairs a name with a predicate made by one of two templates, both resting on
 * dynamic_cast, so a build that succeeds with the wrong class still fails the test. A second test
 * looks at what the built progress timers hold inside. The director and the factory are shared by
 * the whole process, so the fixture resets them around the tests to keep one test's state out of
 * the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/ParallaxNode.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/ProgressTimer.h"
#include "engine/UIButton.h"
#include "engine/UIImageView.h"
#include "engine/UIScrollView.h"
#include "framework/EventAction.h"
#include "framework/EventCreateNode.h"
#include "framework/EventPlaySound.h"
#include "framework/EventScene.h"
#include "framework/EventSetProperty.h"
#include "framework/EventStatisticAccumulate.h"
#include "framework/LayerExt.h"
#include "framework/MenuExt.h"
#include "framework/NodeExt_.h"
#include "framework/Panel.h"
#include "framework/SpriteExt.h"
#include "framework/Text.h"
#include "framework/mlObjectFactory.h"

namespace {

struct TypeCase {
    const char* name;
    std::function<bool(engine::Ref*)> isExpected;
};

// Also accepts classes derived from T, and answers false for null because dynamic_cast of a null
// pointer gives null.
template <class T>
std::function<bool(engine::Ref*)> is() {
    return [](engine::Ref* object) { return dynamic_cast<T*>(object) != nullptr; };
}

// The most derived class must match, so that e.g. "sprite" is not a SpriteExt.
template <class T, class NotT>
std::function<bool(engine::Ref*)> isNot() {
    return [](engine::Ref* object) { return dynamic_cast<T*>(object) && !dynamic_cast<NotT*>(object); };
}

class FrameworkTypeNames : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance().reset(); }
    void TearDown() override {
        // The factory is reset too, since a test may book a name in it and a later test would
        // otherwise build from that booking.
        mlObjectFactory::reset();
        engine::Director::getInstance().reset();
    }
};

TEST_F(FrameworkTypeNames, EveryFrameworkNameBuildsItsClass) {
    const TypeCase cases[] = {
        {"node", isNot<engine::Node, NodeExt>()},
        {"sprite", isNot<engine::Sprite, NodeExt>()},
        {"bmlabel", is<Text>()},
        {"menu", isNot<engine::Menu, NodeExt>()},
        {"layer", isNot<engine::Layer, NodeExt>()},
        {"layerext", is<LayerExt>()},
        {"nodeext", is<NodeExt_>()},
        {"menuext", is<MenuExt>()},
        {"spriteext", is<SpriteExt>()},
        {"panel", is<Panel>()},
        {"text", is<Text>()},
        {"particle", is<engine::ParticleSystemQuad>()},
        {"paralax", is<engine::ParallaxNode>()},
        {"progresstimer", is<engine::ProgressTimer>()},
        {"ui_image", is<engine::ui::ImageView>()},
        {"ui_scroll", is<engine::ui::ScrollView>()},
        {"ui_button", is<engine::ui::Button>()},
        {"action", isNot<EventAction, EventRunAction>()},
        {"runaction", is<EventRunAction>()},
        {"stopaction", is<EventStopAction>()},
        {"stopallaction", is<EventStopAllAction>()},
        {"setproperty", is<EventSetProperty>()},
        {"playsound", is<EventPlaySound>()},
        {"scenestack", is<EventScene>()},
        {"createnode", is<EventCreateNode>()},
        {"statistic_accumulate", is<EventStatisticAccumulate>()},
    };
    for (const TypeCase& c : cases) {
        // Puts the type name into failure messages, as the assertions below are shared by the
        // whole table.
        SCOPED_TRACE(c.name);
        IntrusivePtr<engine::Ref> object = mlObjectFactory::shared().build(c.name);
        // Stops here on null, because the reference count below is read through the pointer.
        ASSERT_TRUE(object);
        EXPECT_TRUE(c.isExpected(object.get()));
        // A count of 1 means the local pointer is the sole owner; a higher count would keep the
        // object alive after this iteration.
        EXPECT_EQ(object->getReferenceCount(), 1u);
    }
}

TEST_F(FrameworkTypeNames, ProgressTimerAlwaysGetsAnEmptySpriteOfItsOwn) {
    // The name is first booked for a plain Node, and the typed builds below must still give
    // progress timers.
    mlObjectFactory::shared().book<engine::Node>("progresstimer");
    auto first = mlObjectFactory::shared().build<engine::ProgressTimer>("progresstimer");
    auto second = mlObjectFactory::shared().build<engine::ProgressTimer>("progresstimer");
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->getSprite());
    // Two timers sharing one sprite would show each other's picture changes.
    EXPECT_NE(first->getSprite(), second->getSprite());
    EXPECT_EQ(first->getSprite()->getTexture(), nullptr);
}

}  // namespace
