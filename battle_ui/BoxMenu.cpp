/*
 * Runs the item box as a three-state machine driven by touches and button callbacks. The loaded
 * description fills m_items, and an item's name then links its button, its callback and its stock
 * in BattleAccounts. A pick moves the box to kWait; the next tap that no button takes goes out
 * through m_itemRequest, and the stock falls when itemWasCreated() is called, not at the tap.
 * State changes are pushed as events and then processed, and the picked name lasts until the box
 * enters kOpen again.
 */
#include "battle_ui/BoxMenu.h"

#include "battle/BattleAccounts.h"
#include "battle_ui/BattleMenuHost.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/SmartScene.h"
#include "framework/values/ValueConversions.h"
#include "framework/widgets/Text.h"

namespace {

const char* const kTempDisableKey = "boxmenu_tempdisable";
const char* const kItemShopPath = "ini/layers/itemshop.xml";

}  // namespace

bool BoxMenu::init(const std::string& path) {
    if (!engine::Menu::init()) return false;
    buildMachine();
    start(kClose);
    NodeExt::load(path);
    // The buttons exist only after the load, so this cannot come earlier. displayCountItems() then
    // switches the consumable ones in stock back on; it skips the others, which wait for
    // activate().
    deactivate();
    displayCountItems();
    return true;
}

void BoxMenu::buildMachine() {
    FiniteState::State& close = add_state(kClose, [this] { onClose(); });
    close.set_string_name("close");
    close.add_onDeactivateCallBack([this] { onLeaveClose(); });
    add_state(kOpen, [this] {
        runEvent("open2");
        // Entering kOpen is what forgets the pick. Putting an item back and opening the box again
        // both rely on it, since onClose() leaves the name as it was.
        m_selectedItemName.clear();
    }).set_string_name("open");
    add_state(kWait).set_string_name("wait");
    // Relies on EventId running without gaps from kEventOpen to kEventPutBack; an id outside that
    // range would not be registered here.
    for (int id = kEventOpen; id <= kEventPutBack; ++id) add_event(id);
    close.add_transition(kEventOpen, kOpen);
    state(kOpen).add_transition(kEventClose, kClose);
    state(kOpen).add_transition(kEventPick, kWait);
    state(kWait).add_transition(kEventClose, kClose);
    state(kWait).add_transition(kEventPutBack, kOpen);
}

void BoxMenu::onClose() {
    // Must come before the pointer is dropped, or the button would keep its highlight.
    unselectButton();
    m_selectedButton = nullptr;
    runEvent("close");
    dispatchTutorial("boxmenu_did_close");
    tempDisable();
}

void BoxMenu::onLeaveClose() {
    runEvent("open");
    dispatchTutorial("boxmenu_did_open");
}

void BoxMenu::tempDisable() {
    setEnabled(false);
    // Drops a timer left from an earlier close. If the box closes at 0 s and, after being
    // reopened, again at 0.3 s, the old timer would enable it at 0.5 s instead of 0.8 s.
    unschedule(kTempDisableKey);
    scheduleOnce([this](float) { setEnabled(true); }, kDisableAfterClose, kTempDisableKey);
}

void BoxMenu::pushAndProcess(int event) {
    push_event(event);
    process();
}

void BoxMenu::runOnClock(BattleClock& clock) {
    for (const auto& entry : m_items) {
        if (MenuItemCooldown* button = getButton(entry.first)) button->runOnClock(clock);
    }
}

void BoxMenu::openPanel() { pushAndProcess(kEventOpen); }

void BoxMenu::closePanel() { pushAndProcess(kEventClose); }

bool BoxMenu::dispatchTutorial(const std::string& name) {
    return BattleMenuHost::shared().dispatchTutorialEvent(name);
}

void BoxMenu::unselectButton() {
    if (m_selectedButton) m_selectedButton->unselect();
}

MenuItemCooldown* BoxMenu::getButton(const std::string& name) const {
    // Null when there is no such child or when it is another kind of node, so callers check the
    // result.
    return dynamic_cast<MenuItemCooldown*>(getChildByName(name));
}

bool BoxMenu::isItemActive(const std::string& name) {
    auto it = m_items.find(name);
    // A name that is not in the list counts as active, just like an item that is not consumable;
    // only consumable items depend on the stock.
    if (it == m_items.end() || !it->second.consumable) return true;
    return BattleAccounts::shared().bonusitem_count(name) > 0;
}

void BoxMenu::consume(const std::string& name) {
    auto it = m_items.find(name);
    if (it != m_items.end() && it->second.consumable) BattleAccounts::shared().bonusitem_sub(name, 1);
}

void BoxMenu::displayCountItems() {
    for (const auto& [name, item] : m_items) {
        if (!item.consumable) continue;
        if (auto* count = dynamic_cast<Text*>(getChildByPath(name + "/count")))
            count->setString(std::to_string(BattleAccounts::shared().bonusitem_count(name)));
        MenuItemCooldown* button = getButton(name);
        // Only a switched-off button is started, so refreshing the numbers does not restart a
        // cooldown already running on an enabled one.
        if (button && !button->isEnabled() && isItemActive(name)) {
            button->setEnabled(true);
            button->run();
        }
    }
}

