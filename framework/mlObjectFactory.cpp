#include "framework/mlObjectFactory.h"

#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "framework/LayerExt.h"
#include "framework/NodeExt_.h"
#include "framework/Text.h"

mlObjectFactory::mlObjectFactory() { bookFrameworkTypes(); }

// The framework's names in their fixed order. Names whose classes are not part of the engine
// layer or the framework yet ("sprite", "menu", "scrollmenu", "menuitem", "menuext",
// "spriteext", "panel", "particle", "paralax", "progresstimer", "ui_*" and the event classes)
// join here when those classes arrive.
void mlObjectFactory::bookFrameworkTypes() {
    book<engine::Node>("node");
    book<Text>("bmlabel");
    book<engine::Layer>("layer");
    book<LayerExt>("layerext");
    book<NodeExt_>("nodeext");
    book<Text>("text");
}

void mlObjectFactory::bookBuilder(const std::string& name, IObject* builder) {
    IntrusivePtr<IObject> owner(builder);
    builder->release();
    m_builders[name] = owner;
}

IntrusivePtr<engine::Ref> mlObjectFactory::build(const std::string& name) {
    auto it = m_builders.find(name);
    if (it == m_builders.end()) {
        engine::log("mlObjectFactory say: type [%s] not registred", name.c_str());
        return nullptr;
    }
    return it->second->build();
}
