// Turns a node to an angle (degrees, clockwise positive) the short way round.
#pragma once

#include <memory>

#include "engine/action/ActionInterval.h"

namespace engine {

class RotateTo : public ActionInterval {
 public:
  static std::shared_ptr<RotateTo> create(float duration, float degrees);
  RotateTo(float d, float deg) : ActionInterval(d), to_(deg) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float to_;
  float start_ = 0.f;
  float diff_ = 0.f;
};

}  // namespace engine
