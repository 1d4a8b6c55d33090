// Makes the node invisible (a step of a sequence).
#pragma once

#include <memory>

#include "engine/action/ActionInstant.h"

namespace engine {

class Hide : public ActionInstant {
 public:
  static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }
  void update(float t) override;
};

}  // namespace engine
