/*
 * Shows one sprite child and calls updatePictureLayout after each load, so the layout follows the
 * new picture.
 */
#include "engine/ui/UIImageView.h"

namespace engine::ui {

IntrusivePtr<ImageView> ImageView::create(const std::string& file) {
    IntrusivePtr<ImageView> view = create();
    view->loadTexture(file);
    return view;
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    m_picture = Sprite::create();
    // Order -1 keeps the picture beneath children added at 0 or above.
    Node::addChild(m_picture, -1);
    return true;
}

void ImageView::loadTexture(const std::string& file) {
    m_picture->setTexture(file);
    updatePictureLayout();
}

void ImageView::loadTexture(SpriteFrame* frame) {
    m_picture->setSpriteFrame(frame);
    updatePictureLayout();
}

}  // namespace engine::ui
