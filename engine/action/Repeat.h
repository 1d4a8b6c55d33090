// Runs an action a number of times back to back.
#pragma once

#include <memory>

#include "engine/action/ActionInterval.h"

namespace engine {

using ActionPtr = std::shared_ptr<Action>;

class Repeat : public ActionInterval {
 public:
  static std::shared_ptr<Repeat> create(ActionPtr action, unsigned times);
  Repeat(ActionPtr action, unsigned times);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  ActionPtr inner_;
  unsigned times_;
  unsigned count_ = 0;
};

}  // namespace engine
