/*
 * Moves the runner one step per call: logic picks a step method by CurState, and the moving steps
 * end in runStep, which advances x and then has scrollLock shift the map. Later state changes go
 * through changeState, whose guards read isJumping and IsInvcb, while init and startRun set the
 * state directly. IsDead and IsStartRunning both gate runStep, so a runner can still rise or fall
 * while its forward motion is stopped. After a death, reset clears IsDead and places the runner,
 * and startRun sets it running again.
 */
#include "zolvi/entity/Actor.h"

#include <algorithm>

#include "core/manager/MusicManager.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/global/AssetGlobal.h"
#include "zolvi/layers/EndlessMapLayer.h"

namespace zolvi {
namespace {
constexpr const char* kFox = "quil_sleepingfox";
constexpr const char* kShine = "effectmap_answerrightshining";
constexpr double kFoxExtraWidth = 100;
constexpr double kKnockBack = -120;
constexpr float kKnockBackTime = 0.3f;
}  // namespace

std::string_view Actor::stateName(State s) {
  switch (s) {
    case State::STOP: return "stop";
    case State::MOVE: return "move";
    case State::FLY: return "fly";
    case State::JUMPUP2: return "jumpup2";
    case State::JUMPUP3: return "jumpup3";
    case State::JUMPDOWN: return "jumpdown";
    case State::DROP: return "drop";
    case State::DIE: return "die";
    case State::FLYDOWN: return "flyDown";
  }
  return "";
}

std::string_view Actor::posStateName(PosState s) { return s == PosState::LadderTop ? "LadderTop" : "LadderDown"; }

std::shared_ptr<Actor> Actor::create() { return engine::createNode<Actor>(); }

void Actor::removeArmature() {
  for (const auto& role : AssetGlobal.AssetPlayer.roles)
    engine::armatureDataManager().unload(engine::ArmatureDataManager::pathForName(std::string(role.Ani)));
}

bool Actor::init() {
  Type = 0;
  MoveSpeed = moveSpeed_a + ZolviTemp.curDiff * 0.5;
  JumpSpeed = 6;
  CurState = State::STOP;
  TotalJumpHeight = 0;
  isJumping = IsDead = IsInvcb = IsInAddTime = IsStartRunning = false;

  const RoleAsset* role = AssetGlobal.AssetPlayer.byIndex(ZolviTemp.selectPalyerIndex);
  if (!role) {
    engine::printError("Actor: no role chosen (selectPalyerIndex {}), no runner made", ZolviTemp.selectPalyerIndex);
    return false;
  }
  curAni = std::string(role->Ani);
  // Unloading covers every role, so it has to come before the chosen role's data is loaded; the
  // other way round it would drop that data too.
  removeArmature();
  engine::armatureDataManager().load(engine::ArmatureDataManager::pathForName(curAni));
  _ani = engine::Armature::create(curAni);
  if (!_ani) {
    engine::printError("Actor: the armature {} of role {} is missing, no runner made", curAni,
                       ZolviTemp.selectPalyerIndex);
    return false;
  }
  playMovementOf(State::STOP);
  addChild(_ani);
  engine::Size size = _ani->getContentSize();
  setContentSize(size);
  // Widened after setContentSize, so the node keeps the armature's size and only the contact
  // corners move out, 50 on each side.
  if (curAni == kFox) size.width += static_cast<float>(kFoxExtraWidth);
  contentSize = size;
  return true;
}

// A state with no movement of its own leaves the current animation playing.
void Actor::playMovementOf(State state) {
  if (!_ani) return;
  auto movement = AssetGlobal.AniState.movementFor(stateName(state));
  if (movement) _ani->getAnimation()->play(std::string(*movement));
}

void Actor::startRun() {
  IsDead = false;
  IsInvcb = false;
  CurState = State::DROP;
  CurPosState = PosState::LadderDown;
  IsStartRunning = true;
}

void Actor::changeState(State state) {
  if (IsInvcb && state != State::FLYDOWN) return;
  if (isJumping && state == State::JUMPUP3) return;
  if (state == CurState) return;
  CurState = state;
  if (state == State::FLY) return;
  // In flight this is the way down: the state is set but no movement is played, and logic clears
  // IsInvcb after the first falling step.
  if (state == State::FLYDOWN && IsInvcb) return;
  switch (state) {
    case State::STOP:
    case State::MOVE:
    case State::DROP: isJumping = false; break;
    case State::JUMPUP2:
    case State::JUMPUP3:
      isJumping = true;
      core::musicManager.playEffect("music/music_jump.mp3", false);
      break;
    case State::JUMPDOWN: isJumping = true; break;
    default: break;
  }
  playMovementOf(state);
}

void Actor::logic(float) {
  switch (CurState) {
    case State::FLY: flyStep(); break;
    case State::FLYDOWN:
      fallStep();
      // Cleared after the step, so the halo is still kept during this one and goes at the next
      // effect update.
      IsInvcb = false;
      break;
    case State::STOP: scrollLock(); break;
    case State::MOVE:
      if (!IsDead) runStep();
      break;
    case State::JUMPUP2:
    case State::JUMPUP3: riseStep(); break;
    case State::JUMPDOWN: descentStep(); break;
    case State::DROP: fallStep(); break;
    case State::DIE: break;
  }
}

void Actor::runStep() {
  if (!IsStartRunning || IsDead) return;
  updatePropEffects();
  MoveSpeed = moveSpeed_a + ZolviTemp.curDiff * 0.5;
  setPositionX(static_cast<float>(getPositionX() + MoveSpeed));
  scrollLock();
}

void Actor::scrollLock() {
  const double lock = 0.25 * engine::director().getVisibleSize().width;
  // adjust is the parent x that shows the runner at the lock. On a view 1280 wide the lock is 320:
  // a runner at 300 leaves the map alone, one at 500 gives -180.
  const double adjust = lock - getPositionX();
  if (adjust > 0) {
    ZolviTemp.backMove = false;
    return;
  }
  ZolviTemp.backMove = true;
  engine::Node* parent = getParent();
  if (auto* map = dynamic_cast<EndlessMapLayer*>(parent)) {
    map->amendMapX(adjust);
  } else if (parent) {
    // Standing in some other holder (a test's): scroll it the same way, without any world to lay.
    parent->setPositionX(static_cast<float>(adjust));
  }
}

void Actor::riseStep() {
  if (TotalJumpHeight < JumpMaxHeight) {
    setPositionY(static_cast<float>(getPositionY() + JumpSpeed));
    TotalJumpHeight += JumpSpeed;
  } else {
    // Takes back the overshoot: at 8 a step a jump of 107 reaches 112 after 14 steps, so this
    // moves the runner down 5. TotalJumpHeight stays at 112 for the descent.
    setPositionY(static_cast<float>(getPositionY() + (JumpMaxHeight - TotalJumpHeight)));
    changeState(State::JUMPDOWN);
  }
  runStep();
}

void Actor::descentStep() {
  // The descent is quicker at the top: for a jump of 107 the limit is 64.2, so from 112 come six
  // steps of 8.72 down to 59.68, then steps of 8. It has no floor of its own and goes on until
  // another state is set.
  const double step = TotalJumpHeight > 0.6 * JumpMaxHeight ? std::max(1.0, JumpSpeed * 1.09) : 8.0;
  TotalJumpHeight -= step;
  setPositionY(static_cast<float>(getPositionY() - step));
  runStep();
}

void Actor::fallStep() {
  setPositionY(static_cast<float>(getPositionY() - JumpSpeed));
  runStep();
}

void Actor::flyStep() {
  // IsInvcb is still false only on the first step of a flight, so the animation and the 0.3 second
  // hop start once. On a view 720 high the hop ends at y = 460.
  if (!IsInvcb) {
    if (_ani) _ani->getAnimation()->play(std::string(AssetGlobal.AniState.fly));
    const float midY = engine::director().getVisibleSize().height / 2;
    runAction(engine::JumpTo::create(0.3f, engine::Vec2(getPositionX(), midY + 100), 100, 1));
  }
  IsInvcb = true;
  CurPosState = PosState::LadderDown;
  runStep();
}

void Actor::jumpToH(double mh) {
  if (isJumping) return;
  // The rise is relative: from y = 200 to mh = 290 it is 90. With mh at or below the runner, the
  // first riseStep puts it at mh and starts the descent.
  JumpMaxHeight = mh - getPositionY();
  TotalJumpHeight = 0;
  JumpSpeed = 8;
  changeState(State::JUMPUP2);
}

void Actor::playNormalJumpUp(Callback callback) {
  if (isJumping) return;
  JumpMaxHeight = normalJumpHeight;
  TotalJumpHeight = 0;
  JumpSpeed = 8;
  changeState(State::JUMPUP3);
  if (callback) {
    // Stopped before the call, so a callback that calls startRun isn't undone afterwards.
    IsStartRunning = false;
    callback();
  }
}

void Actor::drop() {
  if (!isJumping) changeState(State::DROP);
}

// The first death wins: later calls return false and their callbacks don't run. Because IsDead is
// set, a DROP death keeps falling but runStep no longer moves it right.
bool Actor::die(State state, Callback callback) {
  if (IsDead) return false;
  IsDead = true;
  changeState(state);
  if (state == State::DROP) {
    if (knockBack_) stopAction(knockBack_);
    knockBack_ = runAction(engine::MoveBy::create(kKnockBackTime, engine::Vec2(static_cast<float>(kKnockBack), 0)));
  }
  if (callback) {
    IsStartRunning = false;
    callback();
  }
  return true;
}

void Actor::playDropBackAnim(Callback callback) { die(State::DROP, std::move(callback)); }
void Actor::playEatAnim(Callback callback) { die(State::STOP, std::move(callback)); }
void Actor::playFlowerEatAnim(Callback callback) { die(State::STOP, std::move(callback)); }
void Actor::playFireEatAnim(Callback callback) { die(State::STOP, std::move(callback)); }

// IsStartRunning isn't touched, so after a death with a callback the runner makes no headway until
// startRun.
void Actor::reset(engine::Vec2 p) {
  // A knock-back still under way would otherwise carry the revived runner left of its revive spot.
  if (knockBack_) {
    stopAction(knockBack_);
    knockBack_.reset();
  }
  IsDead = false;
  setPosition(p);
}

void Actor::refectBuff() { updatePropEffects(); }

// Compares each flag with its node, so calling it every frame changes something only when a flag
// has flipped. If the halo's armature can't be made, VcbEff stays null and the next call tries
// again.
void Actor::updatePropEffects() {
  const std::string shinePath = engine::ArmatureDataManager::pathForName(kShine);
  if (IsInvcb && !VcbEff) {
    engine::armatureDataManager().load(shinePath);
    if (auto halo = engine::Armature::create(kShine)) {
      halo->getAnimation()->play("answerrightsupershining");
      addChild(halo, -10);
      VcbEff = halo;
    }
  } else if (!IsInvcb && VcbEff) {
    if (auto* a = dynamic_cast<engine::Armature*>(VcbEff.get())) a->getAnimation()->stop();
    VcbEff->removeFromParent();
    VcbEff.reset();
    engine::armatureDataManager().unload(shinePath);
  }

  if (IsInAddTime && !addTimeEff) {
    auto marker = engine::Sprite::create("img/gameeffect_playerdelay.png");
    marker->setAnchorPoint({0.5f, 0.f});
    marker->setPosition(0, contentSize.height / 2);
    addChild(marker);
    marker->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(1.f, engine::Vec2(0, 50)), engine::MoveBy::create(1.f, engine::Vec2(0, -50)))));
    addTimeEff = marker;
  } else if (!IsInAddTime && addTimeEff) {
    addTimeEff->stopAllActions();
    addTimeEff->removeFromParent();
    addTimeEff.reset();
  }
}

