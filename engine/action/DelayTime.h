// Waits: the pause between the steps of a sequence.
#pragma once

#include <memory>

#include "engine/action/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
 public:
  static std::shared_ptr<DelayTime> create(float duration);
  explicit DelayTime(float d) : ActionInterval(d) {}
};

}  // namespace engine
