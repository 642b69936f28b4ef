/*
 * Counts the passed levels whose stored score reaches the wanted stars and compares that with the
 * wanted count.
 */
#include "campaign/QuestTaskComliteLevels.h"

#include "storage/UserData.h"

void QuestTaskComliteLevels::load(const pugi::xml_node& element) {
    m_count = element.attribute("count").as_int(0);
    m_stars = element.attribute("stars").as_int(3);
}

int QuestTaskComliteLevels::levelsWithStars() const {
    UserData& data = UserData::shared();
    const int passed = data.level_getCountPassed();
    int levels = 0;
    // Each comparison adds 1 or 0: scores 3, 2 and 3 with m_stars 3 give 2 levels.
    for (int level = 0; level < passed; ++level) levels += data.level_getScoresByIndex(level, 0) >= m_stars;
    return levels;
}

bool QuestTaskComliteLevels::isComplite() { return m_count <= levelsWithStars(); }

void QuestTaskComliteLevels::progress(unsigned& done, unsigned& needed) {
    done += static_cast<unsigned>(levelsWithStars());
    needed += static_cast<unsigned>(m_count);
}
