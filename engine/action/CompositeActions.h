// Actions made of actions: one after another (Sequence), together (Spawn), a number of times
// (Repeat) and for ever (RepeatForever). A part that finishes inside a frame hands the rest of the
// frame's time to the next part, so a sequence's total time is the sum of its parts'. When a call
// inside stops the node's actions (or removes the node), the composite stops at once.
#pragma once

#include <memory>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

using ActionPtr = std::shared_ptr<Action>;

class Sequence : public ActionInterval {
 public:
  static std::shared_ptr<Sequence> create(std::vector<ActionPtr> actions);
  template <typename... A>
  static std::shared_ptr<Sequence> create(A... actions) {
    return create(std::vector<ActionPtr>{ActionPtr(std::move(actions))...});
  }
  explicit Sequence(std::vector<ActionPtr> actions);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  std::vector<ActionPtr> actions_;
  std::vector<float> ends_;
  std::size_t current_ = 0;
  bool started_ = false;
};

class Spawn : public ActionInterval {
 public:
  static std::shared_ptr<Spawn> create(std::vector<ActionPtr> actions);
  template <typename... A>
  static std::shared_ptr<Spawn> create(A... actions) {
    return create(std::vector<ActionPtr>{ActionPtr(std::move(actions))...});
  }
  explicit Spawn(std::vector<ActionPtr> actions);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  std::vector<ActionPtr> actions_;
  std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
 public:
  static std::shared_ptr<Repeat> create(ActionPtr action, unsigned times);
  Repeat(ActionPtr action, unsigned times);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  ActionPtr inner_;
  unsigned times_;
  unsigned count_ = 0;
};

class RepeatForever : public Action {
 public:
  static std::shared_ptr<RepeatForever> create(ActionPtr action);
  explicit RepeatForever(ActionPtr action) : inner_(std::move(action)) {}
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void stop() override;
  bool isDone() const override { return false; }
  float getDuration() const override { return std::numeric_limits<float>::infinity(); }

 private:
  ActionPtr inner_;
};

}  // namespace engine
