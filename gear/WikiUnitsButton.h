// The encyclopaedia's badge: how many of the units it shows (those met in battle and the five
// towers) have a page not opened yet, so that the count is the number of marks inside.
#pragma once

#include "gear/NotificationButton.h"

class WikiUnitsButton : public NotificationButton {
public:
    static IntrusivePtr<WikiUnitsButton> create() { return make_intrusive<WikiUnitsButton>(); }
    void onEnter() override;
    void refresh();
    const char* typeName() const override { return "WikiUnitsButton"; }
};
