// Counters of the player's deeds: the battle reports deeds by event name, and every
// achievement listening to that event adds the amount to its stored progress until it reaches
// its target.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/core/Vec2.h"
#include "framework/core/Singlton.h"

class Achievements : public Singlton<Achievements> {
public:
    static constexpr char kPath[] = "ini/achievements.xml";

    struct Info {
        std::string desc;
        std::string event;
        int award = 0;
        int value = 0;
        int progress = 0;
        engine::Vec2 pos;
        std::string icon;
    };
    using CompletionListener = std::function<void(const std::string& name)>;

    // Adds `amount` to every achievement of `event` still below its target; the progress is
    // saved with the next save of the user data.
    void process(const std::string& event, int amount);
    void fetch(std::set<std::string>& names) const;
    // A copy of the achievement's state; an empty one for a name that is not stored.
    Info info(const std::string& name) const;
    // Reads everything again, progress from the (cleared) user data.
    void clear();
    void load();
    void setCompletionListener(CompletionListener listener) { m_onComplete = std::move(listener); }

protected:
    void onCreate() override;

private:
    std::map<std::string, Info> m_infos;
    CompletionListener m_onComplete;
};
