// The inventory's scrolling list of gear: one icon a group of equal items, then the empty
// places. Tapping an icon selects it; dragging one out of the list pulls an item of its group
// to drop on a tower's slot. It also upgrades and sells the selected gear.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Vec2.h"
#include "framework/core/Observer.h"
#include "framework/nodes/NodeExt.h"
#include "framework/widgets/ScrollMenu.h"
#include "gear/GearIcon.h"
#include "gear/InventoryGear.h"

class InventoryDialogs;

class InventoryGearList : public ScrollMenu, public NodeExt {
public:
    static constexpr const char* kEmptyPlacePath = "ini/inventory/emptyspace.xml";
    static constexpr const char* kUpgradePath = "ini/inventory/dialog_upgradegear.xml";
    static constexpr const char* kSellPath = "ini/inventory/dialog_sellgear.xml";
    static constexpr const char* kFailUpgradePath = "ini/dialogs/dialog_failupgrade_gears.xml";

    using Selected = Observer<InventoryGearList, std::function<void(IntrusivePtr<GearItem>, int count)>>;
    using Pulled = Observer<InventoryGearList, std::function<void(IntrusivePtr<GearItem>)>>;
    using Thrown = Observer<InventoryGearList, std::function<void(const engine::Vec2&, IntrusivePtr<GearItem>)>>;

    static IntrusivePtr<InventoryGearList> create() { return make_intrusive<InventoryGearList>(); }
    ~InventoryGearList() override;
    // Follows the inventory: every change rebuilds the list (after the drag, during one).
    bool init() override;
    const char* typeName() const override { return "InventoryGearList"; }

    // Reads the param "shiftonpullgear" (where the pulled picture sits from the finger) and builds the list.
    void onLoadFinished(std::shared_ptr<InventoryDialogs> dialogs);
    void rebuild();

    void select(GearIcon* icon);
    GearIcon* selectedIcon() const { return m_selected.get(); }
    IntrusivePtr<GearItem> selectedItem() const { return m_selected ? m_selected->item() : nullptr; }
    // The selected icon's group; empty without a selection.
    const InventoryGear::Items& selectedGroup() const;
    const std::vector<IntrusivePtr<GearIcon>>& icons() const { return m_icons; }

    // An item of a group of two or more: asked, then raised a level for its gems. One item
    // alone cannot be upgraded (the failure note); an upgrade with no place for the raised
    // item offers more places instead.
    void upgradeSelected();
    // Asked, then removed and paid for.
    void sellSelected();

    bool isDragging() const { return m_dragging; }
    engine::Node* dragNode() const { return m_dragNode.get(); }

    Selected observerSelected;
    Pulled observerPulled;
    Thrown observerThrown;

protected:
    void onScrollBegan(engine::Touch* touch, const engine::Vec2& shift) override;
    void onScrollMoved(engine::Touch* touch, const engine::Vec2& shift) override;
    void onScrollEnded(engine::Touch* touch, const engine::Vec2& shift) override;

private:
    void addIcon(const InventoryGear::Items& group);
    void addEmptyPlaces();
    GearIcon* iconAt(const engine::Vec2& worldPoint) const;
    // A drag that the list cannot follow, or that goes more across the list than along it.
    bool isPull(engine::Touch* touch) const;
    void startPull(GearIcon* icon, const engine::Vec2& worldPoint);
    void listenToTheWheel();
    void upgrade(const IntrusivePtr<GearItem>& item);
    std::intptr_t key() const { return reinterpret_cast<std::intptr_t>(this); }

    std::shared_ptr<InventoryDialogs> m_dialogs;
    std::vector<IntrusivePtr<GearIcon>> m_icons;
    std::vector<InventoryGear::Items> m_groups;
    IntrusivePtr<GearIcon> m_selected;
    IntrusivePtr<GearItem> m_dragged;
    IntrusivePtr<engine::Node> m_dragNode;
    engine::Vec2 m_pullShift;
    bool m_dragging = false;
    bool m_rebuildDeferred = false;
};
