/*
 * Shows the badge exactly while RouletteLayer reports no time left.
 */
#include "gear/RouletteButton.h"

#include "rewards/RouletteLayer.h"

void RouletteButton::refresh() { setNotificationVisible(RouletteLayer::getTimeLeft() == 0); }
