/*
 * Creating the icon claims the slot; if that fails nothing joins the layer and the caller gets
 * null.
 */
#include "rewards/ChestIconDrop.h"

#include "rewards/ChestIcon.h"

IntrusivePtr<engine::Node> ChestIconDrop::dropChest(const Site& site) {
    IntrusivePtr<ChestIcon> icon = ChestIcon::create(site.position, site.levelIndex, site.gameArea);
    if (!icon) return nullptr;
    site.mainLayer.addChild(icon.get());
    return IntrusivePtr<engine::Node>(icon.get());
}
