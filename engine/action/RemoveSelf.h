// Removes the node from its parent, with cleanup, which ends its actions too.
#pragma once

#include <memory>

#include "engine/action/ActionInstant.h"

namespace engine {

class RemoveSelf : public ActionInstant {
 public:
  static std::shared_ptr<RemoveSelf> create() { return std::make_shared<RemoveSelf>(); }
  void update(float t) override;
};

}  // namespace engine
