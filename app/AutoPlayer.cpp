#include "app/AutoPlayer.h"

#include <string>
#include <vector>

#include "app/ShownNodes.h"
#include "battle/Unit.h"
#include "battle_ui/GameLayer.h"
#include "battle_ui/MenuCreateTower.h"
#include "battle_ui/MenuTower.h"
#include "engine/scene/Layer.h"
#include "framework/nodes/SmartScene.h"
#include "framework/values/StringUtils.h"

namespace {

// The screen point at the middle of the node's box.
engine::Vec2 centreOnScreen(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

std::optional<engine::Vec2> tapShown(engine::Node* root, const std::string& name) {
    engine::Node* node = ShownNodes::find(root, name);
    if (!node) return std::nullopt;
    return centreOnScreen(node);
}

// The controls a player taps to close a window over the battle: the "close" button of a unit's
// description (and of other windows built the same way), the pause window's "resume".
const char* const kCloseControls[] = {"close", "resume"};

// The close control of the window on top of the battle: of the scene's shown layers besides
// the battle's own (the score panel is one too), the highest one that has such a control.
engine::Node* closeControlOverBattle(GameLayer& layer) {
    auto* scene = dynamic_cast<SmartScene*>(layer.getScene());
    if (!scene || scene->getGroupCount() < 2) return nullptr;
    engine::Node* found = nullptr;
    int foundZ = 0;
    for (engine::Node* child : scene->getChildren()) {
        if (child == scene->getMainLayer() || !dynamic_cast<engine::Layer*>(child) || !child->isVisible()) continue;
        if (found && child->getLocalZOrder() < foundZ) continue;
        for (const char* name : kCloseControls) {
            if (engine::Node* control = ShownNodes::find(child, name)) {
                found = control;
                foundZ = child->getLocalZOrder();
                break;
            }
        }
    }
    return found;
}

// The build menu while it is open. One closing stays on screen a moment longer (its closing
// animation): how long in battle steps depends on the frame length, so the player goes by the
// menu's own state.
engine::Node* buildMenu(GameLayer& layer) {
    MenuCreateTower* menu = layer.getBuildMenu();
    return menu && !menu->isHidden() ? menu : nullptr;
}
engine::Node* towerMenu(GameLayer& layer) { return layer.getTowerMenu(); }

// A tower button of the build menu the player can pay for now: shown, and not the look of an
// unaffordable or locked tower.
std::vector<engine::Node*> affordableTowerButtons(GameLayer& layer) {
    std::vector<engine::Node*> buttons;
    engine::Node* menu = buildMenu(layer);
    engine::Node* row = menu ? ShownNodes::find(menu, "menu") : nullptr;
    if (!row) return buttons;
    for (engine::Node* child : row->getChildren()) {
        const std::string& name = child->getName();
        const bool plain = name.find('_') == std::string::npos && name != "confirm" && name != "lock";
        if (plain && ShownNodes::isShown(child)) buttons.push_back(child);
    }
    return buttons;
}

// The tap that closes a tower or build menu left open by a plan given up for want of money:
// the selected tower or the marked place once more. Such a menu is drawn over the wave icons
// and takes the taps meant for them.
std::optional<engine::Vec2> openMenuCloser(GameLayer& layer) {
    const MenuTower* tower = layer.getTowerMenu();
    if (tower && !tower->isHidden() && layer.getSelectedUnit()) return layer.mapToScreen(layer.getSelectedUnit()->getPosition());
    const MenuCreateTower* build = layer.getBuildMenu();
    TowerPlace* place = layer.getSelectedTowerPlaces();
    if (build && !build->isHidden() && !build->isAnimating() && place) return layer.mapToScreen(place->getPosition());
    return std::nullopt;
}

}  // namespace

AutoPlayer::AutoPlayer(std::function<void(const engine::Vec2&)> tap) : m_tap(std::move(tap)) {}

void AutoPlayer::step() {
    GameLayer* layer = GameLayer::getInstance();
    if (!layer || layer->isFinished()) return;
    const long steps = layer->getGameBoard().getClock().getSteps();
    // A window over the battle holds it and no step passes: the player then thinks on frames,
    // as many as it waits steps otherwise, to close the window.
    m_heldFrames = steps == m_lastSteps ? m_heldFrames + 1 : 0;
    m_lastSteps = steps;
    const long gridPoint = steps / kThinkSteps * kThinkSteps;
    const bool heldLongEnough = m_heldFrames > 0 && m_heldFrames % kThinkSteps == 0;
    if (gridPoint == m_thoughtAt && !heldLongEnough) return;
    m_thoughtAt = gridPoint;
    think(*layer);
}

void AutoPlayer::think(GameLayer& layer) {
    // A window over the battle pauses it and takes every tap: close it first, and start the
    // interrupted plan afresh afterwards.
    if (engine::Node* close = closeControlOverBattle(layer)) {
        m_plan.clear();
        tap(centreOnScreen(close));
        return;
    }
    if (m_plan.empty()) plan(layer);
    if (m_plan.empty()) return;
    const Step next = m_plan.front();
    m_plan.pop_front();
    const std::optional<engine::Vec2> point = next(layer);
    if (point) {
        tap(*point);
    } else {
        m_plan.clear();
        planGivenUp(layer);
    }
}

void AutoPlayer::plan(GameLayer& layer) {
    (void)(planWaveCall(layer) || planBuild(layer) || planUpgrade(layer) || planBonusItem(layer));
}

void AutoPlayer::planMenuClosing(GameLayer& layer) {
    if (openMenuCloser(layer)) m_plan.push_back([](GameLayer& l) { return openMenuCloser(l); });
}

bool AutoPlayer::planWaveCall(GameLayer& layer) {
    for (const auto& icon : layer.getWaveIcons()) {
        if (!ShownNodes::isShown(icon.get())) continue;
        planMenuClosing(layer);
        m_plan.push_back([](GameLayer& l) -> std::optional<engine::Vec2> {
            for (const auto& shown : l.getWaveIcons()) {
                if (ShownNodes::isShown(shown.get())) return centreOnScreen(shown->getIconItem());
            }
            return std::nullopt;
        });
        return true;
    }
    return false;
}

bool AutoPlayer::planBuild(GameLayer& layer) {
    if (!layer.isTouchNormal() || !layer.getBuildMenu()) return false;
    std::vector<TowerPlace*> free;
    for (const auto& place : layer.getTowerPlaces()) {
        if (place->getActive()) free.push_back(place.get());
    }
    if (free.empty()) return false;
    TowerPlace* place = free[m_builds % free.size()];
    const engine::Vec2 placePoint = layer.mapToScreen(place->getPosition());
    const unsigned turn = m_builds++;
    // Any tower the money covers, each build the next one along the row.
    planBuildAt(placePoint, [turn](GameLayer& l) -> std::optional<engine::Vec2> {
        const std::vector<engine::Node*> buttons = affordableTowerButtons(l);
        if (buttons.empty()) return std::nullopt;
        return centreOnScreen(buttons[turn % buttons.size()]);
    });
    return true;
}

void AutoPlayer::planBuildAt(const engine::Vec2& placePoint, Step pick) {
    // A place still marked from an earlier plan is unmarked by this tap; the next plan marks it.
    m_plan.push_back([placePoint](GameLayer&) -> std::optional<engine::Vec2> { return placePoint; });
    m_plan.push_back(std::move(pick));
    m_plan.push_back([](GameLayer& l) { return tapShown(buildMenu(l), "confirm"); });
}

std::optional<engine::Vec2> AutoPlayer::towerButton(GameLayer& layer, const std::string& kind) {
    for (engine::Node* button : affordableTowerButtons(layer)) {
        if (button->getName() == kind) return centreOnScreen(button);
    }
    return std::nullopt;
}

bool AutoPlayer::planUpgrade(GameLayer& layer) {
    if (!layer.isTouchNormal() || !towerMenu(layer)) return false;
    // The board's own list, not the map's children: those are put in drawing order only
    // when the scene is walked, so their order would depend on whether frames are drawn.
    std::vector<Unit*> towers;
    for (const auto& unit : layer.getGameBoard().getUnits()) {
        if (unit->getType() == kUnitTypeTower && unit->getLevel() < unit->getMaxLevel()) towers.push_back(unit.get());
    }
    if (towers.empty()) return false;
    planUpgradeAt(layer.mapToScreen(towers[m_upgradeTurn++ % towers.size()]->getPosition()));
    return true;
}

void AutoPlayer::planUpgradeAt(const engine::Vec2& towerPoint) {
    m_plan.push_back([towerPoint](GameLayer&) -> std::optional<engine::Vec2> { return towerPoint; });
    m_plan.push_back([](GameLayer& l) { return tapShown(towerMenu(l), "upgrade"); });
    m_plan.push_back([](GameLayer& l) { return tapShown(towerMenu(l), "confirm"); });
}

bool AutoPlayer::planBonusItem(GameLayer& layer) {
    if (!layer.isTouchNormal()) return false;
    Unit* creep = nullptr;
    for (const auto& unit : layer.getGameBoard().getUnits()) {
        if (unit->getType() == kUnitTypeCreep) creep = unit.get();
    }
    if (!creep || layer.getBoxMenus().empty()) return false;
    BoxMenu* box = layer.getBoxMenus().front().get();
    for (const auto& [name, item] : box->getItems()) {
        if (!box->isItemActive(name)) continue;
        planBonusItemAt(name, layer.mapToScreen(creep->getPosition()));
        return true;
    }
    return false;
}

void AutoPlayer::planBonusItemAt(const std::string& item, const engine::Vec2& target) {
    m_plan.push_back([item](GameLayer& l) { return tapShown(l.getBoxMenus().front().get(), item); });
    m_plan.push_back([target](GameLayer&) -> std::optional<engine::Vec2> { return target; });
}

void AutoPlayer::tap(const engine::Vec2& point) {
    ++m_taps;
    m_tap(point);
}
