#pragma once
// Clips the drawing and the pointer hits of everything below its object to the object's
// rectangle (axis-aligned on screen): a scroll view's viewport.

#include "engine/core/component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
