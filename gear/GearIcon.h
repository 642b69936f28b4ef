// One gear item (or a group of equal items) as a button: its picture, level and group size; held for a second it shows its description.
#pragma once

#include <string>

#include "engine/core/IntrusivePtr.h"
#include "framework/widgets/mlMenuItem.h"
#include "gear/GearItem.h"

class GearIcon : public mlMenuItem {
public:
    static constexpr const char* kWithCountPath = "ini/inventory/gearwithcount.xml";
    static constexpr const char* kPlainPath = "ini/inventory/gear.xml";
    // Shown for a kind that has no picture of its own, and while the gear atlas is missing.
    static constexpr const char* kUnknownPicture = "inv::gear/unknown.png";
    static constexpr const char* kPlaceholderPicture = "game::gem.png";
    static constexpr float kHoldForDescription = 1.f;

    static IntrusivePtr<GearIcon> create(const IntrusivePtr<GearItem>& item, bool withCount, int count, bool opaque) {
        return make_intrusive<GearIcon>(item, withCount, count, opaque);
    }
    bool init() override { return mlMenuItem::init(); }
    // Loads the icon's description with the item's picture, level and count as macros; a group
    // of `count` items shows count - 1 stacked backs.
    bool init(const IntrusivePtr<GearItem>& item, bool withCount, int count, bool opaque);
    const char* typeName() const override { return "GearIcon"; }

    // "inv::gear/<kind>.png" for the five kinds when the atlas has it, else the unknown-kind
    // picture, else a picture every build has (told once in the log).
    static std::string pictureOf(const std::string& gearName);

    const IntrusivePtr<GearItem>& item() const { return m_item; }
    int count() const { return m_count; }
    // The child "selection" marks the selected icon of a list.
    void setSelection(bool shown);

    // A press starts the description timer, a release ends the description.
    void selected() override;
    void unselected() override;

private:
    IntrusivePtr<GearItem> m_item;
    int m_count = 1;
    bool m_descriptionShown = false;
};
