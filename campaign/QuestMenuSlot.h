// The map's slot for the icons of the active quests. The quest manager fills a scroll menu
// through the icon maker it installs and announces every change of its quests here; the map
// layer listens while it lives and rebuilds its icons on each change.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/core/Observer.h"

class ScrollMenu;

class QuestMenuSlot {
public:
    using Changes = Observer<QuestMenuSlot, std::function<void()>>;
    using IconMaker = std::function<void(ScrollMenu& menu)>;

    // Heard after the active quests changed.
    static Changes& changes();
    // Adds one icon per active quest to the emptied menu; none installed leaves it empty.
    static void setIconMaker(IconMaker maker);
    // Empties the menu, lets the maker fill it, aligns it, and shows its arrows "menu/up" and
    // "menu/dw" exactly when the icons do not fit.
    static void fill(ScrollMenu& menu);
};
