// The inventory's list of tower types: one button a tower, of which one is selected at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/Observer.h"
#include "framework/nodes/NodeExt.h"
#include "framework/widgets/ScrollMenu.h"

class UnitMenu : public ScrollMenu, public NodeExt {
public:
    using Selected = Observer<UnitMenu, std::function<void(const std::string& tower)>>;

    static IntrusivePtr<UnitMenu> create() { return make_intrusive<UnitMenu>(); }
    bool init() override { return ScrollMenu::init() && NodeExt::init(); }
    const char* typeName() const override { return "UnitMenu"; }

    // A button from the description of the param "itemtemplate", with ##image## the tower's
    // icon, named after the tower; "selectunit" selects it.
    void addUnit(const std::string& tower);
    // "uniticons::<tower>.png" when the atlas has it, else the tower's level-1 battle picture.
    static std::string iconOf(const std::string& tower);
    // Shows the child "selected" of that tower's button only, and tells the observers.
    void select(const std::string& tower);
    const std::string& selectedUnit() const { return m_selected; }

    NodeCallback get_callback_by_description(const std::string& description) override;

    Selected observerSelected;

private:
    std::string m_selected;
};
