/*
 * Creates framework objects from a type name. A new factory books the framework's names at once;
 * bookBuilder adds a name or replaces its builder. build() looks the name up and has the builder
 * make the object, while builderOf() hands out the builder itself. Both treat "progresstimer"
 * apart, before the map is searched.
 */
#include "framework/loader/mlObjectFactory.h"

#include "engine/core/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/sprites/ParticleSystemQuad.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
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
#include "framework/nodes/LayerExt.h"
#include "framework/nodes/MenuExt.h"
#include "framework/nodes/NodeExt_.h"
#include "framework/nodes/SpriteExt.h"
#include "framework/widgets/Panel.h"
#include "framework/widgets/ScrollMenu.h"
#include "framework/widgets/Text.h"
#include "framework/widgets/mlMenuItem.h"

namespace {
const std::string kProgressTimer = "progresstimer";

// One count for the whole program, not one per factory. It only grows, and replacing a builder
// counts too, so a caller that kept an earlier generation() can tell that its builders may be out
// of date.
uint64_t& registrations() {
    static uint64_t count = 0;
    return count;
}
}  // namespace

mlObjectFactory::mlObjectFactory() { bookFrameworkTypes(); }

uint64_t mlObjectFactory::generation() { return registrations(); }

// The framework's names in their fixed order.
void mlObjectFactory::bookFrameworkTypes() {
    book<engine::Node>("node");
    book<engine::Sprite>("sprite");
    book<Text>("bmlabel");
    book<engine::Menu>("menu");
    book<ScrollMenu>("scrollmenu");
    book<mlMenuItem>("menuitem");
    book<engine::Layer>("layer");
    book<LayerExt>("layerext");
    book<NodeExt_>("nodeext");
    book<MenuExt>("menuext");
    book<SpriteExt>("spriteext");
    book<Panel>("panel");
    book<Text>("text");
    book<engine::ParticleSystemQuad>("particle");
    book<engine::ParallaxNode>("paralax");
    book_pointer<engine::ProgressTimer>("progresstimer");
    book<engine::ui::ImageView>("ui_image");
    book<engine::ui::ScrollView>("ui_scroll");
    book<engine::ui::Button>("ui_button");
    // The event types share one map with the nodes above, so build() returns the general
    // engine::Ref and not a node.
    book<EventAction>("action");
    book<EventRunAction>("runaction");
    book<EventStopAction>("stopaction");
    book<EventStopAllAction>("stopallaction");
    book<EventSetProperty>("setproperty");
    book<EventPlaySound>("playsound");
    book<EventScene>("scenestack");
    book<EventCreateNode>("createnode");
    book<EventStatisticAccumulate>("statistic_accumulate");
}

void mlObjectFactory::bookBuilder(const std::string& name, IObject* builder) {
    // Takes over the caller's reference, so the caller must not release the builder again. The
    // owner has to hold it before release() is called; the other way round the builder could be
    // destroyed before it reaches the map.
    IntrusivePtr<IObject> owner(builder);
    builder->release();
    m_builders[name] = owner;
    ++registrations();
}

IntrusivePtr<mlObjectFactory::IObject> mlObjectFactory::builderOf(const std::string& name) const {
    // A booked builder used directly would bypass the sprite that build() gives each timer, so
    // this name yields null. Null therefore does not prove that a type is unknown, and an unknown
    // name is not logged here as it is in build().
    if (name == kProgressTimer) return nullptr;
    auto it = m_builders.find(name);
    return it != m_builders.end() ? it->second : nullptr;
}

IntrusivePtr<engine::Ref> mlObjectFactory::build(const std::string& name) {
    // A progress timer always gets a sprite of its own, whatever is booked under the name.
    if (name == kProgressTimer) return engine::ProgressTimer::create(engine::Sprite::create()).get();
    auto it = m_builders.find(name);
    if (it == m_builders.end()) {
        engine::log("mlObjectFactory say: type [%s] not registred", name.c_str());
        return nullptr;
    }
    return it->second->build();
}
