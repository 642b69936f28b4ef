/*
 * Applies property rows to the engine classes that NodeClasses found in a node.
 * setNodeClassProperty offers the id to one class after another, and setWidgetProperty does the
 * same for the UI widgets; a null pointer skips its class, and the first function to answer true
 * ends the search. True therefore means that the row was taken, even if it changed nothing. The
 * order decides who gets an id that several classes share, such as kImage or kCallback. For
 * sprites, buttons and image views a picture name is tried as a frame first and passed on as a
 * texture name when no frame is found.
 */
#include "framework/loader/NodeClassProperties.h"

#include "engine/sprites/ParticleSystemQuad.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImageView.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIScrollView.h"
#include "framework/loader/NodeClasses.h"
#include "framework/loader/xmlLoader.h"
#include "framework/resources/ImageLookup.h"
#include "framework/values/ValueConversions.h"
#include "framework/widgets/LayerBlur.h"

namespace {

using engine::ui::Button;
using engine::ui::ScrollView;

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
        case xmlLoader::kImage: timer->setSprite(createImageSprite(value)); break;
        case xmlLoader::kBlending:
            // The blend function goes to the sprite the timer holds at this moment, so a kImage
            // row applied later puts in a sprite that this row has not touched. A timer without a
            // sprite skips the call, and the row still counts as handled.
            if (engine::Sprite* sprite = timer->getSprite()) sprite->setBlendFunc(strToBlendFunc(value));
            break;
        case xmlLoader::kProgressType:
            // Only the exact text "radial" selects the radial type; anything else, "Radial" and an
            // empty text included, gives a bar.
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
bool setCallback(const NodeClasses& classes, const std::string& description) {
    NodeCallback callback = xmlLoader::get_callback_by_description(description);
    // A description that yields no callback still counts as handled: the node keeps what it had,
    // and the row is not offered to another class.
    if (!callback) return true;
    // Both pointers are served here because the menu item's row is tried first and ends the
    // search; a node with both would not reach the button's own kCallback row.
    if (classes.menuItem) classes.menuItem->setCallback(callback);
    if (classes.button) classes.button->addClickEventListener(callback);
    return true;
}

bool setMenuItemProperty(const NodeClasses& classes, int id, const std::string& value) {
    switch (id) {
        case xmlLoader::kEnabled: classes.menuItem->setEnabled(strToBool(value)); return true;
        case xmlLoader::kCallback: return setCallback(classes, value);
        default: return false;
    }
}

// A button picture: the frame when one of that name is known, else the file.
void loadButtonTexture(Button* button, int id, const std::string& name) {
    engine::SpriteFrame* frame = findImageFrame(name);
    switch (id) {
        case xmlLoader::kImageNormal: frame ? button->loadTextureNormal(frame) : button->loadTextureNormal(name); break;
        case xmlLoader::kImageSelected: frame ? button->loadTexturePressed(frame) : button->loadTexturePressed(name); break;
        // setButtonProperty passes just the three picture ids, so the default stands for
        // kImageDisabled. A picture id added there needs its own case here, or it would replace
        // the disabled picture.
        default: frame ? button->loadTextureDisabled(frame) : button->loadTextureDisabled(name); break;
    }
}

bool setButtonProperty(const NodeClasses& classes, int id, const std::string& value) {
    Button* button = classes.button;
    switch (id) {
        case xmlLoader::kImageNormal:
        case xmlLoader::kImageSelected:
        case xmlLoader::kImageDisabled: loadButtonTexture(button, id, value); return true;
        case xmlLoader::kCallback: return setCallback(classes, value);
        case xmlLoader::kScaleEffect: {
            const bool on = strToBool(value);
            // Zoom and pressed action are set as a pair, so switching off undoes both: on gives
            // -0.1 and true, off gives 0 and false.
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
            // The value is the rectangle of the cap insets, not a yes or no, so having the row at
            // all is what turns scale-9 on.
            view->setScale9Enabled(true);
            view->setCapInsets(strToRect(value));
            return true;
        default: return false;
    }
}

ScrollView::Direction scrollDirection(const std::string& value) {
    if (value == "vertical") return ScrollView::Direction::VERTICAL;
    if (value == "both") return ScrollView::Direction::BOTH;
    // Answers for "horizontal" and equally for any text not matched above, an empty one included.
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
            const engine::Color4B color = strToColor4B(value);
            // The colour setter takes three channels, so the fourth is applied as the bar's
            // opacity: r 10, g 20, b 30, a 128 gives the colour (10, 20, 30) and the opacity 128.
            // The kScrollBarColor row sets the colour without an opacity call.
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
bool setWidgetProperty(const NodeClasses& classes, int id, const std::string& value) {
    // A class with no row for the id lets it fall through to the next check: kCallback gets false
    // from setScrollViewProperty and goes on to the layout and button checks.
    if (classes.scrollView && setScrollViewProperty(classes.scrollView, id, value)) return true;
    if (classes.layout && id == xmlLoader::kClipping) {
        classes.layout->setClippingEnabled(true);
        return true;
    }
    if (classes.button && setButtonProperty(classes, id, value)) return true;
    if (classes.imageView && setImageViewProperty(classes.imageView, id, value)) return true;
    return false;
}

}  // namespace

bool setNodeClassProperty(const NodeClasses& classes, int id, const std::string& value) {
    if (classes.sprite && setSpriteProperty(classes.sprite, id, value)) return true;
    if (classes.progressTimer && setProgressProperty(classes.progressTimer, id, value)) return true;
    if (classes.particles && id == xmlLoader::kResource) {
        classes.particles->initWithFile(value);
        return true;
    }
    if (classes.menuItem && setMenuItemProperty(classes, id, value)) return true;
    if (classes.blur && id == xmlLoader::kUseBlur) {
        classes.blur->setIsUseBlur(strToBool(value));
        return true;
    }
    // Reached only when each class above is absent or has no row for the id, so the widgets'
    // answer is the final one.
    return setWidgetProperty(classes, id, value);
}
