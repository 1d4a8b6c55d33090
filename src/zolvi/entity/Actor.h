// The runner: the chosen animal on the track, a node carrying the role's armature and a small state
// machine that the logic layer steps once a frame. It runs a fixed number of units a frame to the
// right, rises and descends in jumps, falls, flies with the flying shoes, is knocked back or eaten,
// shows the prop markers, and keeps itself at a quarter of the screen width by scrolling the map
// layer it stands in. It decides nothing about the world: the logic layer asks the world objects what
// the runner's touch means and orders the runner through the operations below.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/armature/Armature.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"

namespace zolvi {

class Actor : public engine::Node {
 public:
  enum class State { STOP, MOVE, FLY, JUMPUP2, JUMPUP3, JUMPDOWN, DROP, DIE, FLYDOWN };
  // The level the runner is on: the ladder row or the ground row.
  enum class PosState { LadderTop, LadderDown };
  using Callback = std::function<void()>;

  // Share of the contact size from the centre to a corner.
  static constexpr double cs = 0.5;
  // Base run speed in units per frame.
  static constexpr double moveSpeed_a = 4;
  // The rise of a normal jump.
  static constexpr double normalJumpHeight = 107;

  // "stop", "move", "fly", "jumpup2", "jumpup3", "jumpdown", "drop", "die", "flyDown".
  static std::string_view stateName(State s);
  // "LadderTop", "LadderDown".
  static std::string_view posStateName(PosState s);

  // A runner of the role `selectPalyerIndex` of the run state names. Without a role (0, or out of
  // range) or without its armature there is no runner: nullptr and a log line.
  static std::shared_ptr<Actor> create();
  bool init() override;

  // One step of the current state; `dt` is not used (motion is per frame).
  void logic(float dt);
  // Starts, or after a revive resumes, the run: alive, falling, on the ground row.
  void startRun();
  // The guarded state change.
  void changeState(State state);
  // A jump until the centre reaches y = mh; ignored while jumping.
  void jumpToH(double mh);
  // The normal jump of 107; ignored while jumping. A callback stops the run and is called at once.
  void playNormalJumpUp(Callback callback = nullptr);
  // Falls unless jumping.
  void drop();
  // Knock-back death: knocked 120 units left while falling. Ignored when already dead.
  void playDropBackAnim(Callback callback = nullptr);
  // Eaten deaths: the runner stands. Ignored when already dead.
  void playEatAnim(Callback callback = nullptr);
  void playFlowerEatAnim(Callback callback = nullptr);
  void playFireEatAnim(Callback callback = nullptr);
  // Alive again at `pos` (a knock-back still under way is stopped first).
  void reset(engine::Vec2 pos);
  // Brings the flight halo and the brake-potion marker up to date now.
  void refectBuff();
  // One right-answer shine behind the runner.
  void playAnswerRight();
  // Unloads the armature data files of all five roles.
  static void removeArmature();

  // The corners of the contact box and its centre, in the map layer's space.
  engine::Vec2 getLeftBottomPos() const;
  engine::Vec2 getRightBottomPos() const;
  engine::Vec2 getLeftTopPos() const;
  engine::Vec2 getRightTopPos() const;
  engine::Vec2 getCenterPos() const;

  int Type = 0;
  State CurState = State::STOP;
  PosState CurPosState = PosState::LadderDown;
  // Speed of the last run step.
  double MoveSpeed = moveSpeed_a;
  // Rise and fall step: 6 until the first jump, 8 from then on.
  double JumpSpeed = 6;
  // Rise of the jump under way; set at every jump.
  double JumpMaxHeight = normalJumpHeight;
  // Rise accumulated in the jump under way (counts down again while descending).
  double TotalJumpHeight = 0;
  bool isJumping = false;
  bool IsDead = false;
  // Flying with the shoes: every state but FLYDOWN is refused.
  bool IsInvcb = false;
  // The brake potion acts.
  bool IsInAddTime = false;
  bool IsStartRunning = false;
  std::string curAni;
  std::shared_ptr<engine::Armature> _ani;
  // The contact size: the armature's, 100 wider for the fox.
  engine::Size contentSize;
  std::shared_ptr<engine::Node> VcbEff;
  std::shared_ptr<engine::Node> addTimeEff;
  std::shared_ptr<engine::Node> ar;

 private:
  void runStep();
  void scrollLock();
  void riseStep();
  void descentStep();
  void fallStep();
  void flyStep();
  void updatePropEffects();
  void playMovementOf(State state);
  bool die(State state, Callback callback);

  std::shared_ptr<engine::Action> knockBack_;
};

}  // namespace zolvi
