/*
 * Checks that the type names used in documents lead the object factory to the right classes. Each
 * name in a table is built through the shared factory as a plain Ref, and a predicate stored
 * beside it tests the class of the result with dynamic_cast. A second test looks at the progress
 * timer, which needs a sprite of its own to work with.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/ParallaxNode.h"
#include "engine/sprites/ParticleSystemQuad.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImageView.h"
#include "engine/ui/UIScrollView.h"
#include "framework/events/EventAction.h"
#include "framework/events/EventCreateNode.h"
#include "framework/events/EventPlaySound.h"
#include "framework/events/EventScene.h"
#include "framework/events/EventSetProperty.h"
#include "framework/events/EventStatisticAccumulate.h"
#include "framework/loader/mlObjectFactory.h"
#include "framework/nodes/LayerExt.h"
#include "framework/nodes/MenuExt.h"
#include "framework/nodes/NodeExt_.h"
#include "framework/nodes/SpriteExt.h"
#include "framework/widgets/Panel.h"
#include "framework/widgets/Text.h"
#include "tests/support/GlobalStateReset.h"

namespace {

struct TypeCase {
    const char* name;
    std::function<bool(engine::Ref*)> isExpected;
};

// Accepts subclasses of T as well; where a subclass would be a wrong answer, the table uses isNot.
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
    GlobalStateReset globalState;
};

TEST_F(FrameworkTypeNames, EveryFrameworkNameBuildsItsClass) {
    // Rows with isNot pair a base class with the extension it must not be: "action" has to give an
    // EventAction that is not an EventRunAction, while "runaction" has to give the latter. Both
    // "bmlabel" and "text" lead to Text.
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
        SCOPED_TRACE(c.name);
        IntrusivePtr<engine::Ref> object = mlObjectFactory::shared().build(c.name);
        // Stops the test at the first name that cannot be built, because the checks below
        // dereference the object.
        ASSERT_TRUE(object);
        EXPECT_TRUE(c.isExpected(object.get()));
        // The local pointer must be the sole owner; a higher count would mean a reference taken
        // during creation was never given back, and the object would leak.
        EXPECT_EQ(object->getReferenceCount(), 1u);
    }
}

TEST_F(FrameworkTypeNames, ProgressTimerAlwaysGetsAnEmptySpriteOfItsOwn) {
    // Books another class under the same name first. The typed builds below must still return
    // progress timers, so this booking may not displace the existing one.
    mlObjectFactory::shared().book<engine::Node>("progresstimer");
    auto first = mlObjectFactory::shared().build<engine::ProgressTimer>("progresstimer");
    auto second = mlObjectFactory::shared().build<engine::ProgressTimer>("progresstimer");
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->getSprite());
    // With a shared sprite, an image set on one timer would show up in the other.
    EXPECT_NE(first->getSprite(), second->getSprite());
    EXPECT_EQ(first->getSprite()->getTexture(), nullptr);
}

}  // namespace
