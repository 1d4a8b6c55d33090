// The runner frame by frame: its make-up per role, run and fall speeds, the jump's rise and descent,
// the scroll lock at a quarter of the width, the guards of its state machine, the deaths and the
// revive, and the prop markers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/armature/Armature.h"

namespace {
using zolvi::Actor;
using S = Actor::State;
using P = Actor::PosState;

// The tests call logic() by hand, one call per game frame, and use h.step() for what the engine
// itself runs, such as timed moves and armature events. Stepping the harness does not call
// logic(): a falling runner keeps its height through it.
class ActorTest : public WorldFixture {
 protected:
  std::string movement(const Actor& a) { return a._ani->getAnimation()->getCurrentMovementID(); }
};

// The contact box is kept apart from the drawn size. It equals the armature's size for four roles,
// while role 3 is 100 units wider for contacts than it is drawn.
TEST_F(ActorTest, MadeFromTheChosenRoleWithItsContactBox) {
  struct Case {
    int role;
    const char* armature;
    float extraWidth;
  };
  const std::vector<Case> cases = {{1, "quil_penguin", 0},      {2, "quil_pinkbunny", 0},
                                   {3, "quil_sleepingfox", 100}, {4, "quil_tiaotiaoyang", 0},
                                   {5, "quil_superbear", 0}};
  for (const auto& c : cases) {
    zolvi::ZolviTemp.selectPalyerIndex = c.role;
    auto a = Actor::create();
    ASSERT_TRUE(a) << c.role;
    EXPECT_EQ(a->curAni, c.armature);
    const engine::Size drawn = a->_ani->getContentSize();
    EXPECT_EQ(a->getContentSize(), drawn);
    EXPECT_EQ(a->contentSize, engine::Size(drawn.width + c.extraWidth, drawn.height)) << c.armature;
    EXPECT_EQ(a->CurState, S::STOP);
    EXPECT_EQ(movement(*a), "stand");
    EXPECT_FALSE(a->IsStartRunning || a->isJumping || a->IsDead || a->IsInvcb || a->IsInAddTime);
    EXPECT_EQ(a->JumpSpeed, 6);
    EXPECT_EQ(a->Type, 0);
  }
  // The five contact points of the fox.
  auto fox = runnerAt(300, 400);
  // The corners come from the contact box, not the drawn size, and lie around the node's position
  // as the centre. The fox's extra 100 therefore pushes its left and right points out by 50 each.
  const float hw = fox->contentSize.width / 2, hh = fox->contentSize.height / 2;
  EXPECT_EQ(fox->getLeftBottomPos(), engine::Vec2(300 - hw, 400 - hh));
  EXPECT_EQ(fox->getRightBottomPos(), engine::Vec2(300 + hw, 400 - hh));
  EXPECT_EQ(fox->getLeftTopPos(), engine::Vec2(300 - hw, 400 + hh));
  EXPECT_EQ(fox->getRightTopPos(), engine::Vec2(300 + hw, 400 + hh));
  EXPECT_EQ(fox->getCenterPos(), engine::Vec2(300, 400));
}

// Roles run from 1 to 5, so 0 and 6 are the nearest values outside the range. Each refused
// create() logs one message, which makes three.
TEST_F(ActorTest, NoRoleChosenMakesNoRunnerAndSaysSo) {
  for (int index : {0, 6, -1}) {
    zolvi::ZolviTemp.selectPalyerIndex = index;
    EXPECT_EQ(Actor::create(), nullptr);
  }
  EXPECT_EQ(log.count("no role chosen"), 3);
}

TEST_F(ActorTest, RunsFourUnitsAFrameAndFiftyFourWithTheShoes) {
  auto a = runnerAt(0, 400);
  a->startRun();
  // startRun() leaves the runner falling; the state is set by hand so that only the run step moves
  // it and its height stays at 400.
  a->CurState = S::MOVE;
  for (int i = 1; i <= 10; ++i) {
    a->logic(0);
    EXPECT_FLOAT_EQ(a->getPositionX(), 4.f * i);
    EXPECT_EQ(a->MoveSpeed, 4);
  }
  zolvi::ZolviTemp.curDiff = 100;
  // Ten frames of 4 have brought x to 40, and one frame at 54 takes it to 94. The speed is worked
  // out again in the same frame that sees the new curDiff.
  a->logic(0);
  EXPECT_FLOAT_EQ(a->getPositionX(), 94);
  EXPECT_EQ(a->MoveSpeed, 54);
  EXPECT_FLOAT_EQ(a->getPositionY(), 400) << "running keeps the height";
  // Not started, or dead: no run step.
  zolvi::ZolviTemp.curDiff = 0;
  a->IsStartRunning = false;
  a->logic(0);
  EXPECT_FLOAT_EQ(a->getPositionX(), 94);
  a->IsStartRunning = true;
  a->IsDead = true;
  a->logic(0);
  EXPECT_FLOAT_EQ(a->getPositionX(), 94);
}

// JumpSpeed is also the falling speed. It starts at 6, and the first jump raises it to 8 for good,
// so a later plain drop is faster than the opening one.
TEST_F(ActorTest, StartsFallingSixAFrameAndEightAfterItsFirstJump) {
  const float startY = 384 + 85;  // the screen's middle plus half the runner's height
  auto a = runnerAt(0, startY);
  a->startRun();
  EXPECT_EQ(a->CurState, S::DROP);
  EXPECT_EQ(a->CurPosState, P::LadderDown);
  EXPECT_TRUE(a->IsStartRunning);
  EXPECT_EQ(movement(*a), "stand") << "startRun plays no new movement";
  for (int i = 1; i <= 5; ++i) {
    a->logic(0);
    EXPECT_FLOAT_EQ(a->getPositionY(), startY - 6.f * i);
    EXPECT_FLOAT_EQ(a->getPositionX(), 4.f * i) << "it runs on while falling";
  }
  a->changeState(S::MOVE);
  a->playNormalJumpUp();
  // The descent does not end by itself, so the loop runs to its cap of 40 frames and the next line
  // ends the jump. Without that change to MOVE, isJumping would stay set and drop() would be
  // refused.
  for (int i = 0; i < 40 && a->CurState != S::MOVE; ++i) a->logic(0);
  a->changeState(S::MOVE);
  a->drop();
  const float y = a->getPositionY();
  a->logic(0);
  EXPECT_FLOAT_EQ(a->getPositionY(), y - 8);
}

// The rise goes 8 a frame and is checked against 107 only at the start of the next frame. After 14
// frames it stands at 112, the first multiple of 8 beyond 107, so the 15th frame puts the runner
// back to 300 + 107 = 407 and turns to the descent.
TEST_F(ActorTest, ANormalJumpRisesFourteenFramesAndEndsExactlyAtItsHeight) {
  auto a = runnerAt(100, 300);
  a->startRun();
  a->changeState(S::MOVE);
  a->playNormalJumpUp();
  EXPECT_EQ(a->CurState, S::JUMPUP3);
  EXPECT_TRUE(a->isJumping);
  EXPECT_EQ(movement(*a), "jump3");
  EXPECT_EQ(a->JumpMaxHeight, 107);
  for (int i = 1; i <= 14; ++i) {
    a->logic(0);
    EXPECT_FLOAT_EQ(a->getPositionY(), 300.f + 8.f * i) << "frame " << i;
    EXPECT_EQ(a->CurState, S::JUMPUP3);
  }
  a->logic(0);  // the 15th frame steps back to exactly 107
  EXPECT_FLOAT_EQ(a->getPositionY(), 407);
  EXPECT_EQ(a->CurState, S::JUMPDOWN);
  EXPECT_EQ(movement(*a), "stand");
  EXPECT_TRUE(a->isJumping);
  EXPECT_EQ(a->TotalJumpHeight, 112) << "the rise is left where it was";

  // Descent: 8.72 while the rise left exceeds 0.6 of the jump, 8 after.
  std::vector<double> steps;
  // The steps are differences between float positions of about 400, hence the tolerance in the
  // comparison below.
  double y = a->getPositionY();
  for (int i = 0; i < 10; ++i) {
    a->logic(0);
    steps.push_back(y - a->getPositionY());
    y = a->getPositionY();
  }
  // 112 -> 103.28 -> 94.56 -> 85.84 -> 77.12 -> 68.4 -> 59.68 (<= 64.2) -> then 8s.
  const std::vector<double> expect = {8.72, 8.72, 8.72, 8.72, 8.72, 8.72, 8, 8, 8, 8};
  // The limit is 0.6 * 107 = 64.2. At 68.4 the runner is still above it and takes a sixth step of
  // 8.72, which leaves 59.68; from there on each step is 8.
  for (std::size_t i = 0; i < expect.size(); ++i) EXPECT_NEAR(steps[i], expect[i], 1e-3) << "descent frame " << i;
  EXPECT_EQ(a->CurState, S::JUMPDOWN) << "the descent has no end of its own";
  a->drop();
  EXPECT_EQ(a->CurState, S::JUMPDOWN) << "no drop while jumping";
  a->playNormalJumpUp();
  EXPECT_EQ(a->CurState, S::JUMPDOWN) << "no new jump while jumping";
  a->changeState(S::MOVE);  // a Move result ends it at once
  EXPECT_EQ(a->CurState, S::MOVE);
  EXPECT_FALSE(a->isJumping);
  EXPECT_EQ(a->JumpSpeed, 8);
}

// The frame that finds the target reached or passed sets the centre exactly on it and starts the
// descent, which is the one extra frame counted below. From 200 to 300, 13 frames rise 104 and the
// 14th settles at 300; to 216, two frames fit exactly and the third turns. A target at or below
// the runner is taken in the first frame, so 150 moves it down at once.
TEST_F(ActorTest, JumpToHeightRisesToTheTargetCentre) {
  struct Case {
    float y, target;
    int risingFrames;  // frames before the state turns to the descent
  };
  const std::vector<Case> cases = {{200, 300, 13}, {200, 216, 2}, {200, 200, 0}, {200, 150, 0}};
  for (const auto& c : cases) {
    auto a = runnerAt(0, c.y);
    a->startRun();
    a->changeState(S::MOVE);
    a->jumpToH(c.target);
    EXPECT_EQ(a->CurState, S::JUMPUP2);
    EXPECT_EQ(movement(*a), "jump2");
    EXPECT_EQ(a->JumpSpeed, 8);
    int frames = 0;
    // The cap keeps a rise that never turns from hanging the test; it fails on the frame count
    // instead.
    while (a->CurState == S::JUMPUP2 && frames < 50) {
      a->logic(0);
      ++frames;
    }
    EXPECT_EQ(frames, c.risingFrames + 1) << c.target;
    EXPECT_FLOAT_EQ(a->getPositionY(), c.target) << "the centre reaches the target";
    a->jumpToH(c.target + 500);
    EXPECT_EQ(a->CurState, S::JUMPDOWN) << "no new jump while jumping";
    a->removeFromParent();
  }
}

// The line is 1024 / 4 = 256. Until the runner passes it the holder stays at 0; at 258 the holder
// goes to -2, and from then on each step forward is matched by the holder moving back, so the sum
// of both positions stays 256.
TEST_F(ActorTest, ScrollLockKeepsTheRunnerAtAQuarterOfTheWidth) {
  auto a = runnerAt(246, 400);
  a->startRun();
  a->changeState(S::MOVE);
  a->logic(0);  // 250
  EXPECT_FALSE(zolvi::ZolviTemp.backMove);
  EXPECT_EQ(holder->getPositionX(), 0);
  a->logic(0);  // 254
  EXPECT_FALSE(zolvi::ZolviTemp.backMove);
  a->logic(0);  // 258: two beyond the line
  EXPECT_TRUE(zolvi::ZolviTemp.backMove);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(holder->getPositionX() + a->getPositionX(), 256) << "frame " << i;
    a->logic(0);
    EXPECT_TRUE(zolvi::ZolviTemp.backMove);
  }
  // Standing scrolls too, without moving.
  a->changeState(S::STOP);
  const float x = a->getPositionX();
  a->logic(0);
  EXPECT_EQ(a->getPositionX(), x);
  EXPECT_EQ(holder->getPositionX() + a->getPositionX(), 256);
  // Dead: nothing.
  a->changeState(S::DIE);
  // Cleared by hand, so a scroll by the dead runner would show as the flag being set again.
  zolvi::ZolviTemp.backMove = false;
  a->logic(0);
  EXPECT_FALSE(zolvi::ZolviTemp.backMove);
}

