// A flower or a hedgehog on the road with its question floating above it. Answered right it is a
// step to jump over; answered wrong it attacks, freezing the world until the attack's first
// movement event, and then eats the runner. The slow potion marks it while it waits for its answer.
#pragma once

#include <memory>
#include <string>

#include "engine/armature/Armature.h"
#include "zolvi/entity/question/Question.h"

namespace zolvi {

class QMonster : public Question {
 public:
  static constexpr const char* kDelayMarker = "img/gameeffect_monsterdelay.png";

  static std::shared_ptr<QMonster> create(QuestModelPtr model) { return makeQuestion<QMonster>(std::move(model)); }

  // Takes the verdict and drops the slow-potion marker.
  void setQState(bool result) override;
  // Brings the slow-potion marker up to date (BuffManager, while the potion acts).
  void refectBuff();
  // The attacking armature's movement events.
  void animationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

  ContactResult startContact(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                             engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor) override;

  std::string curAni;
  std::string curState;
  std::shared_ptr<engine::Armature> _ani;
  bool IsInAddTime = false;
  bool IsDead = false;
  bool IsReturn = false;
  std::shared_ptr<engine::Node> addTimeEff;

  // One flag for the whole kind: an attacking monster's armature has reported its first event.
  static bool isPlayCom;

 protected:
  bool initKind() override;
};

}  // namespace zolvi
