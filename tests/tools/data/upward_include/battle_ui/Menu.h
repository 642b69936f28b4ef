// A screen over the model: allowed.
#pragma once

#include "battle/Unit.h"
#include "framework/NotInThisTree.h"
