/*
 * Plays the campaign by tapping the game's own screens, working through m_targets, a list of
 * levels and modes. Each frame step() finds out which screen shows and checks its time limit; then
 * it follows an open tutorial, lets the battle player move or calls the screen's own action. The
 * loading screen's hook hands over each new battle, whose finish callback reports it and chooses
 * between a retry and the next target. m_wait spaces out the taps outside battles. fail() and
 * finish() set m_finished, after which step() does nothing.
 */
#include "app/CampaignPlayer.h"

#include <cstdio>
#include <filesystem>
#include <iterator>

#include "app/BattleDriver.h"
#include "app/LevelLoadingScene.h"
#include "app/ShownNodes.h"
#include "app/TitleLayer.h"
#include "battle_ui/GameLayer.h"
#include "battle_ui/GameScene.h"
#include "battle_ui/ScoreLayer.h"
#include "battle_ui/VictoryMenu.h"
#include "campaign/CampaignLevels.h"
#include "campaign/IslandLayer.h"
#include "campaign/MapScene.h"
#include "campaign/TutorialManager.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopApplication.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/MenuItem.h"
#include "framework/nodes/NodePath.h"
#include "gear/GearIcon.h"
#include "gear/GearItem.h"
#include "gear/InventoryGearList.h"
#include "gear/InventoryLayer.h"
#include "gear/UnitDetails.h"
#include "storage/UserData.h"

namespace {

// The windows of the map's menu the player opens once: the button, the window's name and the
// button that closes it.
struct MapWindow {
    // This is a node path from the map layer, while `window` is the name of a child of the scene
    // and `close` a node name searched for inside that window.
    const char* button;
    const char* window;
    const char* close;
};
// The windows are visited in this order. m_windowsVisited and m_openWindow are indices into this
// table.
constexpr MapWindow kMapWindows[] = {
    {"menu/settings", "settings", "resume"}, {"menu/credits", "credits", "close"}, {"menu/wiki", "wiki_units", "close"}};

// The inventory's question before gear is attached, which the hint's drag brings up.
const std::string kAttachQuestion = "dialog_attachgear";

// Frames between two taps on the screens around the battles: windows fly in meanwhile.
constexpr int kTapPause = 30;
// Frames the inventory stays open before the player leaves it: past its opening event, which
// may open a hint.
constexpr int kInventoryLookFrames = 60;
// The dragged gear shows this far above the finger (the list's "shiftonpullgear"), and it is
// the gear that has to land on the slot.
const engine::Vec2 kGearAboveFinger(0, 60);
// Frames a screen shows before its picture is taken.
constexpr int kPictureDelay = 20;
constexpr int kResultPictureDelay = 50;
constexpr double kStepsPerSecond = 60;

// The point a tap on the node lands on: a menu item's hit area, or the node's box, at its middle.
engine::Vec2 tapPoint(const engine::Node* node) {
    // The item's rect is in its parent's space, so the parent converts it. An area at (10, 20)
    // sized 100 by 40 gives the parent point (60, 40).
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(node); item && item->getParent()) {
        const engine::Rect area = item->rect();
        return item->getParent()->convertToWorldSpace(
            {area.origin.x + area.size.width * 0.5f, area.origin.y + area.size.height * 0.5f});
    }
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

// Finds the first direct child of type T that is running. A null scene gives null, so callers can
// pass the running scene unchecked.
template <class T>
T* runningChild(engine::Node* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child); found && found->isRunning()) return found;
    }
    return nullptr;
}

// The top window of a scene's stack besides its main layer: the last running layer added. The
// money panel over the map is a layer too, but no window.
engine::Node* topWindow(SmartScene& scene) {
    engine::Node* top = nullptr;
    for (engine::Node* child : scene.getChildren()) {
        if (child == scene.getMainLayer() || !dynamic_cast<engine::Layer*>(child) || !child->isRunning()) continue;
        if (dynamic_cast<ScoreLayer*>(child)) continue;
        // On equal z order the later child wins, as `>=` replaces the one found before.
        if (!top || child->getLocalZOrder() >= top->getLocalZOrder()) top = child;
    }
    return top;
}

}  // namespace

