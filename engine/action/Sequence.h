// Runs actions one after another; its time is the sum of theirs. A part that ends inside a frame
// hands the rest of that frame to the next part, and an instant part happens on the frame its turn
// comes. When a call inside stops the node's actions or removes the node, the sequence stops at once.
#pragma once

#include <memory>
#include <vector>

#include "engine/action/ActionInterval.h"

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

}  // namespace engine
