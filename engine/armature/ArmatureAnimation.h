// Plays an armature's movements by name. The armature's frame callback drives it: each tick moves
// the movement's clock by the frame's dt, poses the bones and reports movement events. Events are
// only ever reported from that tick, never from inside play(), so a handler may play another
// movement, stop, or remove its own armature: the tick notices and stops reporting.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

class Armature;

enum class MovementEventType { Start = 0, Complete = 1, LoopComplete = 2 };

class ArmatureAnimation {
 public:
  using MovementEventCallback = std::function<void(Armature* armature, MovementEventType type, const std::string& movement)>;

  ArmatureAnimation(Armature& owner, std::shared_ptr<const ArmatureData> data);

  // Starts a movement from its beginning (also the one already playing). Its start is reported on
  // the next tick. An unknown name is logged and changes nothing.
  void play(const std::string& movement);
  // Holds the current pose; no further events until the next play.
  void stop();
  // True from play until stop, or until a movement without loop completes.
  bool isPlaying() const { return state_ == State::Playing; }
  bool isComplete() const { return state_ == State::Complete; }
  // The movement last played ("" before the first).
  const std::string& getCurrentMovementID() const;
  // Seconds into the current pass of the movement.
  double getCurrentTime() const { return time_; }
  bool hasMovement(const std::string& movement) const { return data_->movement(movement) != nullptr; }
  std::vector<std::string> getMovementNames() const;

  void setMovementEventCallFunc(MovementEventCallback cb) { callback_ = std::move(cb); }

  // One animation tick (the armature's frame callback).
  void update(float dt);

 private:
  enum class State { Idle, Playing, Complete, Stopped };
  // Reports an event; false when the handler played, stopped or took the armature off the scene,
  // which ends this tick's work.
  bool emit(MovementEventType type, unsigned generation);
  void pose();

  Armature& owner_;
  std::shared_ptr<const ArmatureData> data_;
  const MovementData* movement_ = nullptr;
  State state_ = State::Idle;
  bool startPending_ = false;
  double time_ = 0.0;
  unsigned generation_ = 0;  // bumped by play and stop
  MovementEventCallback callback_;
  std::vector<BonePose> offsets_;  // kept between ticks so posing allocates nothing
};

}  // namespace engine