void BoxMenu::activate() {
    for (const auto& entry : m_items) {
        MenuItemCooldown* button = getButton(entry.first);
        if (!button || !isItemActive(entry.first)) continue;
        if (button->stateId() == MenuItemCooldown::kDisabled) {
            button->run();
        } else {
            // Ready at the next processing, wherever it was in its cooldown.
            button->setEnabled(true);
            button->push_event(MenuItemCooldown::kEventEnable);
            button->push_event(MenuItemCooldown::kEventRestart);
            button->push_event(MenuItemCooldown::kEventFilled);
        }
    }
}

void BoxMenu::deactivate() {
    for (const auto& entry : m_items) {
        if (MenuItemCooldown* button = getButton(entry.first)) button->setEnabled(false);
    }
}

bool BoxMenu::createItem(const engine::Vec2& screenPoint) {
    if (m_selectedItemName.empty()) return false;
    // A picked name that is not in the list sends no request but still answers true, so the caller
    // leaves kWait either way. The stock is not touched here.
    if (m_items.count(m_selectedItemName) != 0) {
        const engine::Vec2 mapPoint = BattleMenuHost::shared().toMapSpace(screenPoint);
        m_itemRequest.pushevent(this, m_selectedItemName, mapPoint);
    }
    return true;
}

void BoxMenu::itemWasCreated(const std::string& name) {
    // The piece is taken off before the stock is asked for below. With 2 pieces, 1 is left and the
    // cooldown runs; with 1 piece, 0 are left and the button is switched off.
    consume(name);
    displayCountItems();
    MenuItemCooldown* button = getButton(name);
    if (!button) return;
    if (isItemActive(name)) {
        button->run();
    } else {
        button->setEnabled(false);
    }
}

void BoxMenu::pickItem(const std::string& name, engine::Ref* sender) {
    unselectButton();
    m_selectedButton = dynamic_cast<MenuItemCooldown*>(sender);
    // Pressing A and then B moves the highlight and the name to B; pressing B again takes the
    // other branch, where entering kOpen clears the name.
    if (name != m_selectedItemName) {
        if (m_selectedButton) m_selectedButton->select();
        m_selectedItemName = name;
        push_event(kEventPick);
        dispatchTutorial("boxmenu_item_did_selected");
    } else {
        // The picked item pressed again goes back.
        push_event(kEventPutBack);
        m_selectedButton = nullptr;
    }
    process();
}

void BoxMenu::onEnter() {
    engine::Menu::onEnter();
    // The stock lives in BattleAccounts and can change while the box is off stage, so the labels
    // are read again on entering.
    displayCountItems();
}

bool BoxMenu::autoClose() const { return strToBool(getParamCollection().get("autoclose", "false")); }

bool BoxMenu::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!isEnabled()) return false;
    switch (stateId()) {
        case kWait: {
            // The buttons get the touch first, so that pressing another item or the close button
            // is not taken for a tap on the map.
            if (engine::Menu::onTouchBegan(touch, event)) return true;
            // Before the game has started the tap places nothing and the item stays picked.
            // createItem() must run before the event below, because entering kOpen clears the name
            // it sends.
            if (BattleMenuHost::shared().isGameStarted() && createItem(touch->getLocation())) {
                unselectButton();
                pushAndProcess(autoClose() ? kEventClose : kEventPutBack);
                dispatchTutorial("boxmenu_item_did_created");
            }
            // The battle layer sees the same tap.
            return false;
        }
        case kOpen: {
            const bool taken = engine::Menu::onTouchBegan(touch, event);
            // A tap beside the buttons closes the box but is still reported as not taken, so it
            // can go on to what lies below.
            if (!taken && autoClose()) pushAndProcess(kEventClose);
            return taken;
        }
        default: return engine::Menu::onTouchBegan(touch, event);
    }
}

bool BoxMenu::loadXmlEntity(const std::string& tag, const pugi::xml_node& element) {
    if (tag != "boxitems") return NodeExt::loadXmlEntity(tag, element);
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        Item item;
        item.consumable = strToBool(child.attribute("consumable").as_string("false"));
        // The first entry wins when a name appears twice, because emplace does not overwrite.
        m_items.emplace(child.attribute("name").as_string(), item);
    }
    return true;
}

NodeCallback BoxMenu::get_callback_by_description(const std::string& description) {
    if (description == "close") return [this](engine::Ref*) { closePanel(); };
    if (description == "open") return [this](engine::Ref*) { openPanel(); };
    if (description == "itemshop") return [](engine::Ref*) { openItemShop(); };
    // Items are looked up while the buttons load, which is why the list has to be read before
    // them. The fixed words above win over an item of the same name.
    if (m_items.count(description) != 0)
        return [this, description](engine::Ref* sender) { pickItem(description, sender); };
    return NodeExt::get_callback_by_description(description);
}

void BoxMenu::openItemShop() {
    IntrusivePtr<engine::Layer> shop = xmlLoader::load_node<engine::Layer>(kItemShopPath);
    auto* scene = dynamic_cast<SmartScene*>(engine::Director::getInstance().getRunningScene());
    // Nothing opens when the description fails to load or the running scene is not a SmartScene.
    if (shop && scene) scene->pushLayer(shop.get(), true, false);
}
