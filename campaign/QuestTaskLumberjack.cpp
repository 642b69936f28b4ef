/*
 * Compares one stored counter with the count from the XML; without a count attribute the need is
 * 0, so the task is complete from the start.
 */
#include "campaign/QuestTaskLumberjack.h"

#include "storage/UserData.h"

void QuestTaskLumberjack::load(const pugi::xml_node& element) { m_count = element.attribute("count").as_int(0); }

unsigned QuestTaskLumberjack::counter() { return static_cast<unsigned>(UserData::shared().get<int>(kCounterKey, 0)); }

bool QuestTaskLumberjack::isComplite() { return static_cast<unsigned>(m_count) <= counter(); }

void QuestTaskLumberjack::progress(unsigned& done, unsigned& needed) {
    done += counter();
    needed += static_cast<unsigned>(m_count);
}
