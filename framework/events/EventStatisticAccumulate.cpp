/*
 * Reports a named analytics event with its parameters to the installed accumulator when executed.
 * The values arrive as text through setParam, which converts them at once, so execute only passes
 * them on; without an accumulator it does nothing.
 */
#include "framework/events/EventStatisticAccumulate.h"

#include "framework/events/StatisticAccumulator.h"
#include "framework/values/ValueConversions.h"

void EventStatisticAccumulate::execute(NodeExt* /*context*/) {
    if (StatisticAccumulator* accumulator = statisticAccumulator()) accumulator->accumulate(m_event, m_params, m_push);
}

void EventStatisticAccumulate::setParam(const std::string& name, const std::string& value) {
    if (name == "event") {
        m_event = value;
    } else if (name == "params") {
        // Replaces the whole collection; params set earlier are not merged in.
        m_params = ParamCollection(value);
    } else if (name == "push") {
        m_push = strToBool(value);
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventStatisticAccumulate::getParam(const std::string& name) {
    if (name == "event") return m_event;
    if (name == "params") return m_params.string();
    if (name == "push") return boolToStr(m_push);
    return "";
}