// FLY can be left only through FLYDOWN. All seven other states are tried in turn, and even DIE
// must leave the flight untouched.
TEST_F(ActorTest, FlyingRefusesEveryStateButTheFallFromFlight) {
  auto a = runnerAt(100, 300);
  a->startRun();
  a->changeState(S::MOVE);
  a->changeState(S::FLY);
  EXPECT_EQ(a->CurState, S::FLY);
  a->logic(0);
  EXPECT_TRUE(a->IsInvcb);
  EXPECT_EQ(a->CurPosState, P::LadderDown);
  EXPECT_EQ(movement(*a), "jump");
  ASSERT_TRUE(a->VcbEff) << "the flight halo shows";
  EXPECT_EQ(a->VcbEff->getLocalZOrder(), -10);
  for (S s : {S::DIE, S::DROP, S::MOVE, S::STOP, S::JUMPUP2, S::JUMPUP3, S::JUMPDOWN}) {
    a->changeState(s);
    EXPECT_EQ(a->CurState, S::FLY) << Actor::stateName(s);
  }
  // The flight lifts the runner towards the screen's middle + 100 in 0.3 s.
  h.step(30);
  EXPECT_NEAR(a->getPositionY(), 484, 1);
  a->changeState(S::FLYDOWN);
  EXPECT_EQ(a->CurState, S::FLYDOWN);
  EXPECT_EQ(movement(*a), "jump") << "the flying movement goes on";
  const float y = a->getPositionY();
  a->logic(0);
  EXPECT_FALSE(a->IsInvcb);
  // No jump has been made, so the fall still goes at the opening speed of 6.
  EXPECT_FLOAT_EQ(a->getPositionY(), y - 6);
  // The frame above has cleared IsInvcb; refectBuff() brings the halo into line with the flag.
  a->refectBuff();
  EXPECT_FALSE(a->VcbEff) << "the halo goes with the flight";
  a->changeState(S::MOVE);
  EXPECT_EQ(a->CurState, S::MOVE);
}

