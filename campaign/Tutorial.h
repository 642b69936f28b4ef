// One hint window: a node description with properties of its own that can block the battle,
// pause the waves, give money or gear and hand over to a next tutorial.
#pragma once

#include <string>

#include "engine/core/IntrusivePtr.h"
#include "engine/scene/Layer.h"
#include "framework/nodes/NodeExt.h"

class Tutorial : public engine::Layer, public NodeExt {
public:
    // The tutorial's own property ids, next to the loader's.
    enum Property {
        kAutoPos = 105, kParent, kAsBlockingLayer, kCloseByTap, kNextTutorial, kShopGift, kBlockGameLayer,
        kExcludeTower, kUnExcludeTower, kAddGold, kMinSilver, kWavesPause, kAddGears,
    };

    static IntrusivePtr<Tutorial> create(const std::string& filename) { return make_intrusive<Tutorial>(filename); }
    using engine::Layer::init;
    bool init(const std::string& filename);
    // Books the property names with the node loader.
    static void bookProperties();

    // The events "onenter" and "onexit".
    void enter();
    void exit();
    const std::string& next() const { return m_next; }

    bool setProperty(int id, const std::string& value) override;
    using NodeExt::setProperty;
    // "select_end1", "select_end2": the story choice; others go to the node extension.
    NodeCallback get_callback_by_description(const std::string& description) override;

    const char* typeName() const override { return "Tutorial"; }

private:
    void addGears(const std::string& value) const;
    void closeByTaps();
    void chooseEnd(int choice);

    std::string m_next;
};
