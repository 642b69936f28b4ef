// The built-in player of the whole campaign: from the title through the map and the island
// windows into every level (island after island) in order, in normal mode and then in hard mode, tapping
// the buttons a person taps (found by their node paths) and playing each battle with the
// battle's own AutoPlayer. A lost battle is played again, up to three times; a screen that does
// not move on within its time stops the run with the screen's name.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/InputLog.h"
#include "app/RunSummary.h"
#include "battle/BattleEnums.h"
#include "engine/input/InputInjector.h"

class GameScene;
class InventoryLayer;
namespace engine {
class DesktopApplication;
class Node;
}

class CampaignPlayer {
public:
    // The screens the player knows, as named in its reports and pictures.
    enum class Screen { None, Title, Map, Island, Loading, Battle, Result, Window, MapWindow, Inventory };
    static const char* screenName(Screen screen);

    struct Limits {
        // Frames of 1/60 s a screen other than a battle may take before the run gives up.
        int screenFrames = 60 * 60;
        // Game seconds a battle may take.
        double battleSeconds = 20 * 60;
        // Battles of one level and mode before a normal level counts as lost.
        int attempts = 3;
        // The levels to play in each mode (0 .. levels - 1).
        int levels = 6;
    };

    // Each finished battle's JSON line goes to `report`; the pictures (when `pictureFolder` is
    // not empty) are written on drawn frames.
    CampaignPlayer(Limits limits, std::function<void(const std::string& line)> report, std::string pictureFolder = {});
    ~CampaignPlayer();
    CampaignPlayer(const CampaignPlayer&) = delete;
    CampaignPlayer& operator=(const CampaignPlayer&) = delete;

    // Plays on every director frame from now on, and hears every battle scene the loading screen opens.
    void start();
    void step();
    // After each drawn frame: the picture of a screen that has settled.
    void frameDrawn(engine::DesktopApplication& app);
    // The frame just stepped is to be pictured; an offscreen run draws no other.
    bool wantsPicture() const { return !m_pendingPicture.empty() && m_pictureDelay <= 0; }

    // The state hashes of every battle go into `record` (not owned), battle by battle, or are
    // compared with those of `replay`.
    void setRecord(InputLog* record) { m_record = record; }
    void setReplay(const InputLog* replay) { m_replay = replay; }
    int getHashesChecked() const { return m_hashesChecked; }
    int getHashMismatches() const { return m_hashMismatches; }

    bool isFinished() const { return m_finished; }
    // Empty while the run goes on or when it is done; else why it stopped.
    const std::string& getFailure() const { return m_failure; }
    bool hasTimedOut() const { return m_timedOut; }
    int getBattles() const { return m_battles; }
    // {"campaign":"done"|"failed"|"stopped" (by --frames), "stars":{"normal":[...],"hard":[...]},
    // "battles":N, "tutorials":[{"name":..., "target_tapped":true|false, "closed_by":...}, ...],
    // "wall_seconds":S}; a failure adds the screen and the reason.
    std::string finalLine(double wallSeconds) const;

private:
    struct Target {
        int level;
        GameMode mode;
    };
    // Each tutorial seen open in this run, in order: whether its target was tapped and what
    // closed it (the manager's cause; empty while it is open).
    struct TutorialRecord {
        std::string name;
        bool targetTapped = false;
        bool missLogged = false;
        bool pictureAsked = false;
        std::string closedBy;
    };

    Screen currentScreen();
    void onScreenChanged(Screen screen);
    void act(Screen screen);
    // An open tutorial asks for a tap on its target first, as a player follows the hint: once
    // per tutorial, as soon as the target shows (one log line the first time it does not).
    // True on the frame of the tap.
    bool followTutorial();
    // With pictures, the hint is pictured as tutorial_<name>.png once its target shows and before
    // the target is tapped (the battle's player waits meanwhile, so the hint is still open): true
    // while it waits.
    bool waitForTutorialPicture(TutorialRecord& record);
    void tutorialClosed(const std::string& name, const std::string& cause);
    std::string tutorialsJson() const;
    void actOnTitle();
    void actOnMap();
    // On the first visit of the map: opens each window of its menu once (pictured), then
    // closes it through its own button.
    bool visitMapWindows(engine::Node& map);
    void actOnIsland();
    void actOnResult();
    // Leaves the gear inventory once its opening hint had its time.
    void actOnInventory();
    // The inventory's hint is followed as a player does: the first gear of the list dragged
    // onto the chosen tower's slot of its kind, one stage a call (press, move, release). True
    // while the drag goes on.
    bool dragGearOntoSlot(InventoryLayer& inventory, TutorialRecord& record);
    void closeWindow();
    void checkTime(Screen screen);
    void battleOpened(GameScene& scene);
    void battleFinished(bool won);
    // Every InputLog::kHashInterval steps of a battle: its state hash recorded or compared.
    void hashStep();
    void compareHash(long frame, unsigned long long value);
    void fail(const std::string& reason, bool timeout = false);
    void finish();
    // Taps the centre of the node when it is shown and, for a menu item, enabled.
    bool tap(engine::Node* node);
    const Target* target() const { return m_next < m_targets.size() ? &m_targets[m_next] : nullptr; }
    std::string pictureName(Screen screen) const;

    Limits m_limits;
    std::function<void(const std::string&)> m_report;
    std::string m_pictureFolder;
    std::vector<Target> m_targets;
    size_t m_next = 0;
    size_t m_windowsVisited = 0;
    // The map window open now (an index of the windows the player visits).
    size_t m_openWindow = 0;
    int m_attempts = 0;
    int m_battles = 0;
    engine::InputInjector m_input;
    std::optional<AutoPlayer> m_battlePlayer;
    std::optional<RunSummary> m_summary;
    Screen m_screen = Screen::None;
    const void* m_scene = nullptr;
    long m_screenFrames = 0;
    // Frames to wait before the next tap, so that a window's appearance settles first.
    int m_wait = 0;
    // The stage of a gear drag in the inventory (0: none) and where the finger goes.
    int m_dragStage = 0;
    engine::Vec2 m_dragTo;
    InputLog* m_record = nullptr;
    const InputLog* m_replay = nullptr;
    size_t m_nextHash = 0;
    long m_nextHashStep = InputLog::kHashInterval;
    int m_hashesChecked = 0;
    int m_hashMismatches = 0;
    std::vector<TutorialRecord> m_tutorials;
    std::string m_pendingPicture;
    int m_pictureDelay = -1;
    bool m_started = false;
    bool m_finished = false;
    bool m_timedOut = false;
    std::string m_failure;
};