// These names end up in the final report line, in failure reasons and in picture file names, so
// changing one changes that output.
const char* CampaignPlayer::screenName(Screen screen) {
    switch (screen) {
        case Screen::None: return "none";
        case Screen::Title: return "title";
        case Screen::Map: return "map";
        case Screen::Island: return "island";
        case Screen::Loading: return "loading";
        case Screen::Battle: return "battle";
        case Screen::Result: return "result";
        case Screen::Window: return "window";
        case Screen::MapWindow: return "map window";
        case Screen::Inventory: return "inventory";
    }
    return "none";
}

CampaignPlayer::CampaignPlayer(Limits limits, std::function<void(const std::string&)> report, std::string pictureFolder)
    : m_limits(limits), m_report(std::move(report)), m_pictureFolder(std::move(pictureFolder)) {
    // The normal levels all come before the hard ones: with two levels the order is 0 and 1
    // normal, then 0 and 1 hard.
    for (GameMode mode : {kGameModeNormal, kGameModeHard}) {
        for (int level = 0; level < m_limits.levels; ++level) m_targets.push_back({level, mode});
    }
    if (!m_pictureFolder.empty()) {
        std::error_code error;
        // The overload with an error code does not throw; a folder that could not be made shows up
        // later, when a screenshot cannot be written.
        std::filesystem::create_directories(m_pictureFolder, error);
    }
}

CampaignPlayer::~CampaignPlayer() {
    // The hook, the closed listener and the scheduled step capture `this` and would otherwise call
    // a destroyed player.
    LevelLoadingScene::setBattleHook(nullptr);
    if (!m_started) return;
    engine::Director::getInstance().getScheduler()->unscheduleUpdate(this);
    TutorialManager::shared().setClosedListener(nullptr);
}

void CampaignPlayer::start() {
    m_started = true;
    TutorialManager::shared().setClosedListener(
        [this](const std::string& name, const std::string& cause) { tutorialClosed(name, cause); });
    LevelLoadingScene::setBattleHook([this](GameScene& scene) { battleOpened(scene); });
    engine::Director::getInstance().getScheduler()->scheduleUpdate([this](float) { step(); }, this, false);
}

// The order of the checks decides the answer: an open window is looked for before the main layer,
// or a window over the map would pass for the map itself. For Screen::MapWindow it also sets
// m_openWindow, which act() and pictureName() read afterwards.
CampaignPlayer::Screen CampaignPlayer::currentScreen() {
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (!running) return Screen::None;
    if (auto* battle = dynamic_cast<GameScene*>(running)) {
        GameLayer* layer = battle->getGameLayer();
        // Counts as the result from the moment the battle is finished, even before the result
        // window is there.
        return layer && layer->isFinished() ? Screen::Result : Screen::Battle;
    }
    if (dynamic_cast<LevelLoadingScene*>(running)) return Screen::Loading;
    auto* scene = dynamic_cast<SmartScene*>(running);
    if (!scene) return Screen::None;
    // The title's fade to the map is a window of its own, which closes by itself.
    if (auto* title = dynamic_cast<TitleLayer*>(scene->getMainLayer()); title && title->isLeaving()) return Screen::Title;
    if (scene->getGroupCount() > 1) {
        if (runningChild<IslandLayer>(scene)) return Screen::Island;
        for (size_t window = 0; window < std::size(kMapWindows); ++window) {
            if (!scene->getChildByName(kMapWindows[window].window)) continue;
            m_openWindow = window;
            return Screen::MapWindow;
        }
        return Screen::Window;
    }
    if (dynamic_cast<MapScene*>(scene)) return Screen::Map;
    if (dynamic_cast<TitleLayer*>(scene->getMainLayer())) return Screen::Title;
    if (dynamic_cast<InventoryLayer*>(scene->getMainLayer())) return Screen::Inventory;
    return Screen::None;
}

