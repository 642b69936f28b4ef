// The game's button: an image menu item with three state pictures, a text label, a click sound, a delayed click and event lists for its states.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/MenuItemSprite.h"
#include "framework/core/Observer.h"
#include "framework/nodes/NodeExt.h"
#include "framework/widgets/Text.h"

class mlMenuItem : public engine::MenuItemSprite, public NodeExt {
public:
    using StateObserver = Observer<mlMenuItem, std::function<void()>>;
    // The tag of the press-scale actions, so a new press stops the previous one.
    static constexpr int kScaleActionTag = 291;

    static IntrusivePtr<mlMenuItem> create() { return make_intrusive<mlMenuItem>(); }
    // Normal and selected image `image`, no disabled image.
    static IntrusivePtr<mlMenuItem> create(const std::string& image, const NodeCallback& callback);
    // The disabled image is the normal one.
    static IntrusivePtr<mlMenuItem> create(const std::string& normal, const std::string& selected,
                                           const NodeCallback& callback);
    static IntrusivePtr<mlMenuItem> create(const std::string& normal, const std::string& selected,
                                           const std::string& font, const std::string& text,
                                           const NodeCallback& callback);
    static IntrusivePtr<mlMenuItem> create(const std::string& normal, const std::string& selected,
                                           const std::string& disabled, const std::string& font,
                                           const std::string& text, const NodeCallback& callback);

    bool init() override;
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              const std::string& font, const std::string& text, const NodeCallback& callback);
    const char* typeName() const override { return "mlMenuItem"; }

    void setImageNormal(const std::string& path);
    void setImageSelected(const std::string& path);
    void setImageDisabled(const std::string& path);
    const std::string& getImageNormalPath() const { return m_normal.path; }
    const std::string& getImageSelectedPath() const { return m_selected.path; }
    const std::string& getImageDisabledPath() const { return m_disabled.path; }
    virtual engine::Node* getImageNormal() const { return getNormalImage(); }
    virtual engine::Node* getImageSelected() const { return getSelectedImage(); }
    virtual engine::Node* getImageDisabled() const { return getDisabledImage(); }

    void setFont(const std::string& font);
    void setTtfFontName(const std::string& name);
    void setText(const std::string& text);
    void setFontSize(int size);
    const std::string& getText() const { return m_text; }
    virtual Text* getLabelNormal() const { return m_normal.label.get(); }
    virtual void setLabelNormal(Text* label) { m_normal.label = label; }
    virtual Text* getLabelSelected() const { return m_selected.label.get(); }
    virtual void setLabelSelected(Text* label) { m_selected.label = label; }
    virtual Text* getLabelDisabled() const { return m_disabled.label.get(); }
    virtual void setLabelDisabled(Text* label) { m_disabled.label = label; }

    // The click sound; it may hold macros, expanded by the sound service.
    void setSound(const std::string& sound) { m_sound = sound; }
    const std::string& getSound() const { return m_sound; }
    void setScaleEffect(bool on) { m_scaleEffect = on; }
    bool getScaleEffect() const { return m_scaleEffect; }
    virtual float getDelayOnActivate() const { return m_delayOnActivate; }
    // With a delay the callback runs that many seconds after the click; the click's events run at once.
    virtual void setDelayOnActivate(float seconds) { m_delayOnActivate = seconds; }
    virtual void setCallbackOnSelected(const NodeCallback& callback) { m_callbackOnSelected = callback; }
    // The item's own click callback; the engine item calls onClick, which calls it.
    void setCallback(Callback callback) override;

    // "onselected" resolves a callback description; other names go to the node extension.
    bool setProperty(const std::string& name, const std::string& value) override;
    bool setProperty(int id, const std::string& value) override;

    // The touch rectangle: the normal image's unscaled box placed at the item's position.
    engine::Rect rect() const override;
    void selected() override;
    void unselected() override;
    // Acts only on a change.
    void setEnabled(bool enabled) override;

    StateObserver& observerSelected() { return m_observerSelected; }
    StateObserver& observerUnselected() { return m_observerUnselected; }
    StateObserver& observerActivated() { return m_observerActivated; }

protected:
    // Centres every image on the normal image's centre.
    virtual void locateImages();
    // The engine item's activation: click sound, the callback (maybe delayed), "activated".
    virtual void onClick(engine::Ref* sender);

private:
    // One state's picture path and the label shown on that picture.
    struct StateImage {
        std::string path;
        IntrusivePtr<Text> label;
    };
    using ImageSetter = void (engine::MenuItemSprite::*)(engine::Node*);

    void setStateImage(StateImage& state, const std::string& path, engine::Node* current, ImageSetter setter,
                       const char* name);
    void buildText();
    void buildLabel(engine::Node* image, IntrusivePtr<Text>& label);
    void runScaleEffect(float scale, float duration);

    StateObserver m_observerSelected, m_observerUnselected, m_observerActivated;
    StateImage m_normal, m_selected, m_disabled;
    std::string m_font;
    std::string m_ttfFontName;
    std::string m_text;
    std::string m_sound = "##sound_button##";
    int m_fontSize = -1;
    bool m_scaleEffect = true;
    NodeCallback m_callback;
    NodeCallback m_callbackOnSelected;
    float m_delayOnActivate = 0;
};
