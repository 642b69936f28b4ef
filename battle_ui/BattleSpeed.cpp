/*
 * Keeps a chosen rate and copies it to the global scheduler only while the battle node is running.
 * Each path out of the battle puts the scale back to 1, since the scheduler is shared with the
 * other screens.
 */
#include "battle_ui/BattleSpeed.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "framework/nodes/NodePath.h"

namespace {

void setTimeScale(float scale) { engine::Director::getInstance().getScheduler()->setTimeScale(scale); }

}  // namespace

BattleSpeed::~BattleSpeed() { setTimeScale(1.0f); }

void BattleSpeed::setRate(float rate) {
    m_rate = rate;
    showSpeedButtons();
    // Off stage the rate is only remembered; onStage(true) applies it later.
    if (m_battle.isRunning()) setTimeScale(m_rate);
}

void BattleSpeed::onStage(bool on) const { setTimeScale(on ? m_rate : 1.0f); }

void BattleSpeed::reset() {
    m_rate = 1.0f;
    setTimeScale(1.0f);
}

void BattleSpeed::showSpeedButtons() const {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return;
    // At rate 2.5 "timenorm" is shown and "timefast" hidden; at 1 it is the reverse.
    const bool fast = m_rate != 1.0f;
    if (engine::Node* button = getNodeByPath(scene, "scorepanel/menu/timefast")) button->setVisible(!fast);
    if (engine::Node* button = getNodeByPath(scene, "scorepanel/menu/timenorm")) button->setVisible(fast);
}
