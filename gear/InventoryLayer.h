// The inventory screen: the gear list, the tower types and the selected tower's details, the
// buttons that upgrade and sell the selected gear, and the count of used places.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/nodes/LayerExt.h"
#include "gear/GearItem.h"

class InventoryDialogs;
class InventoryGearList;
class UnitDetails;
class UnitMenu;
class mlMenuItem;
namespace engine {
class Label;
}

class InventoryLayer : public LayerExt {
public:
    static constexpr const char* kPath = "ini/inventory/inventory.xml";
    // Sent half a second after the screen opened, once its windows are up.
    static constexpr float kOpenedEventDelay = 0.5f;

    static IntrusivePtr<InventoryLayer> create() { return make_intrusive<InventoryLayer>(); }
    ~InventoryLayer() override;
    // Loads the layout; fails (with a log line naming what is missing) without the gear list,
    // the tower list, the details, the two gear buttons and their cost labels or the counter.
    bool init() override;
    const char* typeName() const override { return "InventoryLayer"; }

    // "dispatchkey" (the back key closes the screen), "showdialogs" (questions asked or not).
    bool setProperty(const std::string& name, const std::string& value) override;
    // "close", "upgrade", "sell", "unitinfo"; others go to the layer.
    NodeCallback get_callback_by_description(const std::string& description) override;
    // The screen was pushed over another: closing pops it.
    void disappearance(bool force) override;

    void onSelectUnit(const std::string& tower);
    void onSelectGear(const IntrusivePtr<GearItem>& item, int count);
    void onPullGear(const IntrusivePtr<GearItem>& item);
    // Pushes the information page of the selected tower or gear kind.
    void showInfo();

    InventoryGearList* gearList() const { return m_gearList; }
    UnitMenu* unitList() const { return m_unitList; }
    UnitDetails* details() const { return m_details; }
    const std::shared_ptr<InventoryDialogs>& dialogs() const { return m_dialogs; }
    const std::string& infoPath() const { return m_infoPath; }

private:
    bool findParts();
    void connect();
    void refreshCounter();
    void showInfoButton(bool shown);
    std::intptr_t key() const { return reinterpret_cast<std::intptr_t>(this); }

    std::shared_ptr<InventoryDialogs> m_dialogs;
    InventoryGearList* m_gearList = nullptr;
    UnitMenu* m_unitList = nullptr;
    UnitDetails* m_details = nullptr;
    mlMenuItem* m_sell = nullptr;
    mlMenuItem* m_upgrade = nullptr;
    engine::Label* m_sellCost = nullptr;
    engine::Label* m_upgradeCost = nullptr;
    engine::Label* m_counter = nullptr;
    std::string m_infoPath;
    bool m_leaving = false;
};
