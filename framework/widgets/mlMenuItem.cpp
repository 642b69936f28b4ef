/*
 * Builds a button from up to three state pictures, each carrying its own caption label, and turns
 * the engine item's press, release and click into sound, callbacks and events. Labels are children
 * of the pictures, so font and text changes go through buildText, which passes over states without
 * a picture. A click reaches onClick through the handler that setCallback installs in the engine
 * item. Press and release add a scale effect unless an event of that name runs instead.
 */
#include "framework/widgets/mlMenuItem.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/ActionSequence.h"
#include "engine/actions/DelayTime.h"
#include "framework/events/SoundEffectPlayer.h"
#include "framework/loader/xmlLoader.h"
#include "framework/resources/ImageLookup.h"

IntrusivePtr<mlMenuItem> mlMenuItem::create(const std::string& image, const NodeCallback& callback) {
    // The empty disabled path equals the initial one, so setImageDisabled returns at once and
    // makes no picture.
    return make_intrusive<mlMenuItem>(image, image, "", "", "", callback);
}

IntrusivePtr<mlMenuItem> mlMenuItem::create(const std::string& normal, const std::string& selected,
                                            const NodeCallback& callback) {
    return make_intrusive<mlMenuItem>(normal, selected, normal, "", "", callback);
}

IntrusivePtr<mlMenuItem> mlMenuItem::create(const std::string& normal, const std::string& selected,
                                            const std::string& font, const std::string& text,
                                            const NodeCallback& callback) {
    return make_intrusive<mlMenuItem>(normal, selected, normal, font, text, callback);
}

IntrusivePtr<mlMenuItem> mlMenuItem::create(const std::string& normal, const std::string& selected,
                                            const std::string& disabled, const std::string& font,
                                            const std::string& text, const NodeCallback& callback) {
    return make_intrusive<mlMenuItem>(normal, selected, disabled, font, text, callback);
}

bool mlMenuItem::init() { return init("", "", "", "", "", nullptr); }

