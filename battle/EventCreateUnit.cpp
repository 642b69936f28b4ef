#include "battle/EventCreateUnit.h"

#include <sstream>

#include "battle/GameBoard.h"
#include "battle/Unit.h"
#include "framework/values/Geometry.h"
#include "framework/values/RandomUtils.h"
#include "framework/values/ValueConversions.h"
#include "framework/values/ValueRange.h"

namespace {

// New creeps appear near the unit they come from; much farther out they would stand off the
// field, out of every tower's reach, and hold the battle open for ever.
constexpr ValueRange<float> kRadiusRange{0, 1000};

}  // namespace

void EventCreateUnit::execute(NodeExt* context) {
    Unit* parent = dynamic_cast<Unit*>(context);
    GameBoard* board = GameBoard::current();
    if (!parent || !board || m_units.empty()) return;
    const IntrusivePtr<Unit> keep(parent);
    const int count = static_cast<int>(m_units.size());
    const int step = 360 / count;
    const double random = randomUnit();
    const auto start = static_cast<float>((2 * random - 1) * step);
    std::vector<engine::Vec2> offsets;
    computePointsByRadius(offsets, m_radius, count, start);
    // A copy: the route of the parent changes as it walks on.
    const RoutePoints route = parent->getMover().getRoute();
    for (size_t index = 0; index < m_units.size() && index < offsets.size(); ++index) {
        board->createCreep(m_units[index], route, parent->getPosition() + offsets[index], parent->getCost(),
                           parent->getRate());
    }
}

void EventCreateUnit::setParam(const std::string& name, const std::string& value) {
    if (name == "units") {
        std::stringstream names(value);
        for (std::string unit; std::getline(names, unit, ',');) {
            if (!unit.empty()) m_units.push_back(unit);
        }
    } else if (name == "radius") {
        m_radius = checkedValue(getDescription(), name, value, strToFloat(value), 0.0f, kRadiusRange);
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventCreateUnit::getParam(const std::string&) { return ""; }
