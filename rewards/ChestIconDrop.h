// Makes the battle's dropped chests real: the chest takes a slot and its icon joins the map.
#pragma once

#include "battle_ui/ChestDropHook.h"

class ChestIconDrop : public ChestDropHook {
public:
    IntrusivePtr<engine::Node> dropChest(const Site& site) override;
};
