// One of the title scene's five running animals: it rocks from side to side while it runs in along
// its curve, and once it has landed it settles and bobs for ever. Its own delayed call (the bob's
// start) is cancelled when the title scene is left, so nothing of it runs afterwards.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Timers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace zolvi {

class Baby : public engine::Node {
 public:
  static constexpr float kStartTilt = -7.5f;
  static constexpr float kSwing = 15.f;
  static constexpr float kSwingSeconds = 0.19f;
  static constexpr double kBobDelay = 0.6;

  // The image by number: 1 rabbit, 2 penguin, 3 fox, 4 bear, 5 sheep.
  static const char* imageOf(int number);

  static std::shared_ptr<Baby> create(int number) { return engine::createNode<Baby>(number); }
  bool init(int number);
  using engine::Node::init;
  ~Baby() override;

  // Starts the chain of swings.
  void startRock();
  // The arrival: the swing under way finishes, one half swing settles it, and the bob starts
  // kBobDelay seconds later.
  void land();
  // Cancels the animal's pending delayed calls.
  void cancelTimers();

  int number() const { return number_; }
  bool hasLanded() const { return landed_; }
  bool isRocking() const { return rocking_; }
  bool isBobbing() const { return bobbing_; }
  const std::shared_ptr<engine::Sprite>& image() const { return image_; }
  const std::vector<engine::TimerId>& pendingTimers() const { return timers_; }

 private:
  void swingTo(float degrees);
  void afterSwing(float reached);
  void startBob();

  int number_ = 0;
  std::shared_ptr<engine::Sprite> image_;
  bool landed_ = false;
  bool rocking_ = false;
  bool bobbing_ = false;
  std::vector<engine::TimerId> timers_;
};

}  // namespace zolvi
