// Calls game code, usually as a step of a sequence. The call may remove its own node or replace the
// scene: the node and the action stay alive while it runs and the composite around it stops cleanly.
#pragma once

#include <memory>
#include <functional>

#include "engine/action/ActionInstant.h"

namespace engine {

class CallFunc : public ActionInstant {
 public:
  static std::shared_ptr<CallFunc> create(std::function<void()> fn);
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  void update(float t) override;

 private:
  std::function<void()> fn_;
};

}  // namespace engine