void CampaignPlayer::step() {
    if (m_finished) return;
    // The picture's delay counts the frames stepped, drawn or not.
    if (!m_pendingPicture.empty() && m_pictureDelay > 0) --m_pictureDelay;
    const Screen screen = currentScreen();
    const void* scene = engine::Director::getInstance().getRunningScene();
    // The scene's address is compared as well, so a new scene of the same kind counts as a change
    // and restarts the frame count. The pointer is not dereferenced.
    if (screen != m_screen || scene != m_scene) {
        m_screen = screen;
        m_scene = scene;
        onScreenChanged(screen);
    }
    ++m_screenFrames;
    checkTime(screen);
    // checkTime() may have just ended the run, and no tap should follow that.
    if (m_finished) return;
    // Battles bypass m_wait: their player paces itself by battle steps, and the hash grid has to
    // be checked on each frame.
    if (screen == Screen::Battle) {
        // A hint's target is tapped as soon as it shows, before the battle's own player goes on.
        if (!followTutorial() && m_battlePlayer) m_battlePlayer->step();
        hashStep();
        return;
    }
    // The result window comes a moment after the battle's end; its picture waits for it.
    if (screen == Screen::Result && !runningChild<VictoryMenu>(engine::Director::getInstance().getRunningScene()))
        m_pictureDelay = kResultPictureDelay;
    if (m_wait > 0) {
        --m_wait;
        return;
    }
    // A true result means the hint used this frame, so the screen's own action has to wait for a
    // later one.
    if (!followTutorial()) act(screen);
}

void CampaignPlayer::onScreenChanged(Screen screen) {
    // The limit applies to one stay on a screen, not to the sum of several visits.
    m_screenFrames = 0;
    m_wait = kTapPause;
    const std::string picture = pictureName(screen);
    // A new picture replaces one still pending, so a screen left before its delay runs out gets
    // none. A screen without a picture name leaves the pending one in place.
    if (!m_pictureFolder.empty() && !picture.empty()) {
        m_pendingPicture = picture;
        // The result window has popped in by then, its buttons not yet.
        m_pictureDelay = screen == Screen::Result ? kResultPictureDelay : kPictureDelay;
    }
}

std::string CampaignPlayer::pictureName(Screen screen) const {
    const Target* next = target();
    // The suffix comes from the current target: the map before level 3 gives "map_3_" plus the
    // mode's name, and the map after the last target gives plain "map.png". A retry uses the same
    // names again.
    const std::string battle =
        next ? "_" + std::to_string(next->level) + "_" + gameModeToStr(next->mode) : std::string();
    switch (screen) {
        case Screen::Title: return "title.png";
        case Screen::MapWindow: return std::string(kMapWindows[m_openWindow].window) + ".png";
        case Screen::Inventory: return "inventory.png";
        case Screen::Map:
        case Screen::Island:
        case Screen::Loading:
        case Screen::Battle:
        case Screen::Result: return std::string(screenName(screen)) + battle + ".png";
        default: return {};
    }
}

void CampaignPlayer::frameDrawn(engine::DesktopApplication& app) {
    if (!wantsPicture()) return;
    const std::string path = (std::filesystem::path(m_pictureFolder) / m_pendingPicture).string();
    if (!app.saveScreenshot(path)) engine::log("brakmoor: cannot write the screenshot %s", path.c_str());
    // Cleared even when writing failed, so there is no second try and a tutorial waiting for its
    // picture can go on.
    m_pendingPicture.clear();
}

void CampaignPlayer::checkTime(Screen screen) {
    if (screen == Screen::Battle) {
        GameLayer* layer = GameLayer::getInstance();
        // Battle time comes from the clock's steps, so it does not depend on the play speed: 3600
        // steps are 60 seconds. Other screens are limited by frames instead.
        const double seconds = layer ? double(layer->getGameBoard().getClock().getSteps()) / kStepsPerSecond : 0;
        if (seconds > m_limits.battleSeconds) fail("the battle screen took longer than its time", true);
        return;
    }
    if (m_screenFrames > m_limits.screenFrames)
        fail(std::string("the ") + screenName(screen) + " screen did not move on within its time", true);
}

