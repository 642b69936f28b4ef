/*
 * Turns one wave element into a queue of creeps held as parallel vectors, the front creep being
 * the next to leave. `load` first gathers the wave element's own values into an `Overlay`, then
 * fills the queue from exactly one source: a template file, a repeat count, or the child elements.
 * The three sources differ in who wins when both the wave and the creep give a value. All of them
 * go through `push`, and creeps leave through `pop`, so the vectors keep equal lengths and one
 * index means the same creep in each.
 */
#include "battle/WaveInfo.h"

#include <algorithm>
#include <numeric>

#include "engine/core/ClampedCast.h"
#include "engine/core/Log.h"
#include "framework/loader/DataPath.h"
#include "framework/loader/DocumentFile.h"
#include "framework/values/ValueConversions.h"
#include "framework/values/ValueRange.h"

namespace {

// A wave's creeps at most: a damaged count (2147483647 once "-2147483649" wraps) would
// otherwise allocate gigabytes before the first frame.
constexpr int kMostCreeps = 1000;
constexpr ValueRange<int> kCountRange{0, kMostCreeps};
constexpr ValueRange<float> kDelayRange{0, 3600};
constexpr ValueRange<float> kHealthRateRange{0, 1e6f};
// Children of a wave write their score as a whole number; the wave itself and template creeps
// write it as a float that `toScore` truncates, so 2.9 becomes 2. Hence two ranges with the same
// limits.
constexpr ValueRange<int> kScoreRange{0, 1000000};
constexpr ValueRange<float> kScoreNumberRange{0, 1e6f};

std::string text(const pugi::xml_node& element, const char* name, const char* fallback = "") {
    return element.attribute(name).as_string(fallback);
}

float number(const pugi::xml_node& element, const char* name, ValueRange<float> range) {
    return checkedAttribute(element, name, 0.0f, range);
}

// A cost written as a number is truncated.
unsigned toScore(float value) { return engine::clampedCast<unsigned>(value); }

// A creep element, all but its score, which the forms write differently.
WaveInfo::Creep readCreep(const pugi::xml_node& element) {
    // The score stays 0 here, and the caller must fill it in before pushing the creep.
    WaveInfo::Creep creep;
    creep.name = text(element, "name");
    creep.delay = number(element, "delay", kDelayRange);
    creep.routeSubType = strToRouteSubType(text(element, "routesubtype", "random"));
    creep.routeIndex = strToInt(text(element, "routeindex"));
    creep.healthRate = number(element, "healthrate", kHealthRateRange);
    return creep;
}

}  // namespace

// Every vector must grow here together. A new creep field needs its own vector plus a line both
// here and in `pop`, or the indices drift apart.
void WaveInfo::push(const Creep& creep) {
    names.push_back(creep.name);
    delays.push_back(creep.delay);
    scores.push_back(creep.score);
    routeSubTypes.push_back(creep.routeSubType);
    routeIndices.push_back(creep.routeIndex);
    healthRates.push_back(creep.healthRate);
}

void WaveInfo::pop() {
    // Erasing the first element of an empty vector is undefined behaviour, so an empty wave is
    // left alone. Testing `names` is enough because all the vectors have the same length.
    if (empty()) return;
    names.erase(names.begin());
    delays.erase(delays.begin());
    scores.erase(scores.begin());
    routeSubTypes.erase(routeSubTypes.begin());
    routeIndices.erase(routeIndices.begin());
    healthRates.erase(healthRates.begin());
}

// The start value must be a float: with a plain 0 the sum would be kept as an int and lose its
// fractions at each step.
float WaveInfo::duration() const { return std::accumulate(delays.begin(), delays.end(), 0.0f); }

