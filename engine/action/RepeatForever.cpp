#include "engine/action/RepeatForever.h"

#include <algorithm>

#include "engine/action/ActionInterval.h"

namespace engine {

std::shared_ptr<RepeatForever> RepeatForever::create(ActionPtr action) { return std::make_shared<RepeatForever>(std::move(action)); }

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  if (!inner_ || !target_) return;
  inner_->step(dt);
  if (!target_ || !inner_->isDone()) return;
  // Carry the time past the end into the next round, so the loop keeps its period.
  float over = 0.f;
  if (auto* iv = dynamic_cast<ActionInterval*>(inner_.get())) over = iv->getElapsed() - iv->getDuration();
  inner_->stop();
  inner_->startWithTarget(target_);
  if (over > 1e-6f && inner_->getDuration() > 0.f) inner_->step(over);
}

void RepeatForever::stop() {
  if (inner_) inner_->stop();
  Action::stop();
}

}  // namespace engine
