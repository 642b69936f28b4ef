/*
 * Keeps up to three image children and shows the one that fits the item's state. The image setters
 * share replaceImage, while the state setters call the base class first and then
 * updateImagesVisibility, which reads the new state back through isEnabled() and isSelected().
 */
#include "engine/ui/MenuItemSprite.h"

namespace engine {

bool MenuItemSprite::init() { return init(nullptr, nullptr, nullptr, nullptr); }

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    // Tints and fades of the item reach whichever image shows.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(IntrusivePtr<Node>& slot, Node* image) {
    // Without this, setting the same node again would remove it with cleanup and add it back.
    if (slot.get() == image) return;
    if (slot) removeChild(slot.get(), true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2::ZERO);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normalImage, image);
    // Copies the size as it is now, so an image resized later needs another call; passing the same
    // image again is enough, as this line still runs.
    setContentSize(image ? image->getContentSize() : Size::ZERO);
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(m_selectedImage, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(m_disabledImage, image); }

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // The normal image is the fallback: a disabled item without a disabled image shows it even
    // while selected.
    Node* shown = m_normalImage.get();
    if (!isEnabled() && m_disabledImage) shown = m_disabledImage.get();
    else if (isEnabled() && isSelected() && m_selectedImage) shown = m_selectedImage.get();
    for (Node* image : {m_normalImage.get(), m_selectedImage.get(), m_disabledImage.get()})
        if (image) image->setVisible(image == shown);
}

}  // namespace engine
