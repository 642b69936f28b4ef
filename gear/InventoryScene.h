// The inventory's scene: the inventory layer over a scene with a modal stack, pushed over the
// screen that opened it, which "close" returns to.
#pragma once

#include "engine/core/IntrusivePtr.h"
#include "framework/nodes/SmartScene.h"

class InventoryScene {
public:
    // The gear pictures and the tower icons; a missing one is told once and its pictures fall back.
    static constexpr const char* kAtlases[][2] = {{"atlases/inv.plist", "inv"}, {"atlases/uniticons.plist", "uniticons"}};

    // Null when the inventory's layout cannot be built.
    static IntrusivePtr<SmartScene> create();
    static void loadAtlases();
};
