// One finger (on the desktop: the mouse) from press to release, in design units.
#pragma once

#include "engine/scene/Geometry.h"

namespace engine {

struct Touch {
  int id = 0;
  Vec2 location;
  Vec2 previous;
  Vec2 start;
  Vec2 getLocation() const { return location; }
  Vec2 getPreviousLocation() const { return previous; }
  Vec2 getStartLocation() const { return start; }
  Vec2 getDelta() const { return location - previous; }
};

}  // namespace engine
