// The built-in player: plays the running battle through the same taps a person makes (tower
// places, menu buttons, wave icons, bonus items), building and upgrading as money allows,
// calling waves early and dropping bonus items, until the battle ends. A window that opens over
// the battle (a unit's description, the pause window) it closes through its close control.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"

class GameLayer;

class AutoPlayer {
public:
    // The player thinks every this many battle steps, so menus have time to open between taps.
    // Counted in steps, it thinks at the same moments of the battle at every speed; 10 steps are
    // a whole number of frames at the normal speed (10) and at the fast one (4).
    static constexpr long kThinkSteps = 10;

    // Taps go to `tap` (a screen point, design points, origin bottom-left).
    explicit AutoPlayer(std::function<void(const engine::Vec2&)> tap);
    virtual ~AutoPlayer() = default;
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;
    // One frame; once every kThinkSteps battle steps (or frames, while a window holds the
    // battle) one tap at most.
    void step();

    int getTaps() const { return m_taps; }

protected:
    // One tap of a plan, resolved when its turn comes: where to tap, or nothing to give up the plan.
    using Step = std::function<std::optional<engine::Vec2>(GameLayer&)>;

    // Lays the next plan when none runs: call a wave whenever one is offered, else build, else
    // upgrade, else drop a bonus item.
    virtual void plan(GameLayer& layer);
    // A step of the running plan found nothing to tap and the rest of the plan was dropped.
    virtual void planGivenUp(GameLayer& /*layer*/) {}
    bool planWaveCall(GameLayer& layer);
    // Taps that close a tower or build menu left open, when one is.
    void planMenuClosing(GameLayer& layer);
    // Mark the place at that screen point, tap the tower button `pick` finds, confirm.
    void planBuildAt(const engine::Vec2& placePoint, Step pick);
    // Select the tower at that screen point, tap "upgrade", confirm.
    void planUpgradeAt(const engine::Vec2& towerPoint);
    // Take the bonus item of that name from the box and drop it at that screen point.
    void planBonusItemAt(const std::string& item, const engine::Vec2& target);
    // The build menu's button of that tower kind while the money covers it, else nothing.
    static std::optional<engine::Vec2> towerButton(GameLayer& layer, const std::string& kind);

private:
    void think(GameLayer& layer);
    bool planBuild(GameLayer& layer);
    bool planUpgrade(GameLayer& layer);
    bool planBonusItem(GameLayer& layer);
    void tap(const engine::Vec2& point);

    std::function<void(const engine::Vec2&)> m_tap;
    std::deque<Step> m_plan;
    // The last grid point of kThinkSteps the player thought at.
    long m_thoughtAt = 0;
    // The battle's steps at the last frame, and the frames since they last moved.
    long m_lastSteps = 0;
    long m_heldFrames = 0;
    int m_taps = 0;
    unsigned m_builds = 0;
    unsigned m_upgradeTurn = 0;
};
