// Runs actions together; its time is the longest of theirs.
#pragma once

#include <memory>
#include <vector>

#include "engine/action/ActionInterval.h"

namespace engine {

using ActionPtr = std::shared_ptr<Action>;

class Spawn : public ActionInterval {
 public:
  static std::shared_ptr<Spawn> create(std::vector<ActionPtr> actions);
  // Takes pointers to different action types and converts each to ActionPtr. The vector it builds
  // selects the plain overload, so it does not call itself.
  template <typename... A>
  static std::shared_ptr<Spawn> create(A... actions) {
    return create(std::vector<ActionPtr>{ActionPtr(std::move(actions))...});
  }
  // Null entries are dropped and add no time.
  explicit Spawn(std::vector<ActionPtr> actions);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  std::vector<ActionPtr> actions_;
  // One flag for each action, all cleared at every start.
  std::vector<bool> finished_;
};

}  // namespace engine
