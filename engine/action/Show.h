// Makes the node visible (a step of a sequence).
#pragma once

#include <memory>

#include "engine/action/ActionInstant.h"

namespace engine {

class Show : public ActionInstant {
 public:
  static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }
  void update(float t) override;
};

}  // namespace engine
