/*
 * Applies one property row to a node according to the node's class: setNodeClassProperty tries the
 * classes in turn with dynamic casts, and the per-class setters pick the action by row id and
 * convert the text value. A setter's false means the id is not one of its rows, so the search goes
 * on with the next class; true ends it. The widget classes come last, through setWidgetProperty.
 * Picture rows of sprites, buttons and image views look for a known image frame first and
 * otherwise pass the name on as a file.
 */
#include "framework/NodeClassProperties.h"

#include "engine/MenuItem.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/UIButton.h"
#include "engine/UIImageView.h"
#include "engine/UILayout.h"
#include "engine/UIScrollView.h"
#include "framework/ImageLookup.h"
#include "framework/LayerBlur.h"
#include "framework/ValueConversions.h"
#include "framework/xmlLoader.h"

namespace {

using engine::ui::Button;
using engine::ui::ScrollView;

template <class T>
T* as(engine::Node* node) {
    return dynamic_cast<T*>(node);
}

void setSpriteImage(engine::Sprite* sprite, const std::string& name) {
    if (engine::SpriteFrame* frame = findImageFrame(name)) {
        sprite->setSpriteFrame(frame);
    } else {
        sprite->setTexture(name);
    }
}

bool setSpriteProperty(engine::Sprite* sprite, int id, const std::string& value) {
    switch (id) {
        case xmlLoader::kImage: setSpriteImage(sprite, value); return true;
        case xmlLoader::kBlending: sprite->setBlendFunc(strToBlendFunc(value)); return true;
        default: return false;
    }
}

bool setProgressProperty(engine::ProgressTimer* timer, int id, const std::string& value) {
    switch (id) {
        // The new sprite replaces the one a blending row has set up, so the blending row belongs
        // after the image row.
        case xmlLoader::kImage: timer->setSprite(createImageSprite(value)); break;
        case xmlLoader::kBlending:
            // A timer without a sprite has nothing to blend; the row still counts as handled.
            if (engine::Sprite* sprite = timer->getSprite()) sprite->setBlendFunc(strToBlendFunc(value));
            break;
        case xmlLoader::kProgressType:
            // Anything but "radial", a misspelling included, gives a bar.
            timer->setType(value == "radial" ? engine::ProgressTimer::Type::RADIAL : engine::ProgressTimer::Type::BAR);
            break;
        case xmlLoader::kPercent: timer->setPercentage(strToFloat(value)); break;
        case xmlLoader::kMidpoint: timer->setMidpoint(strToPoint(value)); break;
        case xmlLoader::kBarChangeRate: timer->setBarChangeRate(strToPoint(value)); break;
        default: return false;
    }
    return true;
}

// The callback a description names, answered by the booked node extensions.
bool setCallback(engine::Node* node, const std::string& description) {
    NodeCallback callback = xmlLoader::get_callback_by_description(description);
    // A description that yields no callback still counts as handled, and a callback set earlier
    // stays in place.
    if (!callback) return true;
    // Both casts are tried because the one helper serves menu items and buttons.
    if (auto* item = as<engine::MenuItem>(node)) item->setCallback(callback);
    if (auto* button = as<Button>(node)) button->addClickEventListener(callback);
    return true;
}

bool setMenuItemProperty(engine::MenuItem* item, int id, const std::string& value) {
    switch (id) {
        case xmlLoader::kEnabled: item->setEnabled(strToBool(value)); return true;
        case xmlLoader::kCallback: return setCallback(item, value);
        default: return false;
    }
}

// A button picture: the frame when one of that name is known, else the file.
void loadButtonTexture(Button* button, int id, const std::string& name) {
    engine::SpriteFrame* frame = findImageFrame(name);
    switch (id) {
        case xmlLoader::kImageNormal: frame ? button->loadTextureNormal(frame) : button->loadTextureNormal(name); break;
        case xmlLoader::kImageSelected: frame ? button->loadTexturePressed(frame) : button->loadTexturePressed(name); break;
        // The caller passes just three ids, so what is left here is the disabled picture.
        default: frame ? button->loadTextureDisabled(frame) : button->loadTextureDisabled(name); break;
    }
}

bool setButtonProperty(Button* button, int id, const std::string& value) {
    switch (id) {
        case xmlLoader::kImageNormal:
        case xmlLoader::kImageSelected:
        case xmlLoader::kImageDisabled: loadButtonTexture(button, id, value); return true;
        case xmlLoader::kCallback: return setCallback(button, value);
        case xmlLoader::kScaleEffect: {
            const bool on = strToBool(value);
            // The zoom and the switch change together: true gives -0.1 and on, false gives 0 and
            // off.
            button->setZoomScale(on ? -0.1f : 0.f);
            button->setPressedActionEnabled(on);
            return true;
        }
        default: return false;
    }
}

bool setImageViewProperty(engine::ui::ImageView* view, int id, const std::string& value) {
    switch (id) {
        case xmlLoader::kImage:
            if (engine::SpriteFrame* frame = findImageFrame(value)) {
                view->loadTexture(frame);
            } else {
                view->loadTexture(value);
            }
            return true;
        case xmlLoader::kScale9:
            // The value holds the cap insets, so the row's presence is what turns stretching on;
            // setCapInsets then refits the pictures with them.
            view->setScale9Enabled(true);
            view->setCapInsets(strToRect(value));
            return true;
        default: return false;
    }
}

ScrollView::Direction scrollDirection(const std::string& value) {
    if (value == "vertical") return ScrollView::Direction::VERTICAL;
    if (value == "both") return ScrollView::Direction::BOTH;
    // Any other text means horizontal, although a view without a direction row starts out
    // vertical.
    return ScrollView::Direction::HORIZONTAL;
}

bool setScrollViewProperty(ScrollView* view, int id, const std::string& value) {
    switch (id) {
        case xmlLoader::kDirection: view->setDirection(scrollDirection(value)); break;
        case xmlLoader::kInnerPos: view->setInnerContainerPosition(strToPoint(value)); break;
        case xmlLoader::kInnerSize: view->setInnerContainerSize(strToSize(value)); break;
        case xmlLoader::kInertiaScroll: view->setInertiaScrollEnabled(strToBool(value)); break;
        case xmlLoader::kBounce: view->setBounceEnabled(strToBool(value)); break;
        case xmlLoader::kScrollBarWidth: view->setScrollBarWidth(strToFloat(value)); break;
        case xmlLoader::kScrollBarColor: view->setScrollBarColor(strToColor3B(value)); break;
        case xmlLoader::kScrollBarColor4: {
            // One value feeds two settings: components 10, 20, 30, 128 give the colour 10, 20, 30
            // and opacity 128.
            const engine::Color4B color = strToColor4B(value);
            view->setScrollBarColor(engine::Color3B(color.r, color.g, color.b));
            view->setScrollBarOpacity(color.a);
            break;
        }
        case xmlLoader::kScrollBarAutoHide: view->setScrollBarAutoHideEnabled(strToBool(value)); break;
        default: return false;
    }
    return true;
}

// The widget rows, most derived class first.
bool setWidgetProperty(engine::Node* node, int id, const std::string& value) {
    // ScrollView derives from Layout, so a clipping row on a scroll view gets false from the first
    // setter and is handled by the layout test below.
    if (auto* view = as<ScrollView>(node); view && setScrollViewProperty(view, id, value)) return true;
    if (auto* layout = as<engine::ui::Layout>(node); layout && id == xmlLoader::kClipping) {
        layout->setClippingEnabled(true);
        return true;
    }
    if (auto* button = as<Button>(node); button && setButtonProperty(button, id, value)) return true;
    if (auto* view = as<engine::ui::ImageView>(node); view && setImageViewProperty(view, id, value)) return true;
    return false;
}

}  // namespace

// False means no class setter knew the row, which leaves it to the caller. A null node gives false
// too, as each cast then yields null.
bool setNodeClassProperty(engine::Node* node, int id, const std::string& value) {
    // The class test and the id test are joined, so a sprite with an id that is not a sprite row
    // falls through to the later classes instead of ending the search.
    if (auto* sprite = as<engine::Sprite>(node); sprite && setSpriteProperty(sprite, id, value)) return true;
    if (auto* timer = as<engine::ProgressTimer>(node); timer && setProgressProperty(timer, id, value)) return true;
    if (auto* particles = as<engine::ParticleSystemQuad>(node); particles && id == xmlLoader::kResource) {
        particles->initWithFile(value);
        return true;
    }
    if (auto* item = as<engine::MenuItem>(node); item && setMenuItemProperty(item, id, value)) return true;
    if (auto* blur = as<LayerBlur>(node); blur && id == xmlLoader::kUseBlur) {
        blur->setIsUseBlur(strToBool(value));
        return true;
    }
    return setWidgetProperty(node, id, value);
}
