/*
 * Keeps three sprite children and shows one of them according to the enabled and highlighted
 * flags. Each load changes one sprite, then calls updatePictureLayout and onPressStateChanged, so
 * a new picture is laid out and the visible state applied again at once. onPressStateChanged is
 * also where the press zoom is added on top of the fitted scale.
 */
#include "engine/ui/UIButton.h"

namespace engine::ui {

IntrusivePtr<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    IntrusivePtr<Button> button = create();
    button->loadTextures(normal, pressed, disabled);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    // All three sprites exist from here on, empty at first, so the loaders and hasPicture can use
    // them without null checks. Order -1 puts them beneath children added at 0 or above.
    for (IntrusivePtr<Sprite>* picture : {&m_normal, &m_pressed, &m_disabled}) {
        *picture = Sprite::create();
        Node::addChild(*picture, -1);
    }
    setTouchEnabled(true);
    onPressStateChanged();
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file) { loadFile(m_normal, file); }
void Button::loadTexturePressed(const std::string& file) { loadFile(m_pressed, file); }
void Button::loadTextureDisabled(const std::string& file) { loadFile(m_disabled, file); }
void Button::loadTextureNormal(SpriteFrame* frame) { loadFrame(m_normal, frame); }
void Button::loadTexturePressed(SpriteFrame* frame) { loadFrame(m_pressed, frame); }
void Button::loadTextureDisabled(SpriteFrame* frame) { loadFrame(m_disabled, frame); }

void Button::loadFile(Sprite* picture, const std::string& file) {
    if (file.empty()) return;
    picture->setTexture(file);
    updatePictureLayout();
    onPressStateChanged();
}

void Button::loadFrame(Sprite* picture, SpriteFrame* frame) {
    picture->setSpriteFrame(frame);
    updatePictureLayout();
    onPressStateChanged();
}

Sprite* Button::getShownPicture() const {
    // A state without its own picture shows the normal one.
    if (!m_enabled && hasPicture(m_disabled)) return m_disabled.get();
    if (m_enabled && m_highlighted && hasPicture(m_pressed)) return m_pressed.get();
    return m_normal.get();
}

void Button::fitPictures() {
    for (Sprite* picture : {m_normal.get(), m_pressed.get(), m_disabled.get()}) fitPicture(picture);
}

void Button::onPressStateChanged() {
    // Before init has made the sprites there is nothing to show or scale.
    if (!m_normal) return;
    // The zoom below multiplies the current scale, so it relies on the fit to set that scale anew
    // first; otherwise repeated calls would compound it. With the default zoom of 0.1, a fitted
    // scale of 2 becomes 2.2.
    fitPictures();
    Sprite* shown = getShownPicture();
    for (Sprite* picture : {m_normal.get(), m_pressed.get(), m_disabled.get()}) picture->setVisible(picture == shown);
    if (m_enabled && m_highlighted && m_pressedActionEnabled) {
        shown->setScale(shown->getScaleX() * (1 + m_zoomScale), shown->getScaleY() * (1 + m_zoomScale));
    }
}

}  // namespace engine::ui
