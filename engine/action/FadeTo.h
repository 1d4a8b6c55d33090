// Changes a node's opacity to a value over a time.
#pragma once

#include <memory>
#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace engine {

class FadeTo : public ActionInterval {
 public:
  static std::shared_ptr<FadeTo> create(float duration, std::uint8_t opacity);
  FadeTo(float d, std::uint8_t o) : ActionInterval(d), to_(o) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  std::uint8_t to_;
  std::uint8_t from_ = 255;
};

}  // namespace engine
