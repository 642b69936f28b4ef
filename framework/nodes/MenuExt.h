// The engine's menu with the node extension, for menus whose descriptions carry actions, events and params.
#pragma once

#include "engine/ui/Menu.h"
#include "framework/nodes/NodeExt.h"

class MenuExt : public engine::Menu, public NodeExt {
public:
    static IntrusivePtr<MenuExt> create() { return make_intrusive<MenuExt>(); }
    bool init() override { return Menu::init() && NodeExt::init(); }
    const char* typeName() const override { return "MenuExt"; }
};