// Creeps are appended to whatever the wave already holds; nothing is emptied first.
void WaveInfo::load(const pugi::xml_node& element) {
    routeLayer = strToUnitLayer(text(element, "routetype", "earth"));
    Overlay overlay;
    overlay.name = text(element, "name");
    overlay.healthRate = number(element, "healthrate", kHealthRateRange);
    overlay.score = number(element, "score", kScoreNumberRange);
    overlay.delay = number(element, "delay", kDelayRange);
    overlay.routeSubType = strToRouteSubType(text(element, "routesubtype", "random"));
    overlay.routeIndex = strToInt(text(element, "routeindex"));
    overlay.count = checkedAttribute(element, "count", 0, kCountRange);
    const std::string templatePath = text(element, "template");
    // The template is tested before the count because a template uses the count too, as its number
    // of repetitions. With both present, the file's list is played `count` times.
    if (!templatePath.empty()) {
        loadTemplate(element, templatePath, overlay);
    } else if (overlay.count != 0) {
        loadCount(overlay);
    } else {
        loadChildren(element, overlay);
    }
    engine::log("wave duration [%f]", duration());
}

// Logs on each call that finds the wave full, so callers stop at the first true to keep it to one
// line.
bool WaveInfo::isFull(const pugi::xml_node& wave) const {
    if (size() < static_cast<size_t>(kMostCreeps)) return false;
    engine::log("%s: the wave holds %d creeps at most, the rest are dropped", describeElement(wave).c_str(), kMostCreeps);
    return true;
}

// Values set on the wave win over those in the file, the reverse of `loadChildren`. An empty name
// or a zero rate or score counts as not set and leaves the file's value.
void WaveInfo::loadTemplate(const pugi::xml_node& wave, const std::string& path, const Overlay& overlay) {
    if (!isSafeDataPath(path)) return;
    // The nodes used below are handles into this document, so it has to outlive the loops.
    const auto doc = loadDoc(path);
    const pugi::xml_node root = doc->first_child();
    const unsigned score = toScore(overlay.score);
    // A count of 0 means none was given, and the list is still played once.
    for (int repetition = 0; repetition < std::max(overlay.count, 1); ++repetition) {
        bool first = true;
        for (const pugi::xml_node& element : root.children()) {
            if (element.type() != pugi::node_element) continue;
            if (isFull(wave)) return;
            Creep creep = readCreep(element);
            creep.score = toScore(number(element, "score", kScoreNumberRange));
            if (!overlay.name.empty()) creep.name = overlay.name;
            if (overlay.healthRate != 0) creep.healthRate = overlay.healthRate;
            if (score != 0) creep.score = score;
            // Unlike the values above, the route index comes from the wave even when it is 0; the
            // file's own index is not used.
            creep.routeIndex = overlay.routeIndex;
            // The wave's delay is a gap between repetitions, added to the first creep of each one
            // but the first. File delays 1 and 2 with a wave delay of 5 and a count of 2 give 1,
            // 2, 6, 2.
            if (first && repetition > 0) creep.delay += overlay.delay;
            first = false;
            push(creep);
        }
    }
}

// The first creep leaves without waiting: a count of 3 and a delay of 2 give delays 0, 2, 2 and a
// duration of 4.
void WaveInfo::loadCount(const Overlay& overlay) {
    for (int i = 0; i < overlay.count; ++i) {
        // The values are matched to the fields of `Creep` by position, so reordering that struct
        // means reordering this list.
        push({overlay.name, i == 0 ? 0 : overlay.delay, toScore(overlay.score), overlay.routeSubType,
              overlay.routeIndex, overlay.healthRate});
    }
}

// Here the child's own values win and the wave only fills gaps. Zero, an empty name and a random
// lane all count as gaps, so a child cannot ask for them against a wave that sets something else.
// With a wave delay of 2, child delays 0, 1, 0 become 2, 1, 2; the first creep waits as well.
void WaveInfo::loadChildren(const pugi::xml_node& element, const Overlay& overlay) {
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (isFull(element)) return;
        Creep creep = readCreep(child);
        creep.score = static_cast<unsigned>(checkedAttribute(child, "score", 0, kScoreRange));
        if (creep.name.empty()) creep.name = overlay.name;
        if (creep.healthRate == 0) creep.healthRate = overlay.healthRate;
        if (creep.score == 0) creep.score = toScore(overlay.score);
        if (creep.delay == 0) creep.delay = overlay.delay;
        if (creep.routeIndex == 0) creep.routeIndex = overlay.routeIndex;
        if (creep.routeSubType == kRouteRandom) creep.routeSubType = overlay.routeSubType;
        push(creep);
    }
}
