/*
 * Registers the battle screen's two classes under the type names that XML files use for them.
 */
#include "battle_ui/BattleUiTypes.h"

#include "battle_ui/MenuItemCooldown.h"
#include "battle_ui/ScoreLayer.h"
#include "framework/loader/mlObjectFactory.h"

void bookBattleUiTypes() {
    mlObjectFactory& factory = mlObjectFactory::shared();
    factory.book<MenuItemCooldown>("menuitemcooldown");
    factory.book<ScoreLayer>("scorepanel");
}
