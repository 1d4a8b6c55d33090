// The floating tip ("msgDialog"): a short text on a card that pops up from small, stays 2.5 s and
// flies up out of sight, then removes itself and announces closeCoreVQFloatTip. A touch anywhere
// while it stands sends it off at once. It dims nothing and does not block the screen for long:
// a tip lives at most 2.9 s.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Scale9Sprite;
}

namespace core {

class VQFloatTip : public engine::Node {
 public:
  static constexpr float kGrowSeconds = 0.2f;
  static constexpr float kHoldSeconds = 2.5f;
  static constexpr float kFlySeconds = 0.2f;
  static constexpr float kFlyDistance = 500.f;

  static std::shared_ptr<VQFloatTip> create(const std::string& info) { return engine::createNode<VQFloatTip>(info); }
  bool init() override { return init(""); }
  bool init(const std::string& info);

  // Stops the card where it is and flies it 500 units up; the tip goes when the flight ends. Asked
  // again during a flight, the flight starts over from where the card is.
  void close();

  engine::Scale9Sprite* frame() const { return frame_.get(); }
  const std::string& info() const { return info_; }

 private:
  void finish();

  std::string info_;
  std::shared_ptr<engine::Scale9Sprite> frame_;
  bool finished_ = false;
};

}  // namespace core