void CampaignPlayer::act(Screen screen) {
    switch (screen) {
        case Screen::Title: actOnTitle(); break;
        case Screen::Map: actOnMap(); break;
        case Screen::Island: actOnIsland(); break;
        case Screen::Result: actOnResult(); break;
        case Screen::Inventory: actOnInventory(); break;
        case Screen::Window: closeWindow(); break;
        case Screen::MapWindow: {
            const MapWindow& shown = kMapWindows[m_openWindow];
            engine::Scene* scene = engine::Director::getInstance().getRunningScene();
            // When the window's own button cannot be tapped, for instance because another window
            // covers it, closeWindow() goes for the topmost one.
            if (!tap(ShownNodes::find(scene->getChildByName(shown.window), shown.close))) closeWindow();
            break;
        }
        // Loading and None get no tap, but their time limit still runs.
        default: break;
    }
}

// Sends nothing and returns false for a node that is null, not shown or disabled. m_wait is then
// left alone, so a caller that ignores the result simply tries again next frame.
bool CampaignPlayer::tap(engine::Node* node) {
    if (!node || !ShownNodes::isShown(node)) return false;
    if (auto* item = dynamic_cast<engine::MenuItem*>(node); item && !item->isEnabled()) return false;
    m_input.tap(tapPoint(node));
    m_wait = kTapPause;
    return true;
}

// Returns true when the hint took up this frame. False lets the normal play continue, which is
// also the case once the target has been tapped and the hint has yet to close.
bool CampaignPlayer::followTutorial() {
    Tutorial* tutorial = TutorialManager::shared().current();
    if (!tutorial) return false;
    // Every closing is heard: an open tutorial after a closed record is a new one.
    if (m_tutorials.empty() || !m_tutorials.back().closedBy.empty())
        m_tutorials.push_back({tutorial->getName(), false, false, false, {}});
    TutorialRecord& record = m_tutorials.back();
    if (record.targetTapped) return false;
    auto* scene = dynamic_cast<SmartScene*>(engine::Director::getInstance().getRunningScene());
    // In the inventory the hint is followed with a drag, so the target path is not used there.
    if (auto* inventory = scene ? dynamic_cast<InventoryLayer*>(scene->getMainLayer()) : nullptr)
        return dragGearOntoSlot(*inventory, record);
    const std::string path = tutorial->getParamCollection().get("target");
    engine::Node* target = scene ? getNodeByPath(scene->getMainLayer(), path) : nullptr;
    // The hint is pictured once what it points at shows (a wave icon fades in, a tower menu opens).
    if (target && ShownNodes::isShown(target) && waitForTutorialPicture(record)) return true;
    if (tap(target)) {
        record.targetTapped = true;
        return true;
    }
    // The target is looked for again on each frame but reported once. Normal play goes on
    // meanwhile and may bring it onto the screen.
    if (!record.missLogged)
        engine::log("campaign: the tutorial %s points at %s, which is not on the screen", record.name.c_str(), path.c_str());
    record.missLogged = true;
    return false;
}

// Holds the tap back while the hint's picture is outstanding: first for the screen's own picture,
// then for this one. Without a picture folder there is no wait.
bool CampaignPlayer::waitForTutorialPicture(TutorialRecord& record) {
    if (m_pictureFolder.empty()) return false;
    const std::string picture = "tutorial_" + record.name + ".png";
    if (!record.pictureAsked) {
        // After the picture of the screen, when one is still to be taken.
        if (!m_pendingPicture.empty()) return true;
        record.pictureAsked = true;
        m_pendingPicture = picture;
        m_pictureDelay = kPictureDelay;
    }
    // frameDrawn() clears the pending name, which ends the wait. Another picture taking its place
    // ends it too.
    return m_pendingPicture == picture;
}

