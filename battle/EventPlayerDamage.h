// A declarative event that takes lives from the player, as a creep does that gets through.
#pragma once

#include <string>

#include "framework/events/EventBase.h"

class EventPlayerDamage : public EventBase {
public:
    static IntrusivePtr<EventPlayerDamage> create() { return make_intrusive<EventPlayerDamage>(); }
    bool init() { return true; }

    // Takes `damage` lives through the running board; nothing without one.
    void execute(NodeExt* context) override;
    // "damage" (int, 1); other names go to the base.
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) override;

private:
    int m_damage = 1;
};
