/*
 * Sets the badge to 1 or 0 whenever the button enters the scene; a disabled item gets 0.
 */
#include "gear/WikiUnitButton.h"

#include "gear/WikiPage.h"

void WikiUnitButton::onEnter() {
    NotificationButton::onEnter();
    refresh();
}

void WikiUnitButton::refresh() { setCount(isEnabled() && WikiPage::isUnread(getName()) ? 1 : 0); }