// A record with an empty closedBy counts as still open in followTutorial(), so the cause has to be
// non-empty for the next hint to get its own record.
void CampaignPlayer::tutorialClosed(const std::string& name, const std::string& cause) {
    // One that opened and closed between two frames was never seen open, nor followed.
    if (m_tutorials.empty() || m_tutorials.back().name != name || !m_tutorials.back().closedBy.empty())
        m_tutorials.push_back({name, false, false, false, {}});
    m_tutorials.back().closedBy = cause;
}

void CampaignPlayer::actOnTitle() {
    auto* scene = dynamic_cast<SmartScene*>(engine::Director::getInstance().getRunningScene());
    auto* title = scene ? dynamic_cast<TitleLayer*>(scene->getMainLayer()) : nullptr;
    // A tap that finds no button is not a failure here, and is tried again until the screen's time
    // runs out.
    if (title && title->isStarted() && !title->isLeaving()) tap(getNodeByPath(title, "menu/play"));
}

void CampaignPlayer::actOnMap() {
    const Target* next = target();
    auto* scene = dynamic_cast<MapScene*>(engine::Director::getInstance().getRunningScene());
    // Every battle played: the run ends back on the map.
    if (!next) {
        finish();
        return;
    }
    // The menu windows come before the first island, one for each time the player acts on the map.
    if (!scene || visitMapWindows(*scene->getMapLayer())) return;
    // Node names count from 1 and islands from 0, so island 0 is the node "island1".
    const std::string island = "locations/island" + std::to_string(CampaignLevels::islandOf(next->level) + 1);
    engine::Node* item = getNodeByPath(scene->getMapLayer(), island);
    // Unlike on the title, a button that cannot be tapped ends the run at once.
    if (!tap(item)) fail("the map has no open button " + island);
}

bool CampaignPlayer::visitMapWindows(engine::Node& map) {
    if (m_windowsVisited >= std::size(kMapWindows)) return false;
    // The counter moves on before the tap, so a window is not opened twice when the player returns
    // to the map.
    const MapWindow& next = kMapWindows[m_windowsVisited++];
    if (!tap(getNodeByPath(&map, next.button))) fail(std::string("the map has no button ") + next.button);
    return true;
}

// Corrects one thing per call: the island, then the mode, then it taps the level. No progress is
// stored, as each call reads the window's state afresh.
void CampaignPlayer::actOnIsland() {
    const Target* next = target();
    auto* island = runningChild<IslandLayer>(engine::Director::getInstance().getRunningScene());
    if (!next || !island) return;
    if (island->getIsland() != CampaignLevels::islandOf(next->level)) {
        tap(ShownNodes::find(island, "close"));
        return;
    }
    if (island->getMode() != next->mode) {
        tap(getNodeByPath(island, "menu/mode"));
        return;
    }
    // The node's number is the level's place within its island, from 1: with 5 levels to an
    // island, level 7 would be "level3".
    const std::string level = "locations/level" + std::to_string(next->level % CampaignLevels::kLevelsPerIsland + 1);
    if (!tap(getNodeByPath(island, level))) fail("the island window has no open button " + level);
}

void CampaignPlayer::actOnResult() {
    auto* scene = dynamic_cast<GameScene*>(engine::Director::getInstance().getRunningScene());
    VictoryMenu* window = scene ? runningChild<VictoryMenu>(scene) : nullptr;
    // The buttons show a moment after the window, so that a tap meant for the battle misses them.
    if (window) tap(getNodeByPath(window, "menu/close"));
}

void CampaignPlayer::actOnInventory() {
    auto* scene = dynamic_cast<SmartScene*>(engine::Director::getInstance().getRunningScene());
    if (scene && m_screenFrames > kInventoryLookFrames) tap(getNodeByPath(scene->getMainLayer(), "exit/close"));
}