// Each row gets a fresh runner, dies once and is then put through all four deaths again. The count
// must stay at 1, so whichever death comes first blocks the others, itself included.
TEST_F(ActorTest, DeathsComeOnceAndCallTheirCallbackAtOnce) {
  struct Case {
    const char* what;
    void (Actor::*death)(Actor::Callback);
    S state;
    float knockBack;
  };
  const std::vector<Case> cases = {{"knock-back", &Actor::playDropBackAnim, S::DROP, -120},
                                   {"eaten", &Actor::playEatAnim, S::STOP, 0},
                                   {"eaten by a flower", &Actor::playFlowerEatAnim, S::STOP, 0},
                                   {"burnt", &Actor::playFireEatAnim, S::STOP, 0}};
  for (const auto& c : cases) {
    auto a = runnerAt(500, 300);
    a->startRun();
    a->changeState(S::MOVE);
    int calls = 0;
    (a.get()->*c.death)([&] { ++calls; });
    // Checked before any frame is stepped: the callback does not wait for the animation.
    EXPECT_EQ(calls, 1) << c.what;
    EXPECT_TRUE(a->IsDead);
    EXPECT_FALSE(a->IsStartRunning);
    EXPECT_EQ(a->CurState, c.state) << c.what;
    for (const auto& again : cases) (a.get()->*again.death)([&] { ++calls; });
    EXPECT_EQ(calls, 1) << c.what << ": a second death is ignored";
    // 0.5 s outlasts the 0.3 s knock-back, which carries the runner from 500 to 380; the other
    // deaths leave it at 500.
    h.step(30);
    EXPECT_NEAR(a->getPositionX(), 500 + c.knockBack, 0.01) << c.what;
    a->logic(0);
    EXPECT_NEAR(a->getPositionX(), 500 + c.knockBack, 0.01) << c.what << ": no run step after a death";
    a->removeFromParent();
  }
  // Without a callback the run goes on being started.
  auto b = runnerAt(0, 300);
  b->startRun();
  // In contrast to the deaths above, which were given a callback, this one leaves IsStartRunning
  // set.
  b->playEatAnim();
  EXPECT_TRUE(b->IsStartRunning);
}

