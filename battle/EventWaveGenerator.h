// A declarative event with which a unit summons creeps at run time from a wave description of its own.
#pragma once

#include <deque>
#include <string>

#include "battle/Unit.h"
#include "battle/WaveInfo.h"
#include "framework/events/EventBase.h"

class EventWaveGenerator : public EventBase {
public:
    static IntrusivePtr<EventWaveGenerator> create() { return make_intrusive<EventWaveGenerator>(); }
    bool init() { return true; }

    // With command "generate": starts releasing a fresh copy of the wave's creeps on the steps of
    // the running battle's clock (so the event can summon again and again, even while an earlier
    // run is still out) and, with value "stop", stands the owning unit still until the last one
    // is out.
    void execute(NodeExt* context) override;
    // "command" and "value"; other names go to the base.
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) override;
    // "wave" is read like a wave of the level file; other children go to the base.
    bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element) override;

    const WaveInfo& getWave() const { return m_wave; }
    bool isGenerating() const;

private:
    void tick(float dt);
    bool unitStillFights() const;
    void finish();

    std::string m_command;
    std::string m_value;
    // As read; every run releases from a copy of its own.
    WaveInfo m_wave;
    // A deque: a creep made by one run may start another run without moving the others.
    std::deque<WaveInfo> m_runs;
    // Held while the tick is on the clock.
    IntrusivePtr<Unit> m_unit;
};