// Spreads one drag over three calls, with m_dragStage keeping the place: press and pull the first
// gear off the list, move it to its slot, release. The hint counts as followed only after the
// release.
bool CampaignPlayer::dragGearOntoSlot(InventoryLayer& inventory, TutorialRecord& record) {
    const auto& icons = inventory.gearList()->icons();
    if (m_dragStage == 0) {
        // Without gear to drag it returns false, so the ordinary inventory action can still leave
        // the screen.
        if (icons.empty() || !icons.front()->item()) return false;
        const engine::Vec2 from = tapPoint(icons.front().get());
        // The finger aims below the slot by the gear's offset: for a slot at height 300 it goes to
        // 240, which puts the gear at 300.
        m_dragTo = inventory.details()->slotInWorld(icons.front()->item()->getName()) - kGearAboveFinger;
        m_input.touchBegan(0, from);
        // Past the list's scrolling: the gear comes off the list.
        m_input.touchMoved(0, from + engine::Vec2(40, 0));
    } else if (m_dragStage == 1) {
        m_input.touchMoved(0, m_dragTo);
    } else {
        m_input.touchEnded(0);
        m_dragStage = 0;
        record.targetTapped = true;
        m_wait = kTapPause;
        return true;
    }
    ++m_dragStage;
    // Two idle frames separate the stages, so the game handles each touch event before the next
    // one.
    m_wait = 2;
    return true;
}

void CampaignPlayer::closeWindow() {
    auto* scene = dynamic_cast<SmartScene*>(engine::Director::getInstance().getRunningScene());
    engine::Node* window = scene ? topWindow(*scene) : nullptr;
    // The question a followed hint leads to is answered yes; any other window is closed.
    if (window && window->getName() == kAttachQuestion) {
        tap(getNodeByPath(window, "menu/ok"));
        return;
    }
    if (!tap(ShownNodes::find(window, "close"))) fail(std::string("a window on the ") + (window ? window->getName() : "") + " screen has no close");
}

void CampaignPlayer::battleOpened(GameScene& scene) {
    const Target* next = target();
    // A battle other than the chosen one would credit its result to the wrong target, so the run
    // fails instead.
    if (!next || scene.getLevelIndex() != next->level || scene.getGameMode() != next->mode) {
        fail("the loading screen opened level " + std::to_string(scene.getLevelIndex()) + " " +
             gameModeToStr(scene.getGameMode()) + ", not the one chosen");
        return;
    }
    // A new player for each battle, so no plan or counter carries over from the last one.
    m_battlePlayer.emplace([this](const engine::Vec2& point) { m_input.tap(point); });
    // Frames are counted within a battle, so the hash grid starts over with each one.
    m_nextHashStep = InputLog::kHashInterval;
    m_summary.emplace(next->level, next->mode);
    m_summary->start();
    scene.onBattleFinished = [this](const FinishLevelParams& results) {
        // battleFinished() empties the summary, so a second finish call for the same battle has no
        // effect.
        if (!m_summary) return;
        m_summary->recordResult(results);
        battleFinished(m_summary->result == "won");
    };
}

void CampaignPlayer::battleFinished(bool won) {
    ++m_battles;
    // The report must come before the reset below, which destroys the summary.
    if (m_report) m_report(m_summary->json());
    m_summary.reset();
    m_battlePlayer.reset();
    const Target* next = target();
    if (!next) return;
    ++m_attempts;
    // m_next stays put, so the map leads back to the same level. With 3 attempts, the first two
    // losses return here; the third fails the run in normal mode, while in hard mode it moves on
    // to the next target.
    if (!won && m_attempts < m_limits.attempts) return;
    if (!won && next->mode == kGameModeNormal) {
        fail("level " + std::to_string(next->level) + " normal was lost " + std::to_string(m_attempts) + " times");
        return;
    }
    m_attempts = 0;
    ++m_next;
    // The last battle's result window is left by the map after it; the run ends there.
}

