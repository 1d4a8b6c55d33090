// Turns a node by an angle (degrees, clockwise positive; whole turns count).
#pragma once

#include <memory>

#include "engine/action/RotateTo.h"

namespace engine {

class RotateBy : public RotateTo {
 public:
  static std::shared_ptr<RotateBy> create(float duration, float degrees);
  RotateBy(float d, float deg) : RotateTo(d, deg) {}
  void startWithTarget(Node* target) override;
};

}  // namespace engine
