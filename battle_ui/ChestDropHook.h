// Where a dropped chest becomes something the player can take. The battle only decides when a
// chest drops; the screens of chests, above the battle, install a hook that makes the chest and
// its icon. Without a hook a dropped chest shows nothing.
#pragma once

#include "battle_ui/Scroller.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

class ChestDropHook {
public:
    // Everything a chest needs to appear where it dropped.
    struct Site {
        int levelIndex = 0;
        // Where the creep fell, in map space.
        engine::Vec2 position;
        // The playing field, to keep the icon inside it.
        engine::Size gameArea;
        // The map layer the icon goes into, so it scrolls and zooms with the map.
        Scroller& mainLayer;
    };

    virtual ~ChestDropHook() = default;
    // Makes the chest dropped at the site and adds its icon to the site's main layer; answers
    // the icon, which the battle keeps while it lasts, or null when there is none.
    virtual IntrusivePtr<engine::Node> dropChest(const Site& site) = 0;

    // Not owned; null when chests are not installed. It serves every battle from then on.
    static void install(ChestDropHook* hook);
    static ChestDropHook* current();
};
