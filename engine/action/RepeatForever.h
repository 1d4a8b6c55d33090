// Runs an action over and over until it is stopped; the time past the end of one round carries into
// the next, so the period holds.
#pragma once

#include <memory>

#include "engine/action/Action.h"

namespace engine {

using ActionPtr = std::shared_ptr<Action>;

class RepeatForever : public Action {
 public:
  static std::shared_ptr<RepeatForever> create(ActionPtr action);
  explicit RepeatForever(ActionPtr action) : inner_(std::move(action)) {}
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void stop() override;
  bool isDone() const override { return false; }
  float getDuration() const override { return std::numeric_limits<float>::infinity(); }

 private:
  ActionPtr inner_;
};

}  // namespace engine