void CampaignPlayer::hashStep() {
    GameLayer* layer = GameLayer::getInstance();
    if (!layer || (!m_record && !m_replay)) return;
    const long steps = layer->getGameBoard().getClock().getSteps();
    if (steps < m_nextHashStep) return;
    // Picks the next multiple of the interval after `steps`, so a frame that jumps over several
    // multiples gives one hash.
    m_nextHashStep = (steps / InputLog::kHashInterval + 1) * InputLog::kHashInterval;
    const unsigned long long value = BattleDriver::stateHash();
    // m_battles counts finished battles, so hashes of the first battle carry 0. Frames are steps
    // plus one, as in BattleDriver.
    if (m_record) m_record->hashes.push_back({steps + 1, value, m_battles});
    if (m_replay) compareHash(steps + 1, value);
}

void CampaignPlayer::compareHash(long frame, unsigned long long value) {
    const std::vector<InputLog::Hash>& expected = m_replay->hashes;
    // Orders hashes by battle, then by frame. The list has to be sorted that way, since m_nextHash
    // moves only forward. Entries that fell between two compared frames are skipped unchecked.
    const auto before = [this, frame](const InputLog::Hash& hash) {
        return hash.battle < m_battles || (hash.battle == m_battles && hash.frame < frame);
    };
    while (m_nextHash < expected.size() && before(expected[m_nextHash])) ++m_nextHash;
    if (m_nextHash == expected.size()) return;
    const InputLog::Hash& next = expected[m_nextHash];
    // A hash still ahead is kept for a later frame.
    if (next.battle != m_battles || next.frame != frame) return;
    ++m_nextHash;
    ++m_hashesChecked;
    // Each mismatch is counted, but only the first is logged.
    if (next.value != value && m_hashMismatches++ == 0)
        engine::log("replay: battle %d differs first at frame %ld", m_battles, frame);
}

void CampaignPlayer::fail(const std::string& reason, bool timeout) {
    // The first failure stands: later ones cannot overwrite its reason.
    if (m_finished) return;
    m_failure = reason;
    m_timedOut = timeout;
    engine::log("campaign: %s", reason.c_str());
    finish();
}

void CampaignPlayer::finish() {
    m_finished = true;
    engine::Director::getInstance().end();
}

std::string CampaignPlayer::finalLine(double wallSeconds) const {
    UserData& data = Singlton<UserData>::shared();
    std::string stars;
    for (GameMode mode : {kGameModeNormal, kGameModeHard}) {
        std::string list;
        for (int level = 0; level < m_limits.levels; ++level)
            list += (level ? "," : "") + std::to_string(data.level_getScoresByIndex(level, mode));
        stars += std::string(stars.empty() ? "" : ",") + "\"" + gameModeToStr(mode) + "\":[" + list + "]";
    }
    char wall[32];
    std::snprintf(wall, sizeof wall, "%.3f", wallSeconds);
    // The failure is tested first because fail() also sets m_finished. "stopped" means the run
    // ended from outside, without finish().
    const char* state = !m_failure.empty() ? "failed" : m_finished ? "done" : "stopped";
    std::string line = std::string("{\"campaign\":\"") + state + "\",";
    if (!m_failure.empty()) line += "\"screen\":\"" + std::string(screenName(m_screen)) + "\",\"reason\":\"" + m_failure + "\",";
    return line + "\"stars\":{" + stars + "},\"battles\":" + std::to_string(m_battles) + ",\"tutorials\":" +
           tutorialsJson() + ",\"wall_seconds\":" + wall + "}";
}

// Lists the hints in the order they were recorded. An empty "closed_by" marks one still open when
// the line was made.
std::string CampaignPlayer::tutorialsJson() const {
    std::string list;
    for (const TutorialRecord& record : m_tutorials) {
        list += std::string(list.empty() ? "" : ",") + "{\"name\":\"" + record.name + "\",\"target_tapped\":" +
                (record.targetTapped ? "true" : "false") + ",\"closed_by\":\"" + record.closedBy + "\"}";
    }
    return "[" + list + "]";
}