TEST_F(ActorTest, ARevivedRunnerStaysWhereItWasPutEvenDuringAKnockBack) {
  auto a = runnerAt(500, 300);
  a->startRun();
  a->changeState(S::MOVE);
  a->playDropBackAnim([] {});
  h.step(6);  // 0.1 s of the 0.3 s knock-back
  EXPECT_LT(a->getPositionX(), 500);
  // The revive sequence.
  a->changeState(S::JUMPUP2);
  a->reset({800, 450});
  a->startRun();
  EXPECT_FALSE(a->IsDead);
  EXPECT_EQ(a->CurState, S::DROP);
  EXPECT_TRUE(a->isJumping);
  EXPECT_EQ(movement(*a), "jump2") << "the jump movement still shows";
  h.step(30);
  EXPECT_EQ(a->getPositionX(), 800) << "the knock-back under way was stopped";
  EXPECT_EQ(a->getPositionY(), 450);
  // The logic layer's drop is refused until a ground contact moves it.
  a->drop();
  EXPECT_TRUE(a->isJumping);
  // The refused drop() does not hold the runner up: its state is already DROP, so logic() lowers
  // it by JumpSpeed.
  a->logic(0);
  EXPECT_FLOAT_EQ(a->getPositionY(), 450 - a->JumpSpeed);
  a->changeState(S::MOVE);
  EXPECT_FALSE(a->isJumping);
}

