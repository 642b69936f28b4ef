/*
 * Once the base initialises, updates are scheduled and each calls refresh.
 */
#include "gear/FrameBadgeButton.h"

bool FrameBadgeButton::init() {
    if (!NotificationButton::init()) return false;
    scheduleUpdate();
    return true;
}

void FrameBadgeButton::update(float) { refresh(); }
