// The chest a creep drops in battle: it takes a slot at once and flies from the kill to the
// corner of the field; a tap runs its "collect" events.
#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "framework/nodes/MenuExt.h"

class ChestIcon : public MenuExt {
public:
    static constexpr const char* kPath = "ini/layers/chest_icon.xml";

    static IntrusivePtr<ChestIcon> create(const engine::Vec2& position, int levelIndex, const engine::Size& gameArea) {
        return make_intrusive<ChestIcon>(position, levelIndex, gameArea);
    }
    using MenuExt::init;
    // Fails (no icon) when the chest finds no free slot.
    bool init(const engine::Vec2& position, int levelIndex, const engine::Size& gameArea);
    // "collect" runs the "collect" events.
    NodeCallback get_callback_by_description(const std::string& description) override;

    int getRarity() const { return m_rarity; }
    const char* typeName() const override { return "ChestIcon"; }

    // Where the icon flies to: near the kill, kept 100 points inside the field.
    static engine::Vec2 target(const engine::Vec2& position, const engine::Size& gameArea);

private:
    int m_rarity = -1;
};
