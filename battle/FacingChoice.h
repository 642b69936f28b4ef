// Which allowed angle a direction faces: the first whose window (the angle plus or minus the
// threshold, in screen degrees) holds the direction. Worked out with atan2 as the game always
// has, but a unit walking a leg or a tower following a target turns a little each frame, so the
// last exact answer is kept with the arc around it where no window edge lies: a direction that
// turned less than the way to that arc's ends gets the same answer without atan2.
#pragma once

#include <vector>

#include "engine/core/Vec2.h"

class FacingChoice {
public:
    // The index in `allowed` of the first window that holds the direction, or -1 for none.
    int choose(const std::vector<unsigned>& allowed, unsigned threshold, const engine::Vec2& direction);
    // The allowed angles or the threshold changed: the arcs and the last answer no longer hold.
    void forget();

private:
    // Where the answer may change: 0, 360 and every window edge between, sorted; and whether
    // the first and the last arc give one answer, so that a turn through 0 changes nothing.
    struct Arcs {
        std::vector<float> bounds;
        bool joinedAtZero = false;
    };

    static int firstWindow(const std::vector<unsigned>& allowed, unsigned threshold, float degrees);
    void buildArcs(const std::vector<unsigned>& allowed, unsigned threshold);
    // The least turn in degrees that could take the answer at `degrees` (in 0..360) elsewhere.
    float freeTurn(float degrees) const;
    bool recalls(const engine::Vec2& direction) const;
    void remember(const engine::Vec2& direction, float degrees, int choice);

    Arcs m_arcs;
    bool m_arcsBuilt = false;
    bool m_remembered = false;
    engine::Vec2 m_direction;
    float m_directionLengthSquared = 0;
    // The largest sine of a turn from m_direction that keeps the answer, squared.
    float m_reachSquared = 0;
    int m_choice = -1;
};
