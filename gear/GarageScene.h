// The garage's scene: the garage layer as the main layer of a scene with a modal stack.
#pragma once

#include "engine/core/IntrusivePtr.h"
#include "framework/nodes/SmartScene.h"

class GarageScene {
public:
    // Null when the garage's description cannot be built.
    static IntrusivePtr<SmartScene> create();
};
