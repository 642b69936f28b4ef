/*
 * Loads the inventory layout, finds its parts and passes events between them. Selections from the
 * tower and gear lists reach the details, the button states and m_infoPath, which showInfo()
 * opens; pulls and throws of gear go on to the details. The upgrade and sell buttons call back
 * into the gear list. init() has to find the parts before connecting them, and connect them before
 * the first selections are made.
 */
#include "gear/InventoryLayer.h"

#include <vector>

#include "battle/BattleNotices.h"
#include "battle/mlTowersInfo.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionSequence.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodePath.h"
#include "framework/nodes/SmartScene.h"
#include "framework/values/ValueConversions.h"
#include "framework/widgets/mlMenuItem.h"
#include "gear/GearsBase.h"
#include "gear/InventoryDialogs.h"
#include "gear/InventoryGear.h"
#include "gear/InventoryGearList.h"
#include "gear/UnitDetails.h"
#include "gear/UnitMenu.h"
#include "services/StatisticEvents.h"

namespace {

// The node at the path when it is of the wanted kind; otherwise the path joins `missing`.
template <class T>
T* part(engine::Node* root, const std::string& path, std::string& missing) {
    // A missing node and one of another kind both end as null here, so the caller has one case to
    // handle.
    T* found = dynamic_cast<T*>(getNodeByPath(root, path));
    if (!found) missing += (missing.empty() ? "" : ", ") + path;
    return found;
}

}  // namespace

// Removes the callback that captures this layer from the shared inventory, which would otherwise
// call into a destroyed screen.
InventoryLayer::~InventoryLayer() { InventoryGear::shared().observer.remove(key()); }

bool InventoryLayer::init() {
    if (!LayerExt::init()) return false;
    // Made before the layout loads, as the "showdialogs" property is dropped when there are no
    // dialogs to take it.
    m_dialogs = std::make_shared<InventoryDialogs>();
    NodeExt::load(kPath);
    if (!findParts()) return false;
    std::vector<std::string> towers;
    mlTowersInfo::shared().fetch(towers);
    for (const std::string& tower : towers) m_unitList->addUnit(tower);
    // Connected before the gear list is filled, because its first rebuild already announces a
    // selection, which sets the buttons and costs.
    connect();
    // The details get their dialogs first, since filling the gear list calls them through the
    // selection.
    m_details->onLoadFinished(m_dialogs);
    m_gearList->onLoadFinished(m_dialogs);
    InventoryGear::shared().observer.add(key(), [this] { refreshCounter(); });
    refreshCounter();
    statistic::inventory_first_visit();
    // Comes after the gear selection, so m_infoPath ends on the first tower's page rather than on
    // a gear page.
    if (!towers.empty()) m_unitList->select(towers.front());
    runAction(engine::Sequence::create(engine::DelayTime::create(kOpenedEventDelay).get(), engine::CallFunc::create([] {
                                           BattleNotices::shared().tutorialEvent("inventory_didopened");
                                       }).get())
                  .get());
    return true;
}

bool InventoryLayer::findParts() {
    // Gathers the missing paths over all lookups, so one log line names them together, as in
    // "gearlist, unitlist".
    std::string missing;
    m_gearList = part<InventoryGearList>(this, "gearlist", missing);
    m_unitList = part<UnitMenu>(this, "unitlist", missing);
    m_details = part<UnitDetails>(this, "unitdetails", missing);
    m_sell = part<mlMenuItem>(this, "gearbuttonsmenu/sell", missing);
    m_upgrade = part<mlMenuItem>(this, "gearbuttonsmenu/upgrade", missing);
    m_sellCost = part<engine::Label>(this, "gearbuttonsmenu/sell/cost", missing);
    m_upgradeCost = part<engine::Label>(this, "gearbuttonsmenu/upgrade/cost", missing);
    m_counter = part<engine::Label>(this, "inventorycounter/value", missing);
    if (missing.empty()) return true;
    engine::log("InventoryLayer: %s lacks %s (or they are of the wrong kinds); the inventory does not open", kPath,
                missing.c_str());
    return false;
}

