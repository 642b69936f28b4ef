/*
 * Builds an inventory button for a gear item and turns a long press into description events. The
 * two-stage init puts the item's values into loader macros, loads one of two layouts that read
 * them, then erases the macros and reveals the stacked backs. Pressing and releasing work through
 * one keyed timer and one flag, which keep the show and hide events paired.
 */
#include "gear/GearIcon.h"

#include <set>

#include "engine/core/Log.h"
#include "framework/loader/xmlLoader.h"
#include "framework/resources/ImageManager.h"
#include "framework/values/ValueConversions.h"

namespace {

const char kHoldKey[] = "GearIcon_hold";
const char* const kMacros[] = {"image", "gearname", "level", "count", "count_visibled", "bg_opacity"};

bool hasFrame(const std::string& name) { return ImageManager::shared().spriteFrame(name) != nullptr; }

}  // namespace

std::string GearIcon::pictureOf(const std::string& gearName) {
    const std::string own = "inv::gear/" + gearName + ".png";
    // A name outside the known kinds has order 0 and goes straight to the fallbacks, even if the
    // atlas holds a picture under that name.
    if (GearItem::orderOf(gearName) != 0 && hasFrame(own)) return own;
    if (hasFrame(kUnknownPicture)) return kUnknownPicture;
    static std::set<std::string> told;
    // The insert succeeds once per gear name, so a list redrawn many times logs each name a single
    // time.
    if (told.insert(gearName).second)
        engine::log("GearIcon: no picture %s nor %s; gear \"%s\" shows %s", own.c_str(), kUnknownPicture, gearName.c_str(),
                    kPlaceholderPicture);
    return kPlaceholderPicture;
}

bool GearIcon::init(const IntrusivePtr<GearItem>& item, bool withCount, int count, bool opaque) {
    if (!mlMenuItem::init() || !item) return false;
    m_item = item;
    m_count = count;
    xmlLoader::macros::set("image", pictureOf(item->getName()));
    xmlLoader::macros::set("gearname", item->getName());
    xmlLoader::macros::set("level", toStr(item->getLevel()));
    xmlLoader::macros::set("count", toStr(count));
    xmlLoader::macros::set("count_visibled", boolToStr(count > 1));
    xmlLoader::macros::set("bg_opacity", opaque ? "255" : "1");
    NodeExt::load(withCount ? kWithCountPath : kPlainPath);
    // Macros are shared by the whole loader, so values left here would leak into the next layout
    // that uses the same names.
    for (const char* name : kMacros) xmlLoader::macros::erase(name);
    // A count of 4 shows back1 to back3. The loop ends at the first back the layout lacks, so
    // larger groups look alike.
    for (int i = 1; i < count; ++i) {
        engine::Node* back = getChildByName("back" + toStr(i));
        if (!back) break;
        back->setVisible(true);
    }
    return true;
}

void GearIcon::setSelection(bool shown) {
    if (engine::Node* selection = getChildByName("selection")) selection->setVisible(shown);
}

void GearIcon::selected() {
    mlMenuItem::selected();
    // The timer runs under kHoldKey so that a release before the time is up can cancel it in
    // unselected().
    scheduleOnce(
        [this](float) {
            m_descriptionShown = true;
            runEvent("show_desc");
        },
        kHoldForDescription, kHoldKey);
}

void GearIcon::unselected() {
    mlMenuItem::unselected();
    unschedule(kHoldKey);
    // After a short tap the description was never shown, so no hide event is sent.
    if (!m_descriptionShown) return;
    m_descriptionShown = false;
    runEvent("hide_desc");
}
