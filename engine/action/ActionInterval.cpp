#include "engine/action/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0.f;
}

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  // A tiny tolerance so that 60 frames of 1/60 s finish a one-second action.
  float t = duration_ > 0.f ? std::min(1.f, elapsed_ / duration_) : 1.f;
  if (duration_ > 0.f && elapsed_ + 1e-5f >= duration_) t = 1.f;
  update(t);
  if (t >= 1.f) done_ = true;
}

}  // namespace engine
