/*
 * Finds the window a direction falls in, and skips the angle computation while the direction has
 * turned too little to leave its arc. choose asks recalls first; on a miss it computes the exact
 * answer, builds the arcs if needed and lets remember store the direction with the turn it can
 * bear. The stored state is not compared with the allowed angles or the threshold, so forget has
 * to be called when either changes.
 */
#include "battle/FacingChoice.h"

#include <algorithm>
#include <limits>

#include "framework/values/Geometry.h"

namespace {

// More than atan2's error and the rounding of the degrees and of the turn's bound together.
constexpr float kSlackDegrees = 0.01f;

// A tiny negative angle can round to exactly 360 here, so the arcs have to accept 360 as well as
// 0.
float wrapped(float degrees) {
    while (degrees < 0) degrees += 360;
    return degrees;
}

// The edges themselves are outside. With angle 0 and threshold 45 the lower edge is -45, wrapped
// to 315, so 330 passes the first test and 30 the second.
bool windowHolds(float angle, float threshold, float degrees) {
    const float current = wrapped(degrees);
    const bool belowUpper = current < angle + threshold;
    const float lower = angle - threshold;
    if (lower >= 0) return current > lower && belowUpper;
    return current > wrapped(lower) || belowUpper;
}

}  // namespace

int FacingChoice::firstWindow(const std::vector<unsigned>& allowed, unsigned threshold, float degrees) {
    const float width = static_cast<float>(threshold);
    for (size_t index = 0; index < allowed.size(); ++index) {
        if (windowHolds(static_cast<float>(allowed[index]), width, degrees)) return static_cast<int>(index);
    }
    return -1;
}

int FacingChoice::choose(const std::vector<unsigned>& allowed, unsigned threshold, const engine::Vec2& direction) {
    if (allowed.empty()) return -1;
    if (recalls(direction)) return m_choice;
    const float degrees = wrapped(getDirectionByVector(direction));
    const int choice = firstWindow(allowed, threshold, degrees);
    if (!m_arcsBuilt) buildArcs(allowed, threshold);
    remember(direction, degrees, choice);
    return choice;
}

void FacingChoice::forget() {
    m_arcsBuilt = false;
    m_remembered = false;
}

// Between two neighbouring edges every comparison a window makes comes out the same, so the
// answer in the middle of an arc is the answer of the whole arc. The arcs at 0 and at 360 are
// joined only when both are wide enough for a middle strictly inside them.
void FacingChoice::buildArcs(const std::vector<unsigned>& allowed, unsigned threshold) {
    const float width = static_cast<float>(threshold);
    std::vector<float>& bounds = m_arcs.bounds;
    bounds.assign({0.0f, 360.0f});
    // An upper edge past 360 is dropped: windowHolds does not wrap it, so no angle up to 360 can
    // cross it.
    const auto addEdge = [&bounds](float edge) {
        if (edge >= 0 && edge <= 360) bounds.push_back(edge);
    };
    for (unsigned angle : allowed) {
        const float centre = static_cast<float>(angle);
        addEdge(centre + width);
        const float lower = centre - width;
        addEdge(lower >= 0 ? lower : wrapped(lower));
    }
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    const float firstEnd = bounds[1];
    const float lastStart = bounds[bounds.size() - 2];
    const int atZero = firstWindow(allowed, threshold, 0);
    m_arcs.joinedAtZero = firstEnd >= 1 && lastStart <= 359 && firstWindow(allowed, threshold, firstEnd / 2) == atZero &&
                          firstWindow(allowed, threshold, (lastStart + 360) / 2) == atZero &&
                          firstWindow(allowed, threshold, 360) == atZero;
    m_arcsBuilt = true;
}

// With bounds 0, 45, 315, 360 and the ends joined, 350 degrees is 35 away from 315 and 10 + 45 =
// 55 away from 45, so the result is 35.
float FacingChoice::freeTurn(float degrees) const {
    const std::vector<float>& bounds = m_arcs.bounds;
    const size_t last = bounds.size() - 2;
    // The min is for 360 itself, which upper_bound would put past the last arc.
    const size_t arc = std::min(
        static_cast<size_t>(std::upper_bound(bounds.begin(), bounds.end(), degrees) - bounds.begin()) - 1, last);
    const bool atZero = arc == 0 && m_arcs.joinedAtZero;
    const bool atFullTurn = arc == last && m_arcs.joinedAtZero;
    if (atZero && atFullTurn) return std::numeric_limits<float>::infinity();
    const float below = atZero ? degrees + (360 - bounds[last]) : degrees - bounds[arc];
    const float above = atFullTurn ? (360 - degrees) + bounds[1] : bounds[arc + 1] - degrees;
    return std::min(below, above);
}

void FacingChoice::remember(const engine::Vec2& direction, float degrees, int choice) {
    m_remembered = false;
    // Written as a negated test so that NaN is turned away too.
    if (!(degrees >= 0 && degrees <= 360)) return;
    // A turn of t degrees below 90 has a sine of at least t / 90.
    const float reach = std::min((freeTurn(degrees) - kSlackDegrees) / 90, 1.0f);
    if (!(reach > 0)) return;
    m_remembered = true;
    m_direction = direction;
    m_directionLengthSquared = direction.lengthSquared();
    m_reachSquared = reach * reach;
    m_choice = choice;
}

bool FacingChoice::recalls(const engine::Vec2& direction) const {
    if (!m_remembered) return false;
    const float dot = m_direction.x * direction.x + m_direction.y * direction.y;
    const float cross = m_direction.x * direction.y - m_direction.y * direction.x;
    // A positive dot means a turn under 90 degrees, where the sine grows with the angle. Squaring
    // avoids a square root and covers both turning directions; a zero direction has a dot of 0 and
    // is never recalled.
    return dot > 0 && cross * cross < m_reachSquared * m_directionLengthSquared * direction.lengthSquared();
}
