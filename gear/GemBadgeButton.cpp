/*
 * Observes the gems under a key made from the button's own address, which lets the destructor
 * remove exactly the callback that captured this button.
 */
#include "gear/GemBadgeButton.h"

#include "battle/ScoreCounter.h"

GemBadgeButton::~GemBadgeButton() { ScoreCounter::shared().observer(ScoreCounter::kGems).remove(key()); }

bool GemBadgeButton::init() {
    if (!NotificationButton::init()) return false;
    ScoreCounter::shared().observer(ScoreCounter::kGems).add(key(), [this](int gems) { refresh(gems); });
    return true;
}

void GemBadgeButton::onEnter() {
    NotificationButton::onEnter();
    refresh(ScoreCounter::shared().getMoney(ScoreCounter::kGems));
}
