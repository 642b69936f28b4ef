// The garage screen: seven upgrade lines of four levels each, the chosen level's description and
// the "train" button that buys it.
#pragma once

#include <string>
#include <vector>

#include "framework/nodes/LayerExt.h"

class mlMenuItem;

class GarageLayer : public LayerExt {
public:
    static constexpr const char* kPath = "ini/layers/garage.xml";

    static IntrusivePtr<GarageLayer> create() { return make_intrusive<GarageLayer>(); }
    ~GarageLayer() override;

    // Loads the description, shows the bought levels and follows the gems.
    bool init() override;
    // "items": one child per slot, its "name" (the garage's lines, in their order).
    bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element) override;
    // "upgrade:slot:S,upgrade:L" selects level L of slot S; "train" buys the selection.
    NodeCallback get_callback_by_description(const std::string& description) override;
    // Leaving the garage opens the map.
    void disappearance(bool force) override;

    void select(int slot, int level);
    void train();
    // The bought levels and the prices of the next ones on the slot buttons.
    void fetch();
    void fetchDescription();

    int selectedSlot() const { return m_slot; }
    int selectedLevel() const { return m_level; }
    const char* typeName() const override { return "GarageLayer"; }

private:
    mlMenuItem* upgradeItem(int slot, int level);
    bool isSlot(int slot) const { return slot >= 0 && slot < static_cast<int>(m_names.size()); }
    void setText(const std::string& path, const std::string& text);
    std::intptr_t key() const { return reinterpret_cast<std::intptr_t>(this); }

    std::vector<std::string> m_names;
    int m_slot = -1;
    int m_level = -1;
};
