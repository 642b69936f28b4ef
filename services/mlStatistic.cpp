/*
 * Collects parameters under an event name until that event is sent at once or the application
 * closes, and passes what is sent to the service plugin. onCreate() makes the object the
 * accumulator in use, and the destructor withdraws it only if it still is.
 */
#include "services/mlStatistic.h"

#include "services/ServicePlugin.h"

void mlStatistic::onCreate() { setStatisticAccumulator(this); }

mlStatistic::~mlStatistic() {
    if (statisticAccumulator() == this) setStatisticAccumulator(nullptr);
}

void mlStatistic::accumulate(const std::string& name, const ParamCollection& params, bool sendNow) {
    ParamCollection& event = m_events[name];
    for (const auto& [key, value] : params) event[key] = value;
    if (!sendNow) return;
    // The copy must come before the clear: event refers to an entry inside m_events and dies with
    // it.
    const ParamCollection complete = event;
    m_events.clear();
    send(name, complete);
}

void mlStatistic::send(const std::string& name, const ParamCollection& params) {
    ParamCollection event = params;
    event["event"] = name;
    ServicePlugin::shared().sendStatistic(event);
}

void mlStatistic::onApplicationDidClosed() {
    std::map<std::string, ParamCollection> due;
    // The swap empties m_events, and the kept events are then moved back, so what stays in due is
    // exactly what gets sent. A kept name without an event is skipped.
    due.swap(m_events);
    for (const std::string& name : m_keptAtClose) {
        auto kept = due.find(name);
        if (kept == due.end()) continue;
        m_events.insert(due.extract(kept));
    }
    for (const auto& [name, params] : due) send(name, params);
}

void mlStatistic::keepAtClose(const std::string& name, bool keep) {
    if (keep) {
        m_keptAtClose.insert(name);
    } else {
        m_keptAtClose.erase(name);
    }
}

ParamCollection mlStatistic::accumulated(const std::string& name) const {
    auto it = m_events.find(name);
    return it != m_events.end() ? it->second : ParamCollection();
}
