/*
 * Maps the fraction of the whole time onto rounds of the inner action, which is started and
 * stopped for each round.
 */
#include "engine/action/Repeat.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Repeat> Repeat::create(ActionPtr action, unsigned times) { return std::make_shared<Repeat>(std::move(action), times); }

// The base is initialised before inner_, so the duration is read while action still holds its
// pointer.
Repeat::Repeat(ActionPtr action, unsigned times)
    : ActionInterval(action ? action->getDuration() * static_cast<float>(times) : 0.f), inner_(std::move(action)), times_(times) {}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  count_ = 0;
  if (inner_ && times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float t) {
  if (!inner_) return;
  float now = t * static_cast<float>(times_);
  while (target_ && count_ < times_) {
    // With 3 times, t = 0.5 gives now = 1.5: round 0 is finished and round 1 gets 0.5. The small
    // margin absorbs float rounding.
    if (now + 1e-6f >= static_cast<float>(count_ + 1) || t >= 1.f) {
      inner_->update(1.f);
      if (!target_) return;
      inner_->stop();
      if (++count_ < times_) inner_->startWithTarget(target_);
      continue;
    }
    inner_->update(now - static_cast<float>(count_));
    return;
  }
}

void Repeat::stop() {
  // Once count_ reaches times_, update has already stopped the last round.
  if (inner_ && count_ < times_) inner_->stop();
  ActionInterval::stop();
}

}  // namespace engine
