// A question of the run standing in the world: it draws its expression in hand-written glyphs
// (normal on the runner's row, grey on the other, a blinking highlight while it is current), halts
// the runner 50 units before its left edge until it is answered, and once answered right lets the
// runner pass by the rule of its kind (the subclasses). The logic layer drives the drawing and the
// countdown marks; the control layer stores the answer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"
#include "zolvi/entity/Building.h"
#include "zolvi/model/QuestModel.h"

namespace zolvi {

class Actor;

class Question : public Building {
 public:
  // The image-name patterns of the three glyph sets; "%s" is a digit or an operator's name.
  static constexpr const char* kNormalGlyphs = "img/handwrite_number%s.png";
  static constexpr const char* kGreyGlyphs = "img/handwrite_number%sG.png";
  static constexpr const char* kShineGlyphs = "img/handwrite_number%sshine.png";
  // The runner is halted once its right foot comes this close to the left edge.
  static constexpr float kGateDistance = 50.f;

  // An expression block and its size (the glyphs overlap; see makeExpressionBlock).
  struct Block {
    std::shared_ptr<engine::Node> node;
    engine::Size size;
  };

  // What a question remembers of its answer for the questions that wait on it; kept alive by them
  // when the question itself has left the world.
  struct Outcome {
    bool judged = false;  // setQState was called
    bool state = false;   // the answer was right
  };

  Question();
  ~Question() override;

  // The name a glyph image is made from: the digit itself, or "_add", "_jian", "_cheng", "_chu",
  // "_leftkuohao", "_rightkuohao" for + - * / ( ); "" for any other character.
  static std::string glyphName(char c);
  // The image of one character in a pattern such as kNormalGlyphs; "" when it has no glyph.
  static std::string glyphPath(const char* pattern, char c);
  // The glyphs of `text` side by side, each centred on the block's x axis, neighbours overlapping
  // by 34 units; the size is (advance - 34, last glyph height - 30). Characters without a glyph
  // are logged and skipped.
  static Block makeExpressionBlock(const std::string& text, const char* pattern);

  // Sets the fields of a question made from `model`, then init of Question and of the kind.
  bool initQuestion(QuestModelPtr model);

  // --- drawing ------------------------------------------------------------------------------
  // The normal block in a new holder `questNode` at z-order 2, centred on the position; the
  // object's drawn and contact size become the block's size.
  void createNormalQ();
  Block getNormalQNode() const;
  Block getNoReachQNode() const;
  void showNormal() { changeReachState(true); }
  void showNoReach() { changeReachState(false); }
  void changeReachState(bool flag);

  // The highlight: made once per question, blinking from opacity 255 to 100 and back in 0.5 s
  // fades; stopEffect lets the fade under way finish, then the highlight goes.
  void startEffect();
  void stopEffect() { isstopEffect = true; }

  // The countdown runs from now; the first call counts the question as reached.
  void startcd();
  void addGet();

  // The control layer's verdict. Only the first verdict counts: a question already resolved keeps
  // its answer.
  virtual void setQState(bool result);
  // True once setQState has been called.
  bool isResolved() const { return outcome_->judged; }

  // The question that must be answered right before this one may become current.
  void setBefor(const std::shared_ptr<Question>& obj);
  bool hasBefor() const { return beforOutcome_ != nullptr; }
  // No predecessor, or it was answered right (also when it has left the world since).
  bool beforAllows() const { return !beforOutcome_ || (beforOutcome_->judged && beforOutcome_->state); }
  // A predecessor that was answered wrong.
  bool beforFailed() const { return beforOutcome_ && beforOutcome_->judged && !beforOutcome_->state; }

  // --- contact ------------------------------------------------------------------------------
  bool isJoinContact() const override { return true; }
  // The answer gate, then (when it lets the runner by) the kind's rule.
  ContactResult startContact(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                             engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor) override;
  // (true, Pause) while unanswered and the right foot is within 50 units of the left edge; after a
  // wrong answer to the predecessor it never holds the runner.
  ContactResult checkReply(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                           engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor);
  // The platform rule: the runner runs across on the top once its feet are m above it while X is
  // short of the right edge, and jumps up to it while it is still wholly to the left.
  ContactResult platformRule(float X, float m, engine::Vec2 rightBottomPos, engine::Vec2 centerPos) const;

  // --- fields -------------------------------------------------------------------------------
  QuestModelPtr questModel;
  bool state = false;
  bool hasReply = false;
  bool canReach = true;
  bool isruncd = false;
  bool isinsertGet = false;
  bool isstopEffect = false;
  engine::Vec2 questPos;
  std::shared_ptr<engine::Node> questNode;
  std::shared_ptr<engine::Node> effectNode;
  std::weak_ptr<Question> beforQuest;

 protected:
  // The kind's own set-up, after the base's.
  virtual bool initKind() { return true; }
  // The kind's rule once the gate lets the runner by; the default gives nothing.
  virtual ContactResult rule(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                             engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor);
  // Sets the drawn and contact size at once.
  void setSizes(engine::Size s);

 private:
  void createEffect();
  void blinkDown();
  void blinkUp();
  void removeEffect();

  std::shared_ptr<Outcome> outcome_ = std::make_shared<Outcome>();
  std::shared_ptr<const Outcome> beforOutcome_;
  bool effectMade_ = false;
};

using QuestionList = std::vector<std::shared_ptr<Question>>;

// Makes a question kind T from a model: the node, Question's fields and init, then the kind's.
template <typename T>
std::shared_ptr<T> makeQuestion(QuestModelPtr model) {
  auto q = std::make_shared<T>();
  if (!q->initQuestion(std::move(model))) return nullptr;
  return q;
}

}  // namespace zolvi