// Listeners are keyed by the layer's address. A selection updates the layer's buttons before the
// details react, and a thrown item goes straight to the details with its world point.
void InventoryLayer::connect() {
    m_unitList->observerSelected.add(key(), [this](const std::string& tower) {
        m_details->onSelectUnit(tower);
        onSelectUnit(tower);
    });
    m_gearList->observerSelected.add(key(), [this](IntrusivePtr<GearItem> item, int count) {
        onSelectGear(item, count);
        m_details->onSelectGear(item);
    });
    m_gearList->observerPulled.add(key(), [this](IntrusivePtr<GearItem> item) {
        onPullGear(item);
        m_details->onSelectGear(item);
    });
    m_gearList->observerThrown.add(key(), [this](const engine::Vec2& point, IntrusivePtr<GearItem> item) {
        m_details->onThrowGear(point, item);
    });
}

bool InventoryLayer::setProperty(const std::string& name, const std::string& value) {
    if (name == "dispatchkey") {
        setDispatchKeyBack(strToBool(value));
        return true;
    }
    if (name == "showdialogs") {
        if (m_dialogs) m_dialogs->setShowDialogs(strToBool(value));
        return true;
    }
    return LayerExt::setProperty(name, value);
}

NodeCallback InventoryLayer::get_callback_by_description(const std::string& description) {
    // The lambdas read m_gearList when tapped, not when made, so they may be created before
    // findParts() has set it.
    if (description == "upgrade") return [this](engine::Ref*) { m_gearList->upgradeSelected(); };
    if (description == "sell") return [this](engine::Ref*) { m_gearList->sellSelected(); };
    if (description == "unitinfo") return [this](engine::Ref*) { showInfo(); };
    return LayerExt::get_callback_by_description(description);
}

void InventoryLayer::disappearance(bool) {
    // A second call would pop the scene beneath as well, so the first one sets the flag and later
    // ones do nothing.
    if (m_leaving) return;
    m_leaving = true;
    engine::Director::getInstance().popScene();
}

void InventoryLayer::onSelectUnit(const std::string& tower) {
    // A tower named "archer" gives "ini/unitinfo/archer.xml"; a later gear selection replaces the
    // path.
    m_infoPath = "ini/unitinfo/" + tower + ".xml";
    showInfoButton(true);
    BattleNotices::shared().tutorialEvent("inventory_unitselected");
}

// A null item disables both buttons, shows both costs as "@0" and hides the information button.
void InventoryLayer::onSelectGear(const IntrusivePtr<GearItem>& item, int count) {
    const GearsBase& base = GearsBase::shared();
    m_sell->setEnabled(item != nullptr);
    // A single item keeps the button enabled on purpose of the flow: the tap reaches
    // upgradeSelected(), which answers with the failure note. At the top level the button is off.
    m_upgrade->setEnabled(item && count >= 1 && item->getLevel() < static_cast<int>(base.maxLevel()));
    m_sellCost->setString("@" + toStr(item ? base.costSell(item->getLevel()) : 0));
    m_upgradeCost->setString("@" + toStr(item ? base.costUpgrade(item->getLevel()) : 0));
    m_details->showGearInfo(item);
    // With no item the old path stays, but the button that would open it is hidden below.
    if (item) m_infoPath = "ini/unitinfo/levelaward_" + item->getName() + ".xml";
    showInfoButton(item != nullptr);
    BattleNotices::shared().tutorialEvent("inventory_gearselected");
}

// Changes the shown gear text alone; the buttons, costs and m_infoPath still belong to the
// selected icon.
void InventoryLayer::onPullGear(const IntrusivePtr<GearItem>& item) { m_details->showGearInfo(item); }

void InventoryLayer::showInfoButton(bool shown) {
    if (engine::Node* info = getNodeByPath(m_details, "menu/info")) info->setVisible(shown);
}

void InventoryLayer::showInfo() {
    auto* scene = dynamic_cast<SmartScene*>(getScene());
    // Pages need the modal stack of a SmartScene, and the path is empty until a tower or gear has
    // been selected.
    if (!scene || m_infoPath.empty()) return;
    IntrusivePtr<engine::Layer> page = xmlLoader::load_node<engine::Layer>(m_infoPath);
    if (!page) {
        engine::log("InventoryLayer: the information page [%s] builds no layer", m_infoPath.c_str());
        return;
    }
    scene->pushLayer(page.get(), true, false);
}

void InventoryLayer::refreshCounter() {
    const InventoryGear& inventory = InventoryGear::shared();
    // Shows used places over capacity, so 7 of 20 reads "7/20".
    m_counter->setString(toStr(inventory.reservedSpace()) + "/" + toStr(inventory.capacity()));
}
