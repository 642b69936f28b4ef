/*
 * Recounts the unread pages whenever the button enters the scene.
 */
#include "gear/WikiUnitsButton.h"

#include "gear/WikiPage.h"

void WikiUnitsButton::onEnter() {
    NotificationButton::onEnter();
    refresh();
}

void WikiUnitsButton::refresh() { setCount(WikiPage::unreadCount(WikiPage::shownUnits())); }
