// The money panel: labels that show the balances of the battle's accounts (in a game, the score
// counter's) and roll to each new value.
#pragma once

#include <map>
#include <string>

#include "engine/core/IntrusivePtr.h"
#include "engine/text/Label.h"
#include "framework/nodes/LayerExt.h"

class ScoreLayer : public LayerExt {
public:
    // The tag of the roll action on a label, so that a new change replaces the running roll.
    static constexpr int kRollActionTag = 1;
    static constexpr float kRollDuration = 0.5f;

    static IntrusivePtr<ScoreLayer> create() { return make_intrusive<ScoreLayer>(); }
    ~ScoreLayer() override;

    // The panel leaves the back key to the screen under it.
    bool init() override;
    // Binds each balance whose "path_to_..." parameter names a label, and shows its value.
    void onLoaded() override;
    // Rolls the label over half a second while on stage, else shows the value at once.
    void onChange(int kind, int value);
    // "shop" and "shop_gold" open the currency store; nothing else answers here.
    NodeCallback get_callback_by_description(const std::string& description) override;

    engine::Label* getLabel(int kind) const;
    const char* typeName() const override { return "ScoreLayer"; }

private:
    void bind(int kind, const std::string& parameter);

    std::map<int, IntrusivePtr<engine::Label>> m_labels;
    std::map<int, int> m_shown;
};
