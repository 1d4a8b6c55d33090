/*
 * Runs the two endings of the boss fight as chains of timed actions and callbacks. A win goes from
 * playEffet through the flying attack, the defeat animation and the spin to openResult; a loss
 * runs from playfailureAni on the runner. The two start flags exclude each other, and the
 * callbacks that need the boss hold it weakly, so a chain stops quietly if the boss has gone. A
 * missing attack image or armature skips its step, but the win still reaches its dialog.
 */
#include "zolvi/entity/question/QBoss.h"

#include "core/manager/MusicManager.h"
#include "core/util/GFuncs.h"
#include "engine/action/Actions.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/entity/Actor.h"
#include "zolvi/global/ZolviGlobal.h"
#include "zolvi/layers/EndlessLayer.h"
#include "zolvi/view/boss/Current.h"
#include "zolvi/view/boss/Failure.h"
#include "zolvi/view/boss/Success.h"

namespace zolvi {

namespace {
constexpr float kAttackSeconds = 0.5f;
// The attack aims this far above the boss's origin, and arcs this much higher on its way.
constexpr float kAttackAimY = 80.f;
constexpr float kAttackArc = 200.f;
constexpr float kSpinSeconds = 2.f;
constexpr float kFailDelaySeconds = 1.f;

std::string dataPath() { return engine::ArmatureDataManager::pathForName(QBoss::kArmature); }
}  // namespace

// The armature data has to be loaded before the armature is created. Failure is only logged: the
// expression is still built, and the later steps check ani for null.
bool QBoss::initKind() {
  engine::armatureDataManager().load(dataPath());
  ani = engine::Armature::create(kArmature);
  if (ani) {
    ani->getAnimation()->play("Animation1");
    addChild(ani, 0);
  } else {
    engine::printError("QBoss: no armature {}", kArmature);
  }
  createNormalQ();
  return true;
}

ContactResult QBoss::rule(engine::Vec2, engine::Vec2, engine::Vec2, engine::Vec2, engine::Vec2, Actor&) {
  return {false, ContactLogicType::None, 0};
}

void QBoss::playEffet() {
  // Whichever ending starts first blocks the other as well as a repeat of itself, so one boss
  // cannot be both won and lost.
  if (defeating_ || failing_) return;
  defeating_ = true;
  const auto offset = ZolviTemp.huoyanPos.value_or(ZolviTempTable::Offset{});
  huoyan = engine::Sprite::create(kAttackImage);
  if (!huoyan) {
    playAnimatioin();
    return;
  }
  // The stored offset is negated to get a start point in the boss's own space: (300, 50) starts
  // the attack at (-300, -50). With no stored offset it starts at the boss's origin.
  const engine::Vec2 start(static_cast<float>(-offset.x), static_cast<float>(-offset.y));
  huoyan->setPosition(start);
  addChild(huoyan, 12);
  const engine::Vec2 target = (ani ? ani->getPosition() : engine::Vec2()) + engine::Vec2(0.f, kAttackAimY);
  // The middle point takes the halfway x, and the sum of both heights plus the arc. From (-300,
  // -50) to (0, 80) it is (-150, 230).
  engine::BezierConfig curve{start, engine::Vec2((start.x + target.x) / 2, start.y + target.y + kAttackArc), target};
  std::weak_ptr<QBoss> self = std::static_pointer_cast<QBoss>(shared_from_this());
  huoyan->runAction(engine::Sequence::create(engine::BezierTo::create(kAttackSeconds, curve),
                                             engine::CallFunc::create([self] {
                                               auto boss = self.lock();
                                               if (!boss) return;
                                               if (boss->huoyan) {
                                                 boss->huoyan->removeFromParent();
                                                 boss->huoyan.reset();
                                               }
                                               boss->playAnimatioin();
                                             })));
}

void QBoss::playAnimatioin() {
  if (!ani) {
    // Without the armature no loop would ever end the fight: go straight on to the spin.
    spinAway();
    return;
  }
  std::weak_ptr<QBoss> self = std::static_pointer_cast<QBoss>(shared_from_this());
  // The listener is attached before play, so it is in place for the events of "Animation4". The
  // idle "Animation1" started in initKind runs without one until then.
  ani->getAnimation()->setMovementEventCallFunc(
      [self](engine::Armature* a, engine::MovementEventType type, const std::string& movement) {
        if (auto boss = self.lock()) boss->_onMovementEventCallFun(a, type, movement);
      });
  ani->getAnimation()->play("Animation4");
}

// Moves the armature on to the next movement when one ends. playAnimatioin starts directly at
// "Animation4", whose first completed loop stops the animation and begins the spin; the earlier
// branches matter only if one of those movements is played while this listener is attached.
void QBoss::_onMovementEventCallFun(engine::Armature*, engine::MovementEventType type,
                                    const std::string& movement) {
  if (!ani) return;
  auto* animation = ani->getAnimation();
  if (type == engine::MovementEventType::LoopComplete) {
    if (movement == "Animation1") {
      animation->play("Animation2");
    } else if (movement == "Animation2") {
      animation->play("Animation3");
    } else if (movement == "Animation3") {
      animation->play("Animation4");
    } else if (movement == "Animation4") {
      animation->stop();
      spinAway();
    }
  } else if (type == engine::MovementEventType::Complete) {
    if (movement == "Animation2")
      animation->play("Animation3");
    else if (movement == "Animation3")
      animation->play("Animation4");
  }
}

void QBoss::spinAway() {
  // Keeps a repeated loop event from starting a second spin and opening the result dialog twice.
  if (spinning_) return;
  spinning_ = true;
  std::weak_ptr<QBoss> self = std::static_pointer_cast<QBoss>(shared_from_this());
  auto done = engine::CallFunc::create([self] {
    if (auto boss = self.lock()) boss->openResult();
  });
  if (!ani) {
    // The boss itself waits out the same two seconds, so the dialog opens at the usual time
    // without an armature.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSpinSeconds), done));
    return;
  }
  // The turn, shrink and flight run together, and done follows once all three have finished. They
  // move the armature, not the boss node.
  ani->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::RotateBy::create(kSpinSeconds, 360.f), engine::ScaleTo::create(kSpinSeconds, 0.5f),
                            engine::MoveBy::create(kSpinSeconds, engine::Vec2(1000.f, 1000.f))),
      done));
}