void Actor::playAnswerRight() {
  // Loaded at each call, because the end of a flight unloads this same data.
  engine::armatureDataManager().load(engine::ArmatureDataManager::pathForName(kShine));
  auto shine = engine::Armature::create(kShine);
  if (!shine) return;
  addChild(shine, -10);
  ar = shine;
  // The runner owns the armature and the armature holds the handler, so a shared pointer captured
  // here would form a cycle.
  std::weak_ptr<Actor> self = std::static_pointer_cast<Actor>(shared_from_this());
  shine->getAnimation()->setMovementEventCallFunc(
      [self](engine::Armature* a, engine::MovementEventType, const std::string&) {
        a->getAnimation()->stop();
        auto hold = a->shared_from_this();  // the handler removes its own armature
        a->removeFromParent();
        // A newer shine may have taken over ar by now, so it is cleared only if it still points to
        // this one.
        if (auto me = self.lock(); me && me->ar.get() == a) me->ar.reset();
      });
  shine->getAnimation()->play("answerrightshining");
}

// With cs at one half, a contact width of 200 puts the corners of a runner at x = 300 at 200 and
// 400.
engine::Vec2 Actor::getLeftBottomPos() const {
  const engine::Vec2 p = engine::Node::getPosition();
  return {static_cast<float>(p.x - contentSize.width * cs), static_cast<float>(p.y - contentSize.height * cs)};
}
engine::Vec2 Actor::getRightBottomPos() const {
  const engine::Vec2 p = engine::Node::getPosition();
  return {static_cast<float>(p.x + contentSize.width * cs), static_cast<float>(p.y - contentSize.height * cs)};
}
engine::Vec2 Actor::getLeftTopPos() const {
  const engine::Vec2 p = engine::Node::getPosition();
  return {static_cast<float>(p.x - contentSize.width * cs), static_cast<float>(p.y + contentSize.height * cs)};
}
engine::Vec2 Actor::getRightTopPos() const {
  const engine::Vec2 p = engine::Node::getPosition();
  return {static_cast<float>(p.x + contentSize.width * cs), static_cast<float>(p.y + contentSize.height * cs)};
}
engine::Vec2 Actor::getCenterPos() const { return engine::Node::getPosition(); }

}  // namespace zolvi
