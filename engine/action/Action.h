// The base of every timed change of a node (move, fade, sequence, ...). An action belongs to the node
// that runs it: it starts on runAction, is advanced once a frame while the node is running, and stops
// when it is done, when it is stopped, or when its node is cleaned up. After stopping, its target is
// null, which is how a composite action notices that a callback inside it stopped everything.
//
// Durations are in seconds. Interval actions are written as update(t) with t going 0 -> 1.
#pragma once

#include <limits>
#include <memory>

namespace engine {

class Node;

class Action : public std::enable_shared_from_this<Action> {
 public:
  virtual ~Action() = default;
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;

  // Binds the action to its node and resets it to its beginning (composites restart their parts).
  virtual void startWithTarget(Node* target);
  // Advances by dt seconds.
  virtual void step(float dt) = 0;
  // Applies the state at fraction t (0..1) of the duration.
  virtual void update(float t) { (void)t; }
  virtual void stop() { target_ = nullptr; }
  virtual bool isDone() const { return done_; }
  // Seconds; infinity for actions that never end.
  virtual float getDuration() const { return 0.f; }

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  Node* target_ = nullptr;
  bool done_ = false;
  int tag_ = -1;
};

}  // namespace engine
