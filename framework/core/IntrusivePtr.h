// The owning pointer to engine objects and the creation idiom, shared with the engine layer.
#pragma once

#include "engine/core/IntrusivePtr.h"