bool mlMenuItem::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                      const std::string& font, const std::string& text, const NodeCallback& callback) {
    if (!MenuItemSprite::init(nullptr, nullptr, nullptr, nullptr)) return false;
    setCallback(callback);
    if (!NodeExt::init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Pictures precede font and text because buildLabel skips a state with no image. Empty strings
    // match the members' initial values, so init with no arguments creates neither pictures nor
    // labels.
    setImageNormal(normal);
    setImageSelected(selected);
    setImageDisabled(disabled);
    setFont(font);
    setText(text);
    return true;
}

void mlMenuItem::setImageNormal(const std::string& path) {
    setStateImage(m_normal, path, getNormalImage(), &MenuItemSprite::setNormalImage, "normal");
}

void mlMenuItem::setImageSelected(const std::string& path) {
    setStateImage(m_selected, path, getSelectedImage(), &MenuItemSprite::setSelectedImage, "selected");
}

void mlMenuItem::setImageDisabled(const std::string& path) {
    setStateImage(m_disabled, path, getDisabledImage(), &MenuItemSprite::setDisabledImage, "disabled");
}

// Serves all three states, the setter argument picking the engine item's slot. An existing picture
// node is reused, so the label attached to it stays; a new node is made only for an empty slot.
void mlMenuItem::setStateImage(StateImage& state, const std::string& path, engine::Node* current,
                               ImageSetter setter, const char* name) {
    if (path == state.path) return;
    state.path = path;
    // This reference keeps the picture alive while its slot is briefly set to null below.
    IntrusivePtr<engine::Node> image(current);
    if (image) {
        // Put back as the image so the item takes the new picture's size.
        xmlLoader::setProperty(image.get(), xmlLoader::kImage, path);
        (this->*setter)(nullptr);
    } else {
        image = createImageSprite(path);
        if (image) image->setName(name);
    }
    (this->*setter)(image.get());
    if (image && state.label) {
        const engine::Size& size = image->getContentSize();
        state.label->setPosition(size.width / 2, size.height / 2);
    }
    locateImages();
}

// With a normal picture of 100 by 40 each centre lands on (50, 20), so a selected one of 120 by 50
// overhangs by 10 at each side. Without a normal picture the others are centred on the origin. The
// middle anchor also makes the press effect scale about the centre.
void mlMenuItem::locateImages() {
    engine::Node* normal = getNormalImage();
    const engine::Size size = normal ? normal->getContentSize() : engine::Size::ZERO;
    for (engine::Node* image : {getNormalImage(), getSelectedImage(), getDisabledImage()}) {
        if (!image) continue;
        image->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        image->setPosition(size.width / 2, size.height / 2);
        image->setCascadeColorEnabled(true);
        image->setCascadeOpacityEnabled(true);
    }
}

void mlMenuItem::setFont(const std::string& font) {
    if (font == m_font) return;
    m_font = font;
    buildText();
}

void mlMenuItem::setTtfFontName(const std::string& name) {
    if (name == m_ttfFontName) return;
    m_ttfFontName = name;
    buildText();
}

void mlMenuItem::setText(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    buildText();
}

void mlMenuItem::setFontSize(int size) {
    if (size == m_fontSize) return;
    m_fontSize = size;
    buildText();
}

void mlMenuItem::buildText() {
    buildLabel(getNormalImage(), m_normal.label);
    buildLabel(getSelectedImage(), m_selected.label);
    buildLabel(getDisabledImage(), m_disabled.label);
    for (Text* label : {m_normal.label.get(), m_selected.label.get(), m_disabled.label.get()})
        if (label) label->setVisible(!m_text.empty());
}

void mlMenuItem::buildLabel(engine::Node* image, IntrusivePtr<Text>& label) {
    if (!image) return;
    const engine::Size& size = image->getContentSize();
    if (!label) {
        label = Text::create();
        image->addChild(label.get());
        label->setName("text");
        label->setCascadeColorEnabled(true);
        label->setCascadeOpacityEnabled(true);
    }
    // A stretch rule set beforehand is kept. Otherwise a picture of 200 by 100 gives the caption a
    // box of 140 by 80.
    if (label->getStrech().empty()) {
        Strech strech;
        strech.mode = Strech::MIN;
        strech.boundingSize = engine::Size(size.width * 0.7f, size.height * 0.8f);
        // Shrinks a long caption to fit, but never grows a short one: buttons of one font size
        // keep one text size, whatever their captions' lengths.
        strech.maxScaleX = 1;
        strech.maxScaleY = 1;
        label->setStrech(strech);
    }
    // A bitmap font wins over a TTF one, and the TTF font also needs a size, -1 meaning that none
    // was set.
    if (!m_font.empty()) {
        label->setBMFontFilePath(m_font);
    } else if (!m_ttfFontName.empty() && m_fontSize != -1) {
        label->setTTFFontName(m_ttfFontName);
        label->setFontSize(static_cast<unsigned>(m_fontSize));
    }
    // Only a label still at the origin is centred, so a position given earlier survives a text
    // change.
    if (label->getPosition() == engine::Vec2::ZERO) label->setPosition(size.width / 2, size.height / 2);
    // Comes last because setString fits the caption to the stretch rule, and its size depends on
    // the font chosen above.
    label->setString(m_text);
}

void mlMenuItem::setCallback(Callback callback) {
    // The engine item gets this wrapper even when the callback is null, so sound and events still
    // run on a click.
    MenuItemSprite::setCallback([this](engine::Ref* sender) { onClick(sender); });
    m_callback = std::move(callback);
}

void mlMenuItem::onClick(engine::Ref* sender) {
    if (!m_sound.empty()) {
        if (SoundEffectPlayer* player = soundEffectPlayer()) player->playEffect(m_sound, false, 1.f);
    }
    if (m_callback) {
        // Without a delay the callback runs before the "activated" event, with one it runs after.
        // The delayed branch holds a copy, so a later setCallback does not change a click already
        // pending.
        if (m_delayOnActivate == 0) {
            m_callback(sender);
        } else {
            // The sender is this item (the engine item activates itself), and the action dies with it.
            NodeCallback callback = m_callback;
            runAction(engine::Sequence::create(engine::DelayTime::create(m_delayOnActivate),
                                               engine::CallFunc::create([callback, sender] { callback(sender); })));
        }
    }
    runEvent("activated");
    m_observerActivated.pushevent();
}

bool mlMenuItem::setProperty(const std::string& name, const std::string& value) {
    if (name == "onselected") {
        m_callbackOnSelected = xmlLoader::get_callback_by_description(value);
        return true;
    }
    return NodeExt::setProperty(name, value);
}

bool mlMenuItem::setProperty(int id, const std::string& value) { return NodeExt::setProperty(id, value); }

// An item at (300, 200) whose normal picture is 100 by 40 with a middle anchor gives a rectangle
// starting at (250, 180). Content size ignores scale, so the touch area keeps its size while the
// picture shrinks under a press.
engine::Rect mlMenuItem::rect() const {
    const engine::Node* normal = getNormalImage();
    const engine::Node* box = normal ? normal : this;
    const engine::Size& size = box->getContentSize();
    const engine::Vec2& anchor = box->getAnchorPoint();
    return engine::Rect(getPosition().x - size.width * anchor.x, getPosition().y - size.height * anchor.y,
                        size.width, size.height);
}

void mlMenuItem::runScaleEffect(float scale, float duration) {
    for (engine::Node* image : {getNormalImage(), getSelectedImage()}) {
        if (!image) continue;
        // Press and release share the tag, so a quick release halts the shrinking first; otherwise
        // two actions would drive the scale at once.
        image->stopActionByTag(kScaleActionTag);
        IntrusivePtr<engine::ActionInterval> action =
            engine::EaseIn::create(engine::ScaleTo::create(duration, scale).get(), 2.f);
        action->setTag(kScaleActionTag);
        image->runAction(action.get());
    }
}

void mlMenuItem::selected() {
    MenuItemSprite::selected();
    // The built-in shrink runs only if no event did; the callback and observers follow in either
    // case.
    if (!runEvent("selected") && m_scaleEffect) runScaleEffect(0.8f, 0.3f);
    if (m_callbackOnSelected) m_callbackOnSelected(this);
    m_observerSelected.pushevent();
}

void mlMenuItem::unselected() {
    MenuItemSprite::unselected();
    if (!runEvent("unselected") && m_scaleEffect) runScaleEffect(1.f, 0.2f);
    m_observerUnselected.pushevent();
}

void mlMenuItem::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    MenuItemSprite::setEnabled(enabled);
}
