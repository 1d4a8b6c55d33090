// An action over a span of time: it adds each frame's seconds and applies update(t) with t the
// fraction done, finishing on the frame its time is reached (sixty 1/60 s frames finish a one-second
// action). A zero duration finishes on its first step.
#pragma once

#include "engine/action/Action.h"

namespace engine {

class ActionInterval : public Action {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  float getDuration() const override { return duration_; }
  float getElapsed() const { return elapsed_; }

 protected:
  explicit ActionInterval(float duration) : duration_(duration > 0.f ? duration : 0.f) {}
  float duration_;
  float elapsed_ = 0.f;
};

}  // namespace engine
