/*
 * Holds the one value store pointer, null until one is installed.
 */
#include "framework/core/UserValueStore.h"

namespace {

UserValueStore* g_store = nullptr;

}  // namespace

void setUserValueStore(UserValueStore* store) { g_store = store; }

UserValueStore* userValueStore() { return g_store; }
