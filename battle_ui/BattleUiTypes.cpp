#include "battle_ui/BattleUiTypes.h"

#include "battle_ui/MenuItemCooldown.h"
#include "framework/mlObjectFactory.h"

void bookBattleUiTypes() { mlObjectFactory::shared().book<MenuItemCooldown>("menuitemcooldown"); }
