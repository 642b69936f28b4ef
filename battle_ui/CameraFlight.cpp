/*
 * Computes the two end positions of the map view and moves the view from one to the other with an
 * action, then reports the landing. The one-time entry flight and direct calls to flyAbove() share
 * this path, but only the former sets m_flown.
 */
#include "battle_ui/CameraFlight.h"

#include <utility>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionSequence.h"
#include "engine/actions/DelayTime.h"
#include "engine/scene/Director.h"

CameraFlight::CameraFlight(Scroller& view, std::function<void()> onLanded)
    : m_view(&view), m_onLanded(std::move(onLanded)) {}

void CameraFlight::flyAbove(const engine::Vec2& point, float mapHeight) {
    const float view = engine::Director::getInstance().getVisibleSize().height;
    const float scale = m_view->getScrollScale();
    const float height = mapHeight * scale;
    // With a view 640 high, a map 1000 high and scale 1, a point at y 800 gives target -360 and
    // start 0, while a point at y 100 gives target 0 and start -360.
    const float target = point.y / scale > view * 0.5f ? view - height : 0;
    const float start = target < 0 ? 0 : view - height;
    m_view->setScrollPosition({0, start});
    m_view->setPosition({0, start});
    // Also cancels a flight still under way, so its landing callback does not run.
    m_view->stopAllActions();
    // The action runs on the view, so the view is there when it lands.
    Scroller* scroller = m_view.get();
    m_view->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.5f),
                                  engine::EaseInOut::create(engine::MoveTo::create(0.5f, {0, target}).get(), 2.0f),
                                  engine::CallFunc::create([scroller, target, landed = m_onLanded] {
                                      // The scroll position was left at the start and is brought
                                      // in line with where the move ended.
                                      scroller->setScrollPosition({0, target});
                                      if (landed) landed();
                                  })})
            .get());
}

bool CameraFlight::flyToEntryOnce(const engine::Vec2& entry, float mapHeight) {
    if (m_flown) return false;
    m_flown = true;
    flyAbove(entry, mapHeight);
    return true;
}
