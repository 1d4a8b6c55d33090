// Actions that happen at once, mostly as steps of a sequence: calling game code, showing, hiding
// and removing the node. A call may remove its own node or replace the scene: the node is held
// alive while the call runs and the composite around it stops cleanly.
#pragma once

#include <functional>
#include <memory>

#include "engine/action/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
 public:
  static std::shared_ptr<CallFunc> create(std::function<void()> fn);
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  void update(float t) override;

 private:
  std::function<void()> fn_;
};

class Show : public ActionInstant {
 public:
  static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }
  void update(float t) override;
};

// Removes the node from its parent (with cleanup), ending its actions too.
class RemoveSelf : public ActionInstant {
 public:
  static std::shared_ptr<RemoveSelf> create() { return std::make_shared<RemoveSelf>(); }
  void update(float t) override;
};

}  // namespace engine
