// A UI push button: normal, pressed and disabled pictures (from files or sprite frame
// objects), a click callback, and an optional zoom while pressed. It takes touches itself,
// one by one, swallowing them.
#pragma once

#include <string>

#include "engine/sprites/Sprite.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

class Button : public Widget {
public:
    static IntrusivePtr<Button> create() { return make_intrusive<Button>(); }
    static IntrusivePtr<Button> create(const std::string& normal, const std::string& pressed = "",
                                       const std::string& disabled = "");
    bool init() override;

    // Empty file names leave that picture as it was; missing files are logged.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    void loadTextureNormal(SpriteFrame* frame);
    void loadTexturePressed(SpriteFrame* frame);
    void loadTextureDisabled(SpriteFrame* frame);

    // While pressed the shown picture is scaled by 1 + zoom scale (negative shrinks), when
    // the pressed action is enabled.
    void setZoomScale(float scale) { m_zoomScale = scale; onPressStateChanged(); }
    float getZoomScale() const { return m_zoomScale; }
    void setPressedActionEnabled(bool enabled) { m_pressedActionEnabled = enabled; onPressStateChanged(); }
    bool isPressedActionEnabled() const { return m_pressedActionEnabled; }

    Sprite* getNormalPicture() const { return m_normal.get(); }
    Sprite* getPressedPicture() const { return m_pressed.get(); }
    Sprite* getDisabledPicture() const { return m_disabled.get(); }
    // The picture the button shows in its current state.
    Sprite* getShownPicture() const;

    const char* typeName() const override { return "Button"; }

protected:
    void onPressStateChanged() override;
    Sprite* getSizingPicture() const override { return m_normal.get(); }
    void fitPictures() override;

private:
    void loadFile(Sprite* picture, const std::string& file);
    void loadFrame(Sprite* picture, SpriteFrame* frame);
    static bool hasPicture(const Sprite* picture) { return picture->getSpriteFrame() != nullptr; }

    IntrusivePtr<Sprite> m_normal, m_pressed, m_disabled;
    float m_zoomScale = 0.1f;
    bool m_pressedActionEnabled = false;
};

}  // namespace engine::ui