// The marker hangs from the runner, so its position counts from the runner's centre. Half the
// contact height up, with the anchor at its bottom middle, it stands on top of the box.
TEST_F(ActorTest, PropMarkersFollowTheFlags) {
  auto a = runnerAt(100, 300);
  a->startRun();
  a->IsInAddTime = true;
  a->refectBuff();
  ASSERT_TRUE(a->addTimeEff);
  EXPECT_EQ(a->addTimeEff->getParent(), a.get());
  EXPECT_EQ(a->addTimeEff->getPosition(), engine::Vec2(0, a->contentSize.height / 2));
  EXPECT_EQ(a->addTimeEff->getAnchorPoint(), engine::Vec2(0.5f, 0));
  h.step(60);
  EXPECT_NEAR(a->addTimeEff->getPositionY(), a->contentSize.height / 2 + 50, 0.5) << "it bobs up 50 in 1 s";
  h.step(60);
  EXPECT_NEAR(a->addTimeEff->getPositionY(), a->contentSize.height / 2, 0.5) << "and back in 1 s";
  // Held here as well, so the marker outlives the runner's own pointer and its lost parent can
  // still be checked.
  auto marker = a->addTimeEff;
  a->refectBuff();
  EXPECT_EQ(a->addTimeEff, marker) << "one marker only";
  a->IsInAddTime = false;
  // startRun() left the runner in DROP; the run step that updates the markers needs MOVE.
  a->changeState(S::MOVE);
  a->logic(0);  // the run step brings the markers up to date
  EXPECT_FALSE(a->addTimeEff);
  EXPECT_EQ(marker->getParent(), nullptr);
}

TEST_F(ActorTest, TheRightAnswerShineRemovesItselfAtItsFirstEvent) {
  auto a = runnerAt(100, 300);
  const std::size_t before = a->getChildrenCount();
  a->playAnswerRight();
  ASSERT_TRUE(a->ar);
  auto shine = a->ar;
  EXPECT_EQ(shine->getLocalZOrder(), -10);
  EXPECT_EQ(a->getChildrenCount(), before + 1) << "still there: no event from inside play";
  h.step(1);
  EXPECT_EQ(a->getChildrenCount(), before);
  EXPECT_EQ(shine->getParent(), nullptr);
  EXPECT_FALSE(a->ar);
  h.step(5);  // nothing left to tick
  // Two shines in a row each go.
  a->playAnswerRight();
  a->playAnswerRight();
  h.step(2);
  EXPECT_EQ(a->getChildrenCount(), before);
}

// One runner goes through the rows in order, so each row also tests the change from the one
// before. JUMPDOWN keeps the flag that JUMPUP2 set, and STOP clears it.
TEST_F(ActorTest, StateChangesPlayTheirMovementAndSetTheJumpFlag) {
  auto a = runnerAt(100, 300);
  struct Case {
    S state;
    const char* movement;
    bool jumping;
  };
  const std::vector<Case> cases = {{S::MOVE, "move", false},     {S::JUMPUP2, "jump2", true},
                                   {S::JUMPDOWN, "stand", true}, {S::STOP, "stand", false},
                                   {S::DROP, "stand", false},    {S::DIE, "die", false}};
  for (const auto& c : cases) {
    a->changeState(c.state);
    EXPECT_EQ(a->CurState, c.state);
    EXPECT_EQ(movement(*a), c.movement) << Actor::stateName(c.state);
    EXPECT_EQ(a->isJumping, c.jumping) << Actor::stateName(c.state);
  }
  // A jump state asked for while jumping: JUMPUP3 is refused, JUMPUP2 is not.
  a->changeState(S::JUMPUP2);
  a->changeState(S::JUMPUP3);
  EXPECT_EQ(a->CurState, S::JUMPUP2);
  EXPECT_EQ(Actor::stateName(S::FLYDOWN), "flyDown");
  EXPECT_EQ(Actor::posStateName(P::LadderTop), "LadderTop");
}

}  // namespace
