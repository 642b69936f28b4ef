// The item shop's badge: how many items for sale the gems buy one of.
#pragma once

#include "gear/GemBadgeButton.h"

class ItemShopButton : public GemBadgeButton {
public:
    static IntrusivePtr<ItemShopButton> create() { return make_intrusive<ItemShopButton>(); }
    void refresh(int gems) override;
    const char* typeName() const override { return "ItemShopButton"; }
};
