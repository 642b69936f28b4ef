/*
 * Turns type names into new engine and framework objects. The constructor books the built-in
 * names, bookBuilder() keeps a builder under its name in m_builders, and build() looks the name up
 * there and asks the builder for an object. A name has to be booked before it can be built, apart
 * from the one that build() handles itself.
 */
#include "framework/mlObjectFactory.h"

#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/ParallaxNode.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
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
#include "framework/ScrollMenu.h"
#include "framework/SpriteExt.h"
#include "framework/Text.h"
#include "framework/mlMenuItem.h"

mlObjectFactory::mlObjectFactory() { bookFrameworkTypes(); }

// The framework's names in their fixed order.
void mlObjectFactory::bookFrameworkTypes() {
    book<engine::Node>("node");
    book<engine::Sprite>("sprite");
    // Both "bmlabel" and "text" book Text, so either name gives the same class.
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

// Takes over the caller's reference to the builder. owner must hold the builder before release()
// gives that reference up, or a builder with a single reference would be destroyed before it
// reached the map. A second booking under the same name replaces the first.
void mlObjectFactory::bookBuilder(const std::string& name, IObject* builder) {
    IntrusivePtr<IObject> owner(builder);
    builder->release();
    m_builders[name] = owner;
}

IntrusivePtr<engine::Ref> mlObjectFactory::build(const std::string& name) {
    // A progress timer always gets a sprite of its own, whatever is booked under the name.
    if (name == "progresstimer") return engine::ProgressTimer::create(engine::Sprite::create()).get();
    auto it = m_builders.find(name);
    // An unbooked name is logged and gives null, so callers have to check the result.
    if (it == m_builders.end()) {
        engine::log("mlObjectFactory say: type [%s] not registred", name.c_str());
        return nullptr;
    }
    return it->second->build();
}
