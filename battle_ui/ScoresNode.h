// The battle's score panel along the top of the screen: the money panel plus the wave counter.
#pragma once

#include "battle_ui/ScoreLayer.h"

class ScoresNode : public ScoreLayer {
public:
    static IntrusivePtr<ScoresNode> create() { return make_intrusive<ScoresNode>(); }
    ~ScoresNode() override;

    // Loads ini/gamescene/top_panel.xml and follows the wave scheduler.
    bool init() override;
    void onEnter() override;
    // The wave label shows "index/count".
    void on_change_wave(int index, int count);

    const char* typeName() const override { return "ScoresNode"; }
};
