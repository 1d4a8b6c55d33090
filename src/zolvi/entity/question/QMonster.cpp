/*
 * Puts an armature picked at random under the expression and overrides startContact, so the base's
 * call to rule is bypassed. Each contact call refreshes the marker, asks the answer gate, then
 * follows the verdict: right uses the platform rule, wrong runs an attack spread over several
 * calls. The attack pauses the layer, waits for animationEvent to lift the pause and raise
 * isPlayCom, and then reports Eat once.
 */
#include "zolvi/entity/question/QMonster.h"

#include "engine/action/Actions.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "zolvi/global/AssetGlobal.h"
#include "zolvi/global/ZolviGlobal.h"
#include "zolvi/layers/EndlessLayer.h"

namespace zolvi {

bool QMonster::isPlayCom = false;

namespace {
constexpr float kMarkerBob = 50.f;
constexpr float kMarkerBobSeconds = 1.f;

// Halts or frees the whole world while a monster attacks.
void setMonsterPause(bool on) {
  if (auto layer = ZolviGlobal.tgLayer.lock()) layer->IsMonsterPause = on;
}
}  // namespace

bool QMonster::initKind() {
  curAni = std::string(AssetGlobal.AssetMonster.Ani.Flower);
  curState = std::string(AssetGlobal.AniState.stand);
  // The pick must come before load and create, which both read curAni.
  if (engine::random().range(1, 2) == 2) curAni = std::string(AssetGlobal.AssetMonster.Ani.Hedgehog);
  createNormalQ();
  engine::armatureDataManager().load(engine::ArmatureDataManager::pathForName(curAni));
  _ani = engine::Armature::create(curAni);
  float ah = 0.f;
  if (_ani) {
    _ani->getAnimation()->play(curState);
    addChild(_ani, 0);
    ah = _ani->getContentSize().height;
  } else {
    engine::printError("QMonster: no armature {}", curAni);
  }
  const engine::Size expr = contentSize;
  // Left end of the lifted block, so the highlight made later lands on it. With an armature 200
  // high and an expression 120 by 66 this is (-60, 133); without an armature ah stays 0 and y is
  // 33.
  questPos = engine::Vec2(-expr.width / 2, ah / 2 + expr.height / 2);
  questNode->setPosition(0.f, ah / 2 + expr.height / 2);
  isPlayCom = false;
  return true;
}

void QMonster::setQState(bool result) {
  Question::setQState(result);
  if (addTimeEff) {
    addTimeEff->stopAllActions();
    addTimeEff->removeFromParent();
    addTimeEff.reset();
  }
}

void QMonster::refectBuff() {
  if (IsInAddTime && !hasReply) {
    // This runs on every contact call, so without the return the markers would pile up.
    if (addTimeEff) return;
    auto marker = engine::Sprite::create(kDelayMarker);
    if (!marker) return;
    marker->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    marker->setPosition(0.f, contentSize.height / 2);
    addChild(marker);
    marker->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kMarkerBobSeconds, engine::Vec2(0.f, kMarkerBob)),
                                 engine::MoveBy::create(kMarkerBobSeconds, engine::Vec2(0.f, -kMarkerBob)))));
    addTimeEff = marker;
  } else if (addTimeEff) {
    addTimeEff->stopAllActions();
    addTimeEff->removeFromParent();
    addTimeEff.reset();
  }
}

ContactResult QMonster::startContact(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos,
                                     engine::Vec2 leftTopPos, engine::Vec2 rightTopPos, engine::Vec2 centerPos,
                                     Actor& actor) {
  refectBuff();
  ContactResult gate = checkReply(leftBottomPos, rightBottomPos, leftTopPos, rightTopPos, centerPos, actor);
  if (gate.isContact) return gate;
  if (state) {
    // With the top at 100, the margin of 15 gives Move only from feet at 115 upwards.
    ContactResult r = platformRule(centerPos.x, 15, rightBottomPos, centerPos);
    if (!r.isContact) return {false, ContactLogicType::None, 0};
    return r;
  }
  // Only a verdict starts the attack: an unanswered monster out of the gate's reach does nothing.
  if (!hasReply) return {false, ContactLogicType::None, 0};
  if (!IsDead) {
    IsDead = true;
    setMonsterPause(true);
    // Cleared before play, or a flag left set by an earlier attack would make animationEvent
    // return early and the world would stay paused.
    isPlayCom = false;
    if (_ani) {
      // Held weakly: the monster owns the armature, which keeps this callback, so a shared pointer
      // would keep both alive.
      std::weak_ptr<QMonster> self = std::static_pointer_cast<QMonster>(shared_from_this());
      _ani->getAnimation()->setMovementEventCallFunc(
          [self](engine::Armature* a, engine::MovementEventType type, const std::string& movement) {
            if (auto m = self.lock()) m->animationEvent(a, type, movement);
          });
      _ani->getAnimation()->play(std::string(AssetGlobal.AniState.attack));
    } else {
      // Without an armature no event would ever free the world.
      animationEvent(nullptr, engine::MovementEventType::Start, std::string(AssetGlobal.AniState.attack));
    }
    return {false, ContactLogicType::None, 0};
  }
  // Reached on a later call than the one that began the attack; IsReturn keeps Eat from being
  // given twice.
  if (isPlayCom && !IsReturn) {
    IsReturn = true;
    return {true, ContactLogicType::Eat, 0};
  }
  return {false, ContactLogicType::None, 0};
}

void QMonster::animationEvent(engine::Armature*, engine::MovementEventType, const std::string&) {
  if (isPlayCom) return;
  isPlayCom = true;
  setMonsterPause(false);
}

}  // namespace zolvi
