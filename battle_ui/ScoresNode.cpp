/*
 * Feeds the wave label of the panel from the wave generator: an observer keyed by the panel's
 * address, added in init and removed in the destructor, rewrites the text at each notice.
 */
#include "battle_ui/ScoresNode.h"

#include <cstdint>
#include <string>

#include "battle/ScoreCounter.h"
#include "battle/WaveGenerator.h"
#include "framework/actions/ActionText.h"

ScoresNode::~ScoresNode() { WaveGenerator::shared().observer().remove(reinterpret_cast<std::intptr_t>(this)); }

bool ScoresNode::init() {
    if (!ScoreLayer::init()) return false;
    load("ini/gamescene/top_panel.xml");
    WaveGenerator::shared().observer().add(reinterpret_cast<std::intptr_t>(this),
                                           [this](int index, int count) { on_change_wave(index, count); });
    return true;
}

void ScoresNode::onEnter() {
    ScoreLayer::onEnter();
    const WaveGenerator& waves = WaveGenerator::shared();
    // Notices tell only of later changes, so the present state is read here; otherwise the label
    // would keep the plain balance that bind() wrote.
    on_change_wave(static_cast<int>(waves.getWaveIndex()), static_cast<int>(waves.getWavesCount()));
}

void ScoresNode::on_change_wave(int index, int count) {
    // A layout without a wave label is allowed; the notice is then ignored.
    if (engine::Label* label = getLabel(ScoreCounter::kWaves)) {
        ActionText::setLabelText(label, std::to_string(index) + "/" + std::to_string(count));
    }
}
