// The bonus-item box of a battle: slides open and shut, lets the player pick one item and turns the next tap on the map into a request to place it.
//
// States: "close", "open" and "wait" (an item is picked and the box waits for a tap on the
// map). The box's buttons are MenuItemCooldown children named after the items; each item's
// callback description is its own name. Consumable items are used up piece by piece from the
// user data's stock ("bonusitem" + name); the others are always available.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "battle_ui/MenuItemCooldown.h"
#include "engine/ui/Menu.h"
#include "framework/core/FiniteState.h"
#include "framework/core/Observer.h"
#include "framework/nodes/NodeExt.h"

class BoxMenu : public engine::Menu, public NodeExt, public FiniteState::Machine {
public:
    enum StateId { kClose = 0, kOpen = 1, kWait = 2 };
    enum EventId { kEventOpen = 0, kEventClose = 1, kEventPick = 2, kEventPutBack = 3 };
    // How long the box ignores touches after it closed.
    static constexpr float kDisableAfterClose = 0.5f;

    struct Item {
        bool consumable = false;
    };
    // Heard with (box, item name, tapped point in map space).
    using ItemRequest = Observer<BoxMenu, std::function<void(BoxMenu*, const std::string&, const engine::Vec2&)>>;

    static IntrusivePtr<BoxMenu> create(const std::string& path) { return make_intrusive<BoxMenu>(path); }
    using engine::Menu::init;
    // Closed, with every button switched off and the in-stock consumable items refilling.
    bool init(const std::string& path);
    const char* typeName() const override { return "BoxMenu"; }

    // The battle's first wave: switched-off items start their cooldown, the others become ready.
    void activate();
    // Switches every button off.
    void deactivate();
    // The buttons count their cooldowns on the battle's steps (MenuItemCooldown::runOnClock).
    void runOnClock(BattleClock& clock);
    void openPanel();
    void closePanel();
    // Writes the stocks and switches back on the consumable items that are in stock again.
    void displayCountItems();
    bool isItemActive(const std::string& name);
    void consume(const std::string& name);
    // Asks the observers to place the picked item at the screen point; false with none picked.
    bool createItem(const engine::Vec2& screenPoint);
    // The battle placed the item: one piece is used up and its cooldown starts again.
    void itemWasCreated(const std::string& name);

    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // "boxitems": one child element per item (name, consumable); before the buttons.
    bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element) override;
    // "close", "open", "itemshop" and the name of every item.
    NodeCallback get_callback_by_description(const std::string& description) override;

    ItemRequest& itemRequest() { return m_itemRequest; }
    const std::map<std::string, Item>& getItems() const { return m_items; }
    const std::string& getSelectedItemName() const { return m_selectedItemName; }
    MenuItemCooldown* getSelectedButton() const { return m_selectedButton.get(); }
    MenuItemCooldown* getButton(const std::string& name) const;
    // The item shop over the running screen (its description builds the shop's own class).
    static void openItemShop();
    int stateId() const { return current_state() ? current_state()->get_name() : -1; }

private:
    void buildMachine();
    void onClose();
    void onLeaveClose();
    void pushAndProcess(int event);
    void pickItem(const std::string& name, engine::Ref* sender);
    void unselectButton();
    // Ignores touches for a while (the engine menu's enabled flag).
    void tempDisable();
    bool autoClose() const;
    static bool dispatchTutorial(const std::string& name);

    std::map<std::string, Item> m_items;
    std::string m_selectedItemName;
    IntrusivePtr<MenuItemCooldown> m_selectedButton;
    ItemRequest m_itemRequest;
};