void QBoss::openResult() {
  // The armature already made keeps its data; only the file is forgotten.
  engine::armatureDataManager().unload(dataPath());
  // Both values must match: mapY 5 with mapN 6 still opens Success.
  const bool lastLevel = ZolviTemp.mapY == 5 && ZolviTemp.mapN == 7;
  engine::print("QBoss: defeated, opening {}", lastLevel ? "Current" : "Success");
  if (lastLevel)
    core::GFuncs::showWin(Current::create());
  else
    core::GFuncs::showWin(Success::create());
}

void QBoss::playfailureAni() {
  if (defeating_ || failing_) return;
  failing_ = true;
  auto layer = ZolviGlobal.tgLayer.lock();
  // The sequence belongs to the runner; without one (a boss on its own) the boss carries it.
  engine::Node* host = this;
  if (layer && layer->actor) host = layer->actor.get();
  std::weak_ptr<EndlessLayer> weakLayer = layer;
  // The sound and the death come at once, the dialog a second later. IsGameOver is set before the
  // state change, so anything DIE triggers already sees the game as over. If the layer is gone,
  // the sound and dialog still come.
  host->runAction(engine::Sequence::create(engine::CallFunc::create([weakLayer] {
                                             core::musicManager.playEffect("music/music_fail.mp3", false);
                                             auto l = weakLayer.lock();
                                             if (!l) return;
                                             l->IsGameOver = true;
                                             if (l->actor) l->actor->changeState(Actor::State::DIE);
                                           }),
                                           engine::DelayTime::create(kFailDelaySeconds),
                                           engine::CallFunc::create([] { core::GFuncs::showWin(Failure::create()); })));
}

}  // namespace zolvi
