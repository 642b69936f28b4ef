/*
 * Gives the listener calls empty bodies, so they accept any node, null included, and change
 * nothing.
 */
#include "engine/EventDispatcher.h"

namespace engine {

EventDispatcher::~EventDispatcher() = default;
void EventDispatcher::pauseEventListenersForTarget(Node*) {}
void EventDispatcher::resumeEventListenersForTarget(Node*) {}
void EventDispatcher::removeEventListenersForTarget(Node*) {}
void EventDispatcher::removeAllEventListeners() {}

}  // namespace engine
