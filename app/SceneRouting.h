// Turns a scene name of the descriptions' scene events into the top-level scene it stands for.
#pragma once

#include <string>

#include "engine/core/IntrusivePtr.h"
#include "engine/scene/Scene.h"

// "map", "game0", "garage" and "inventory" are the routed names; any other name gives no scene.
IntrusivePtr<engine::Scene> buildScene(const std::string& name);
