#include "storage/Collection.h"

#include <algorithm>

#include "framework/values/ParamCollection.h"
#include "storage/UserData.h"

namespace {

const char* const kKey = "Collection_levelsresults";

}  // namespace

void Collection::read() {
    m_results.clear();
    for (const auto& [level, result] : ParamCollection(UserData::shared().get_str(kKey, ""))) {
        m_results[strToInt(level)] = strToInt(result);
    }
}

void Collection::levelResult(int level, int result) {
    auto [it, inserted] = m_results.emplace(level, result);
    if (!inserted) it->second = std::max(it->second, result);
    flush();
}

void Collection::flush() {
    ParamCollection text;
    for (const auto& [level, result] : m_results) text[intToStr(level)] = intToStr(result);
    UserData::shared().write(kKey, text.string());
}

// Three stars on average make creeps 1.2 times as strong, a weak player never meets less than
// 0.9; each replay of the first unpassed level lowers it by a twentieth, to no less than 0.85.
float Collection::complexityLevel(int level) {
    UserData& data = UserData::shared();
    const int passed = data.level_getCountPassed();
    if (passed <= 0) return 1.0f;
    int stars = 0;
    for (int i = 0; i < passed; ++i) {
        auto it = m_results.find(i);
        if (it != m_results.end()) stars += it->second;
    }
    const float base = std::max(static_cast<float>(stars) / (2.5f * static_cast<float>(passed)), 0.9f);
    if (level != passed) return base;
    const int replays = data.level_getReplayCountSmart(level, 0);
    const int steps = std::min(std::max(21 - replays, 10), 20);
    return std::max(base * static_cast<float>(steps) / 20.0f, 0.85f);
}
