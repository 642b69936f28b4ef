/*
 * Counts the shop items whose single pack the given gems cover.
 */
#include "gear/ItemShopButton.h"

#include "gear/ItemShopStock.h"

void ItemShopButton::refresh(int gems) { setCount(ItemShopStock::affordable(gems)); }
