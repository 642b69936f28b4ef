// An encyclopaedia item named after its unit: its badge marks a page the player can open and
// has not opened yet.
#pragma once

#include "gear/NotificationButton.h"

class WikiUnitButton : public NotificationButton {
public:
    static IntrusivePtr<WikiUnitButton> create() { return make_intrusive<WikiUnitButton>(); }
    void onEnter() override;
    void refresh();
    const char* typeName() const override { return "WikiUnitButton"; }
};
