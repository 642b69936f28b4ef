/*
 * Makes a sprite for each file name given and hands them to MenuItemSprite::init, with null for an
 * empty name.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/sprites/Sprite.h"

namespace engine {

namespace {
IntrusivePtr<Node> spriteOrNothing(const std::string& file) {
    if (file.empty()) return nullptr;
    return Sprite::create(file);
}
}  // namespace

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         Callback callback) {
    // The temporary pointers keep the sprites alive until the item's slots hold their own
    // references.
    return MenuItemSprite::init(spriteOrNothing(normal), spriteOrNothing(selected), spriteOrNothing(disabled),
                                std::move(callback));
}

}  // namespace engine
