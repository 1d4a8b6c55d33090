// The base of the position actions: a path of offsets from where the node stood when the action
// started. Each step moves the node by the change of the offset since the last step, never to an
// absolute point, so a per-frame move made to the same node in the same frames adds to the path
// instead of being overwritten.
#pragma once

#include <memory>

#include "engine/action/ActionInterval.h"
#include "engine/scene/Geometry.h"

namespace engine {

class PathAction : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  explicit PathAction(float d) : ActionInterval(d) {}
  // The offset from the start position at fraction t (offsetAt(0) is (0,0)).
  virtual Vec2 offsetAt(float t) const = 0;
  Vec2 applied_;
};

}  // namespace engine
