// The selected tower type in the inventory: its picture and name, its five gear values, the
// gear attached to it on its five slots, and the drops and taps that attach and detach gear.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Vec2.h"
#include "framework/nodes/NodeExt_.h"
#include "gear/GearItem.h"

class InventoryDialogs;

class UnitDetails : public NodeExt_ {
public:
    static IntrusivePtr<UnitDetails> create() { return make_intrusive<UnitDetails>(); }
    ~UnitDetails() override;
    // Follows the inventory: every change shows the selected tower again.
    bool init() override;
    const char* typeName() const override { return "UnitDetails"; }

    // Reads the catch radius "cell_radius" and the slot points "pos_<kind>" from the params.
    void onLoadFinished(std::shared_ptr<InventoryDialogs> dialogs);

    void onSelectUnit(const std::string& tower);
    // "namegear" names the item's kind (empty without an item).
    void onSelectGear(const IntrusivePtr<GearItem>& item);
    // A drop within the catch radius of the slot of the item's kind attaches the item.
    void onThrowGear(const engine::Vec2& worldPoint, const IntrusivePtr<GearItem>& item);
    // The values the tower would have with the item, beside the shown ones (kept through
    // refreshes until another item or none is shown).
    void showGearInfo(const IntrusivePtr<GearItem>& item);

    // Asks (unless told not to) and attaches; refused when the tower carries that kind already.
    void attach(const IntrusivePtr<GearItem>& item);
    // Asks and detaches; into a full inventory that the item cannot join, the expansion offer.
    void detach(const IntrusivePtr<GearItem>& item);

    const std::string& selectedUnit() const { return m_tower; }
    // The world position of the slot of a gear kind; the origin's for an unknown kind.
    engine::Vec2 slotInWorld(const std::string& gearName) const;
    // A value as the labels show it: a hundred times the factor, rounded, and "%".
    static std::string percent(float value);

    // Runs after every attachment, for the quests that count attached gear.
    static void setAttachedHook(std::function<void()> hook);

private:
    void fetchStats(const std::string& tower);
    void showSlots(const std::string& tower);
    void showValues(const std::string& tower);
    void hideComparison();
    void setText(const std::string& path, const std::string& text);
    std::intptr_t key() const { return reinterpret_cast<std::intptr_t>(this); }

    std::shared_ptr<InventoryDialogs> m_dialogs;
    std::string m_tower;
    // The gear whose comparison is shown, kept through refreshes.
    IntrusivePtr<GearItem> m_compared;
    std::map<std::string, engine::Vec2> m_slots;
    float m_cellRadius = 0;
};
