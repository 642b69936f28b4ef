// The reward wheel's rules apart from its screen: the weighted draw of the sectors and its stored
// form, the four-hour wait, the paid skip, the video re-roll and one spin from start to reward.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/IntrusivePtr.h"
#include "rewards/Reward.h"
#include "rewards/RouletteSpin.h"

class RouletteWheel {
public:
    enum State : int { kIdle = 0, kSpinning = 1, kWaiting = 2, kStopped = 3 };

    struct Entry {
        IntrusivePtr<Reward> reward;  // null for a type that builds no reward: grants nothing
        float probability = 100;
        float probabilityPremium = 100;
        int cost = 0;
    };

    // What the screen shows of the wheel's progress; any may be empty.
    struct Hooks {
        std::function<void()> onArrow;
        std::function<void(int sector)> onGranted;
        std::function<void()> onStateIdle;
        std::function<void()> onStateReload;
    };

    static constexpr int64_t kWait = 14400;
    static constexpr int kMaxSectors = 360;
    static constexpr int kMaxSkipCounter = 10000;

    // Seconds until the next free spin: never below 0 nor above the wait (a clock set forward
    // and back again does not lock the wheel for the size of the jump).
    static int64_t getTimeLeft();
    // The first entry whose weight is above 0 and at least `draw` (which is used up by the
    // entries before it); position 0 when there is none.
    static int drawEntry(const std::vector<float>& weights, double draw);

    // Every child becomes an entry; the position is the document order.
    void loadEntries(const pugi::xml_node& element);
    // The layout's settings, as the layout's property names give them; false for other names.
    bool setSetting(const std::string& name, const std::string& value);
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // The screen opens: a new draw when the last spin and four hours have passed, else the stored
    // sectors (drawn anew when they no longer fit the entries); then the state.
    void open();
    void update(float dt);
    // Leaving the screen mid-spin stops the wheel and grants the sector under the pointer.
    void leave();

    bool canSpin() const { return m_state == kIdle && !m_sectors.empty(); }
    bool spin();
    // Pays the skip cost; false (and nothing changed) unless waiting with the gems at hand.
    enum class Skip { kDone, kNotWaiting, kTooFewGems };
    Skip payToSkip();
    bool canReroll() const { return m_state != kSpinning; }
    // A watched video's new draw with the premium weights; during a spin it waits for the stop.
    void rerollAfterVideo();

    int state() const { return m_state; }
    int sectorCount() const { return m_count; }
    const std::vector<int>& sectors() const { return m_sectors; }
    const Entry* sectorEntry(int sector) const;
    float rotation() const { return m_rotation; }
    void setRotation(float degrees) { m_rotation = degrees; }
    int skipCost() const;
    int lastSector() const { return m_lastSector; }

private:
    void drawSectors();
    void loadSectors();
    // The stored positions, or none when they do not fit (count or a piece that is no
    // non-negative integer).
    std::vector<int> storedPositions() const;
    void updateState();
    void finishSpin();
    void grant(int sector);

    std::vector<Entry> m_entries;
    std::vector<int> m_sectors;  // entry position per sector
    std::string m_spinDuration = "3..5";
    std::string m_spinDumping = "2..3";
    std::string m_spinVelocity = "100..200";
    int m_count = 8;
    int m_resetTimeCost = 200;
    int m_state = kStopped;
    float m_rotation = 0;
    RouletteSpin m_spin;
    bool m_rerollAfterStop = false;
    int m_lastSector = -1;
    Hooks m_hooks;
};
