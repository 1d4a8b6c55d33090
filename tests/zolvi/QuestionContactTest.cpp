// The contact answers of every question kind: the answer gate, the platform rule and each kind's
// rule after the answer. Each question is given a synthetic contact box 200 x 100 centred at
// (1000, 300) (left 900, right 1100, top 350) and the runner a box 100 x 170, so every number
// below can be checked by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QuestionFixture.h"
#include "zolvi/entity/question/QBoss.h"
#include "zolvi/entity/question/QBrick.h"
#include "zolvi/entity/question/QDiamond.h"
#include "zolvi/entity/question/QGaps.h"
#include "zolvi/entity/question/QGift.h"
#include "zolvi/entity/question/QLadder.h"
#include "zolvi/entity/question/QLadderTop.h"
#include "zolvi/entity/question/QMonster.h"
#include "zolvi/entity/question/QNormal.h"
#include "zolvi/entity/question/Questions.h"

namespace {

using zolvi::ContactLogicType;
using zolvi::ContactResult;
using zolvi::Question;
using zolvi::QuestingActionType;
using zolvi::QuestingType;
using CT = ContactLogicType;

// Halves of the runner's 100 x 170 box. touch() builds the corners from them: a centre at x puts
// the feet at x - 50 and x + 50, and feet at 300 put the centre at 385 and the head at 470.
constexpr float kHalfW = 50, kHalfH = 85;

// The tests share three moves: make() builds a question with a known box, answer() gives it a
// verdict, and touch() asks startContact() what the runner should do there. No test here steps the
// world in between, so a result rests on the question's own state, its predecessor's outcome and
// the numbers passed in.
class QuestionContactTest : public QuestionFixture {
 protected:
  // The box is set after create() because a question sizes itself by what it draws; a plain "12+7"
  // would be 167 x 70. Overwriting contentSize gives each kind the same edges, so one set of
  // runner positions fits them.
  template <typename T>
  std::shared_ptr<T> make(QuestingType type, QuestingActionType action = QuestingActionType::nojump,
                          QuestingType row = QuestingType::ladderbelow) {
    auto q = T::create(model(type, action, "12+7", row));
    EXPECT_NE(q, nullptr);
    q->contentSize = engine::Size(200, 100);
    q->setPosition(1000, 300);
    world->addChild(q);
    return q;
  }
  // The verdict and the reply flag are separate. setQState() stores right or wrong, while hasReply
  // lifts the question's own gate; the boss case below clears hasReply after a right verdict to
  // get the halt back. A wrong verdict cannot be turned right afterwards, so a test that needs
  // another outcome makes a new question.
  static void answer(Question& q, bool right) {
    q.setQState(right);
    q.hasReply = true;
  }
  // The runner with its centre at x and its feet at y.
  ContactResult touch(Question& q, float cx, float feet) {
    const float cy = feet + kHalfH;
    // The order is left foot, right foot, left head corner, right head corner, centre, runner.
    // Swapping two points would still compile and would only show up as wrong contact results.
    return q.startContact({cx - kHalfW, feet}, {cx + kHalfW, feet}, {cx - kHalfW, cy + kHalfH},
                          {cx + kHalfW, cy + kHalfH}, {cx, cy}, runner());
  }
};

struct Expect {
  bool contact;
  CT type;
  double h = 0;
};

// The height is compared for each result, not just for JumpToH. Expect leaves h at 0, so a Move,
// Jump, Pause or None carrying a stray height fails as well.
void check(const ContactResult& r, const Expect& e, const std::string& what) {
  EXPECT_EQ(r.isContact, e.contact) << what;
  EXPECT_EQ(r.type, e.type) << what;
  EXPECT_DOUBLE_EQ(r.h, e.h) << what;
}

TEST_F(QuestionContactTest, EveryUnansweredKindHaltsTheRunner50UnitsBeforeItsLeftEdge) {
  struct Kind {
    std::string name;
    // A factory rather than a finished question, since the loop needs two fresh ones per kind: one
    // left unanswered for the gate, one answered before the runner comes.
    std::function<std::shared_ptr<Question>()> make;
  };
  const std::vector<Kind> kinds = {
      {"normal", [&] { return make<zolvi::QNormal>(QuestingType::normal); }},
      {"gap", [&] { return make<zolvi::QGaps>(QuestingType::gaps, QuestingActionType::onejump); }},
      {"brick", [&] { return make<zolvi::QBrick>(QuestingType::brick, QuestingActionType::anyjump); }},
      {"diamond", [&] { return make<zolvi::QDiamond>(QuestingType::diamond, QuestingActionType::threejump); }},
      {"gift", [&] { return make<zolvi::QGift>(QuestingType::gift); }},
      {"ladder", [&] { return make<zolvi::QLadder>(QuestingType::ladder, QuestingActionType::twojump); }},
      {"ladder row", [&] { return make<zolvi::QLadderTop>(QuestingType::normal, QuestingActionType::nojump, QuestingType::laddertop); }},
      {"monster", [&] { return make<zolvi::QMonster>(QuestingType::monster, QuestingActionType::onejump); }},
      {"boss", [&] { return make<zolvi::QBoss>(QuestingType::boss); }},
  };
  for (const auto& k : kinds) {
    auto q = k.make();
    EXPECT_TRUE(q->isJoinContact()) << k.name;
    // Right foot at 850 = left edge 900 - 50: halted; a hair farther: not.
    check(touch(*q, 800, 300), {true, CT::Pause}, k.name + " at the gate");
    // The right foot is at 849.9 here, just under the gate at 850, so the gate is inclusive on its
    // own line and has no effect before it.
    check(touch(*q, 799.9f, 300), {false, CT::None}, k.name + " short of the gate");
    // The gate is not a thin line. A runner already over the box, right foot at 1100, is still
    // halted while the question is unanswered.
    check(touch(*q, 1050, 300), {true, CT::Pause}, k.name + " inside");
    if (auto m = std::dynamic_pointer_cast<zolvi::QMonster>(q)) {
      EXPECT_FALSE(m->IsDead) << "no attack before a verdict";
    }
    // Answered right before the runner arrives: never a halt.
    auto r = k.make();
    answer(*r, true);
    if (k.name == "boss") {
      // The boss stays unanswered for the gate after its answer and keeps the world halted.
      r->hasReply = false;
      check(touch(*r, 800, 300), {true, CT::Pause}, "boss after its answer");
    } else {
      // Only the absence of a halt is checked, because the kinds differ at this spot: a brick
      // sends the runner up with JumpToH while a plain question returns None.
      EXPECT_NE(touch(*r, 800, 300).type, CT::Pause) << k.name << " answered right";
    }
  }
}

// The platform rule has two halves. With the feet at or above the top (350) the runner is carried
// until its centre reaches the right edge (1100). With the feet below the top it is sent up, but
// only while its right foot has not passed the left edge (900).
TEST_F(QuestionContactTest, PlatformRuleOfABrick) {
  auto q = make<zolvi::QBrick>(QuestingType::brick, QuestingActionType::anyjump);
  answer(*q, true);
  struct Case {
    std::string what;
    float cx, feet;
    Expect e;
  };
  // The jump height is that of the runner's centre: 300 + 100 + 85 = 485 puts the feet at 400,
  // which is 50 above the top. The rows at 349.9 and 350, and at 1099 and 1100, pin down which
  // side of each limit is inclusive.
  const std::vector<Case> cases = {
      {"feet on the top, centre over it", 1000, 350, {true, CT::Move}},
      {"feet above, still wholly left: Move comes first", 800, 400, {true, CT::Move}},
      {"centre just short of the right edge", 1099, 400, {true, CT::Move}},
      {"centre on the right edge: nothing holds it", 1100, 400, {false, CT::None}},
      // Below the top and wholly left: jump so the feet stand half a contact height above the top.
      {"below the top, wholly left", 800, 300, {true, CT::JumpToH, 300 + 100 + kHalfH}},
      {"below the top, right foot on the left edge", 850, 349.9f, {true, CT::JumpToH, 300 + 100 + kHalfH}},
      {"below the top, past the left edge", 900, 349, {false, CT::None}},
  };
  for (const auto& c : cases) check(touch(*q, c.cx, c.feet), c.e, c.what);
  // A wrong answer leaves nothing to stand on.
  auto wrong = make<zolvi::QBrick>(QuestingType::brick, QuestingActionType::anyjump);
  answer(*wrong, false);
  check(touch(*wrong, 1000, 350), {false, CT::None}, "wrong brick");
}

// What a gap does after a right answer depends on its action. gapnojump and nojump carry the
// runner wherever it is, even with its feet far below the top; onejump and twojump act as
// platforms that let go at different points.
TEST_F(QuestionContactTest, GapsCarryTheRunnerByTheirWay) {
  struct Case {
    QuestingActionType action;
    bool right;
    float cx, feet;
    Expect e;
  };
  // The centre at 1060 tells the two platforms apart. Its right foot is at 1110, past the edge at
  // 1100: onejump goes by the centre and still carries the runner, twojump goes by the right foot
  // and lets it fall.
  const std::vector<Case> cases = {
      {QuestingActionType::gapnojump, true, 1000, 350, {true, CT::Move}},
      {QuestingActionType::gapnojump, true, 200, 100, {true, CT::Move}},  // asked at all: runs across
      {QuestingActionType::nojump, true, 1000, 200, {true, CT::Move}},
      {QuestingActionType::gapnojump, false, 1000, 350, {false, CT::None}},  // wrong: it falls
      {QuestingActionType::onejump, true, 800, 300, {true, CT::JumpToH, 485}},
      {QuestingActionType::onejump, true, 1060, 350, {true, CT::Move}},
      {QuestingActionType::onejump, true, 1100, 350, {false, CT::None}},  // centre past: drops off the step
      {QuestingActionType::onSecondJump, true, 1060, 350, {true, CT::Move}},
      {QuestingActionType::twojump, true, 1040, 350, {true, CT::Move}},
      {QuestingActionType::twojump, true, 1060, 350, {false, CT::None}},  // right foot past the edge
      {QuestingActionType::laddergap, true, 1000, 350, {false, CT::None}},
  };
  for (const auto& c : cases) {
    auto q = make<zolvi::QGaps>(QuestingType::gaps, c.action);
    answer(*q, c.right);
    check(touch(*q, c.cx, c.feet), c.e, std::string(zolvi::name(c.action)) + (c.right ? " right" : " wrong"));
  }
}

// Each row is asked after a right answer and lists only the points where a kind departs from the
// brick's rule or stops holding the runner. The factories build a new question per row, so no
// state passes from one row to the next.
TEST_F(QuestionContactTest, TheRulesOfTheOtherKinds) {
  struct Case {
    std::string what;
    std::function<std::shared_ptr<Question>()> make;
    float cx, feet;
    Expect e;
  };
  auto diamond2 = [&] { return make<zolvi::QDiamond>(QuestingType::diamond, QuestingActionType::onSecondJump); };
  auto diamond3 = [&] { return make<zolvi::QDiamond>(QuestingType::diamond, QuestingActionType::threejump); };
  auto monster = [&] { return make<zolvi::QMonster>(QuestingType::monster, QuestingActionType::onejump); };
  auto ladder = [&] { return make<zolvi::QLadder>(QuestingType::ladder, QuestingActionType::twojump); };
  auto topGap = [&] { return make<zolvi::QLadderTop>(QuestingType::gaps, QuestingActionType::laddergap, QuestingType::laddertop); };
  auto topNormal = [&] { return make<zolvi::QLadderTop>(QuestingType::normal, QuestingActionType::nojump, QuestingType::laddertop); };
  auto normal = [&] { return make<zolvi::QNormal>(QuestingType::normal); };
  // With the top at 350, feet at 364 and 365 are 14 and 15 above it, on either side of the limit.
  // At a centre of 1080 the right foot (1130) is past the right edge and the left foot (1030) is
  // not, which gives the Jump; at 1160 the left foot (1110) has left the ladder too, and nothing
  // is returned.
  const std::vector<Case> cases = {
      // The second diamond: on it only 15 above its top; stepping off its right edge is a jump.
      {"diamond 2: 14 above", diamond2, 1000, 364, {false, CT::None}},
      {"diamond 2: 15 above", diamond2, 1000, 365, {true, CT::Move}},
      {"diamond 2: off the right edge", diamond2, 1080, 364, {true, CT::Jump}},
      {"diamond 2: wholly left", diamond2, 800, 300, {true, CT::JumpToH, 485}},
      {"diamond 3: right foot over it", diamond3, 1040, 350, {true, CT::Move}},
      {"diamond 3: right foot past", diamond3, 1060, 350, {false, CT::None}},
      {"monster: 14 above", monster, 1000, 364, {false, CT::None}},
      {"monster: 15 above", monster, 1000, 365, {true, CT::Move}},
      {"monster: wholly left", monster, 800, 300, {true, CT::JumpToH, 485}},
      {"ladder: on it", ladder, 1000, 350, {true, CT::Move}},
      {"ladder: stepping off lifts it up", ladder, 1080, 350, {true, CT::Jump}},
      {"ladder: wholly past", ladder, 1160, 350, {false, CT::None}},
      {"ladder row gap", topGap, 500, 100, {true, CT::Move}},
      {"ladder row normal", topNormal, 1000, 350, {false, CT::None}},
      {"plain", normal, 1000, 350, {false, CT::None}},
      {"plain, wholly left", normal, 800, 300, {false, CT::None}},
  };
  for (const auto& c : cases) {
    auto q = c.make();
    answer(*q, true);
    check(touch(*q, c.cx, c.feet), c.e, c.what);
  }
  // After a wrong answer none of them holds the runner (the monster has its own sequence).
  const std::vector<std::function<std::shared_ptr<Question>()>> wrongOnes = {diamond2, diamond3, ladder, topGap,
                                                                              normal};
  for (const auto& makeWrong : wrongOnes) {
    auto q = makeWrong();
    answer(*q, false);
    // The feet stand on the top at the middle of the box, the spot where a ladder answered right
    // gives Move in the table above, so None here comes from the verdict and not from the
    // position.
    check(touch(*q, 1000, 350), {false, CT::None}, "wrong " + std::string(zolvi::name(q->questModel->questType)));
  }
}

// The reach is half open: 850 is exactly 150 left of the centre and jumps, 1150 is exactly 150
// right of it and does not. The height is the usual 485.
TEST_F(QuestionContactTest, AGiftGivesExactlyOneJumpWithin150OfItsCentre) {
  struct Case {
    float cx;
    bool jumps;
  };
  for (const Case& c : {Case{850, true}, Case{849.9f, false}, Case{1149.9f, true}, Case{1150, false}, Case{1000, true}}) {
    auto q = make<zolvi::QGift>(QuestingType::gift);
    answer(*q, true);
    check(touch(*q, c.cx, 300), c.jumps ? Expect{true, CT::JumpToH, 485} : Expect{false, CT::None},
          "centre at " + std::to_string(c.cx));
    // hasJump is the latch behind the single jump. It is set only when a jump is given, so a touch
    // out of reach does not use it up, and the second touch below gets None in either case.
    EXPECT_EQ(q->hasJump, c.jumps);
    check(touch(*q, c.cx, 300), {false, CT::None}, "asked again at " + std::to_string(c.cx));
  }
  auto wrong = make<zolvi::QGift>(QuestingType::gift);
  answer(*wrong, false);
  check(touch(*wrong, 1000, 300), {false, CT::None}, "wrong gift");
  EXPECT_FALSE(wrong->hasJump);
}

// The second question of a pair looks at the first before its own gate. While the first is open
// the second halts the runner as usual; once the first is wrong it returns None although it was
// never answered itself.
TEST_F(QuestionContactTest, TheSecondOfATwinGivesWayOnceTheFirstWasAnsweredWrong) {
  zolvi::QuestionList questions;
  std::vector<std::shared_ptr<zolvi::Building>> buildings;
  auto place = [&](QuestingActionType action, int n) {
    // createAQuest() appends the question to the list and links it to its predecessor, so the
    // first must be placed before the second. The x positions come out as 1300 and 1600.
    zolvi::Questions::createAQuest(model(QuestingType::gaps, action, "3+4", QuestingType::ladderbelow, n), *world,
                                   questions, buildings, {1000.f + 300.f * static_cast<float>(n), 300});
    return questions.back();
  };
  auto first = place(QuestingActionType::twojump, 1);
  auto second = place(QuestingActionType::onSecondJump, 2);
  ASSERT_EQ(second->beforQuest.lock(), first);
  EXPECT_FALSE(second->beforAllows());

  // These questions keep the size they drew themselves, so the gate is worked out from leftX()
  // instead of the fixed 900. Taking off 50 for the gate and 50 for the half width puts the right
  // foot exactly on it.
  const float feetAtGate = second->leftX() - 50 - kHalfW;  // centre x putting the right foot on the gate
  check(touch(*second, feetAtGate + 0.f, 300), {true, CT::Pause}, "first not answered yet");
  answer(*first, false);
  EXPECT_TRUE(second->beforFailed());
  check(touch(*second, feetAtGate, 300), {false, CT::None}, "first answered wrong");
  check(touch(*second, second->pos.x, 300), {false, CT::None}, "first answered wrong, over the second");

  // The answer is not taken back by a second verdict.
  first->setQState(true);
  EXPECT_FALSE(first->state);
  EXPECT_TRUE(second->beforFailed());
}

// The second holds its predecessor only weakly, yet must still know how it ended after it is gone.
// hasBefor(), beforAllows() and beforFailed() therefore have to answer without the object.
TEST_F(QuestionContactTest, APredecessorsOutcomeOutlivesIt) {
  zolvi::QuestionList questions;
  std::vector<std::shared_ptr<zolvi::Building>> buildings;
  zolvi::Questions::createAQuest(model(QuestingType::gaps, QuestingActionType::twojump), *world, questions, buildings,
                                 {1000, 300});
  zolvi::Questions::createAQuest(model(QuestingType::gaps, QuestingActionType::onSecondJump, "1+1",
                                       QuestingType::ladderbelow, 2),
                                 *world, questions, buildings, {1300, 300});
  auto second = questions.back();
  answer(*questions.front(), true);
  // The first scrolls off and is removed from the world and the list.
  questions.front()->removeFromParent();
  // Both the world and the list own the question, so both must let go before beforQuest can
  // expire. The second was copied out of the list beforehand and stays valid through the erase.
  questions.erase(questions.begin());
  EXPECT_TRUE(second->beforQuest.expired());
  EXPECT_TRUE(second->hasBefor());
  EXPECT_TRUE(second->beforAllows());
  EXPECT_FALSE(second->beforFailed());
  // The centre 100 left of the edge puts the right foot on the gate. A right predecessor only
  // allows the second question; it does not answer it.
  check(touch(*second, second->leftX() - 100, 300), {true, CT::Pause}, "its own gate still holds");
}

}  // namespace
