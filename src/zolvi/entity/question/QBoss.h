// The boss, the level's twentieth question: a big armature with the expression over it. Answered
// right, an attack flies from the runner into it, it plays its defeat, spins away and the level's
// result dialog opens; answered wrong, the runner dies and the failure dialog opens. It keeps
// halting the world in front of it while either sequence plays.
#pragma once

#include <memory>
#include <string>

#include "engine/armature/Armature.h"
#include "engine/scene/Sprite.h"
#include "zolvi/entity/question/Question.h"

namespace zolvi {

class QBoss : public Question {
 public:
  static constexpr const char* kArmature = "sk_vuskglenmor_boss_bianfudamowang";
  static constexpr const char* kAttackImage = "img/sk_vuskglenmor_boss_xionggongji.png";

  static std::shared_ptr<QBoss> create(QuestModelPtr model) { return makeQuestion<QBoss>(std::move(model)); }

  // The defeat sequence (a right answer); runs once, further calls are ignored.
  void playEffet();
  // Plays "Animation4" and listens to the armature's movement events.
  void playAnimatioin();
  // The failure sequence (a wrong answer); runs once, further calls are ignored.
  void playfailureAni();
  void _onMovementEventCallFun(engine::Armature* armature, engine::MovementEventType type,
                               const std::string& movement);

  std::shared_ptr<engine::Armature> ani;
  std::shared_ptr<engine::Sprite> huoyan;

  // Which sequence has started (each at most once).
  bool isDefeating() const { return defeating_; }
  bool isFailing() const { return failing_; }

 protected:
  bool initKind() override;
  // Only the gate: Pause while unanswered, otherwise nothing.
  ContactResult rule(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                     engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor) override;

 private:
  void spinAway();
  void openResult();

  bool defeating_ = false;
  bool failing_ = false;
  bool spinning_ = false;
};

}  // namespace zolvi
