// The description panel of the tower menus: a tower's name, damage, range, speed and text, shown beside the menu.
#pragma once

#include <string>

#include "engine/core/IntrusivePtr.h"
#include "engine/scene/Node.h"
#include "framework/widgets/Text.h"

class TowerDescription {
public:
    // The battle's top bar (money, lives, waves, pause) takes this much of the screen's top;
    // the panel never slides under it.
    static constexpr float kTopBarHeight = 72;

    // The child "desc" of the menu and its labels "name", "text", "dmg", "rng", "spd"; missing
    // ones are skipped when the panel is filled.
    void find(engine::Node* menu);
    // The stats of `statsLevel`; the text is the tower's own.
    void show(const std::string& tower, int statsLevel);
    // One more line under the text shown.
    void addNote(const std::string& line);
    // On the right of its place, or mirrored to the left when the menu stands in the right half
    // of the view; at its authored height, or lower when that would put its top under the top bar.
    void placeBeside(float menuX);
    engine::Node* node() const { return m_node.get(); }
    bool exists() const { return m_node != nullptr; }

private:
    static void setLabel(Text* label, const std::string& text);
    // The authored height, lowered until the panel's top edge is below the top bar.
    float heightBelowTopBar() const;

    IntrusivePtr<engine::Node> m_node;
    float m_authoredY = 0;
    IntrusivePtr<Text> m_name, m_text, m_damage, m_range, m_speed;
};
