// The process-wide accumulator of analytics events: several steps add parameters to one event
// before it is sent. It is the declarative events' StatisticAccumulator, and everything it sends
// leaves through ServicePlugin::sendStatistic.
#pragma once

#include <map>
#include <set>
#include <string>

#include "framework/core/Singlton.h"
#include "framework/events/StatisticAccumulator.h"
#include "framework/values/ParamCollection.h"

class mlStatistic : public Singlton<mlStatistic>, public StatisticAccumulator {
public:
    // Only steps aside as the events' accumulator: what it still holds was either sent when the
    // application was closed or is lost, because at exit the plugin and the shell may be gone.
    ~mlStatistic() override;

    // Copies every pair into the event kept under `name` (a key already there is overwritten).
    // With `sendNow` that event is sent and every accumulation, of all names, is dropped.
    void accumulate(const std::string& name, const ParamCollection& params, bool sendNow) override;
    // A copy of params with "event" = name goes to the service plugin.
    static void send(const std::string& name, const ParamCollection& params);

    // The application went to the background: every event held, in name order, is sent and
    // dropped, except those kept back (below).
    void onApplicationDidClosed();
    void onApplicationDidOpened() {}

    // An event still being built by something that outlasts the background (a rewarded video
    // pauses the game while it plays) is kept back at the close while `keep` is on.
    void keepAtClose(const std::string& name, bool keep);

    // The parameters held for `name` (empty when none), for the screens and tests.
    ParamCollection accumulated(const std::string& name) const;

protected:
    void onCreate() override;

private:
    std::map<std::string, ParamCollection> m_events;
    std::set<std::string> m_keptAtClose;
};
