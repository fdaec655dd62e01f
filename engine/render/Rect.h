#pragma once
// The rectangle type lives with the math module.
#include "engine/math/Rect.h"
