/*
 * Rocks, settles and bobs one animal by chaining short actions through callbacks. Each swing turns
 * the inner sprite and then calls afterSwing, which picks the next swing or ends the chain, so
 * landing takes effect between two swings. The bob moves the node itself and leaves the sprite's
 * rotation alone. Callbacks hold weak pointers, so a pending one does not keep the animal alive.
 */
#include "zolvi/scenes/Baby.h"

#include "engine/action/Actions.h"

namespace zolvi {

const char* Baby::imageOf(int number) {
  switch (number) {
    case 1: return "img/rolerabbit.png";
    case 2: return "img/rolepenguin.png";
    case 3: return "img/rolefox.png";
    case 4: return "img/rolebear.png";
    default: return "img/rolesheep.png";
  }
}

bool Baby::init(int number) {
  if (!engine::Node::init()) return false;
  number_ = number;
  image_ = engine::Sprite::create(imageOf(number));
  if (!image_) image_ = engine::Sprite::create();
  image_->setRotation(kStartTilt);
  addChild(image_);
  setName("Baby" + std::to_string(number));
  return true;
}

Baby::~Baby() { cancelTimers(); }

void Baby::cancelTimers() {
  for (engine::TimerId id : timers_) engine::timers().cancel(id);
  timers_.clear();
}

void Baby::startRock() {
  // Without this check a second call would start a second chain of swings on the same sprite.
  if (rocking_ || landed_) return;
  rocking_ = true;
  swingTo(kSwing);
}

void Baby::swingTo(float degrees) {
  std::weak_ptr<Baby> weak = std::static_pointer_cast<Baby>(shared_from_this());
  image_->runAction(engine::Sequence::create(engine::RotateTo::create(kSwingSeconds, degrees),
                                             engine::CallFunc::create([weak, degrees] {
                                               if (auto self = weak.lock()) self->afterSwing(degrees);
                                             })));
}

void Baby::afterSwing(float reached) {
  if (!rocking_) return;
  // Reaching 15 gives -15 next, and the reverse; an animal that landed during the swing to 15
  // settles at -7.5.
  const float next = reached > 0 ? -kSwing : kSwing;
  if (landed_) {
    // The settling swing goes half as far and ends the rocking.
    rocking_ = false;
    image_->runAction(engine::RotateTo::create(kSwingSeconds, next / 2.f));
    return;
  }
  swingTo(next);
}

void Baby::land() {
  if (landed_) return;
  landed_ = true;
  std::weak_ptr<Baby> weak = std::static_pointer_cast<Baby>(shared_from_this());
  timers_.push_back(engine::timers().once(kBobDelay, [weak] {
    if (auto self = weak.lock()) self->startBob();
  }));
}

void Baby::startBob() {
  if (bobbing_) return;
  bobbing_ = true;
  // The two moves cancel out, so each 0.6-second round ends at the landing height.
  runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::MoveBy::create(0.3f, {0.f, -15.f}), engine::MoveBy::create(0.3f, {0.f, 15.f}))));
}

}  // namespace zolvi
