// Books the battle screen's XML type names with the object factory.
#pragma once

// "menuitemcooldown": the bonus-item button; "scorepanel": the money panel. Called once at start-up, after the battle's names.
void bookBattleUiTypes();
