/*
 * Shows a tappable notice whose taps are held back while it moves. Appearance disables the menu
 * and starts updates, and update enables it once no action is running. A tap then reaches showInfo
 * through the "showinfo" callback.
 */
#include "battle_ui/UnitInfo.h"

#include "battle_ui/BattleSceneLink.h"
#include "engine/scene/Layer.h"
#include "framework/loader/DataPath.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/SmartScene.h"

bool UnitInfo::init(const std::string& name) {
    // Checked before the name becomes part of a file path.
    if (!isPlainDataName(name)) return false;
    if (!Menu::init() || !NodeExt::init()) return false;
    m_infoPath = "ini/unitinfo/" + name + ".xml";
    load("ini/unitinfo/unitinfoicon.xml");
    return true;
}

void UnitInfo::appearance() {
    setEnabled(false);
    runEvent("appearance");
    scheduleUpdate();
}

void UnitInfo::update(float /*dt*/) {
    if (getNumberOfRunningActions() != 0) return;
    setEnabled(true);
    // Waiting is over, so polling stops until appearance schedules it again.
    unscheduleUpdate();
}

void UnitInfo::disappearance() { runEvent("disappearance"); }

NodeCallback UnitInfo::get_callback_by_description(const std::string& description) {
    if (description == "showinfo") return [this](engine::Ref*) { showInfo(); };
    return NodeExt::get_callback_by_description(description);
}

void UnitInfo::showInfo() {
    // The notice may leave the tree below; it stays alive until this call is over.
    IntrusivePtr<UnitInfo> self(this);
    auto* scene = dynamic_cast<SmartScene*>(getScene());
    IntrusivePtr<engine::Layer> window = xmlLoader::load_node<engine::Layer>(m_infoPath);
    if (scene && window) scene->pushLayer(window.get(), true, false);
    disappearance();
    // Comes last because the battle may now rearrange the other notices and fill the row this one
    // held.
    if (BattleSceneLink* battle = BattleSceneLink::current()) battle->moveUnitInfoIcons(this);
}
