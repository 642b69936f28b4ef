/*
 * Turns property rows, each an id with its text, into setter calls on a menu item or a scrolling
 * menu. setMenuProperty picks the class from the pointers NodeClasses holds, and the chosen
 * function converts the text to the type its setter takes. The bool that comes back tells whether
 * the id has a row here, not whether the text was well formed.
 */
#include "framework/loader/MenuProperties.h"

#include "framework/loader/NodeClasses.h"
#include "framework/loader/xmlLoader.h"
#include "framework/resources/LanguageHook.h"
#include "framework/values/ValueConversions.h"
#include "framework/widgets/ScrollMenu.h"
#include "framework/widgets/mlMenuItem.h"

namespace {

bool setMenuItemProperty(mlMenuItem* item, int id, const std::string& value) {
    switch (id) {
        case xmlLoader::kImageNormal: item->setImageNormal(value); break;
        case xmlLoader::kImageSelected: item->setImageSelected(value); break;
        case xmlLoader::kImageDisabled: item->setImageDisabled(value); break;
        // Translated, then expanded again: translations may hold macros.
        case xmlLoader::kText: item->setText(xmlLoader::macros::parse(languageString(value))); break;
        case xmlLoader::kFont: item->setFont(value); break;
        case xmlLoader::kFontTTF: item->setTtfFontName(value); break;
        case xmlLoader::kFontSize: item->setFontSize(strToInt(value)); break;
        case xmlLoader::kScaleEffect: item->setScaleEffect(strToBool(value)); break;
        case xmlLoader::kSound: item->setSound(value); break;
        // An id with no row here, such as kCallback, leaves the item untouched and goes back as
        // false.
        default: return false;
    }
    return true;
}

bool setScrollMenuProperty(ScrollMenu* menu, int id, const std::string& value) {
    switch (id) {
        case xmlLoader::kCols: menu->setAlignedColums(strToInt(value)); break;
        case xmlLoader::kAlignStartPos: menu->setAlignedStartPosition(strToPoint(value)); break;
        case xmlLoader::kGridSize: menu->setGrisSize(strToSize(value)); break;
        case xmlLoader::kScissorRect: menu->setScissorRect(strToRect(value)); break;
        case xmlLoader::kScissorEnabled: menu->setScissorEnabled(strToBool(value)); break;
        case xmlLoader::kScrollEnabled: menu->setScrollEnabled(strToBool(value)); break;
        case xmlLoader::kAllowScrollByX: menu->setAllowScrollByX(strToBool(value)); break;
        case xmlLoader::kAllowScrollByY: menu->setAllowScrollByY(strToBool(value)); break;
        // Wheel scrolling of menus is not part of the game.
        case xmlLoader::kMouseScrollEnabled:
        // Both ids still end in true, so the caller takes them as handled and does not look for
        // another row.
        case xmlLoader::kMouseScrollSpeed: break;
        default: return false;
    }
    return true;
}

}  // namespace

bool setMenuProperty(const NodeClasses& classes, int id, const std::string& value) {
    // The first class found decides alone: an id the item has no row for gives false without a
    // look at scrollMenu.
    if (classes.mlItem) return setMenuItemProperty(classes.mlItem, id, value);
    if (classes.scrollMenu) return setScrollMenuProperty(classes.scrollMenu, id, value);
    return false;
}
