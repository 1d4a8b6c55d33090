/*
 * Keeps raw node pointers in a list and steps their actions in list order. The inActionRunner_
 * flag on the node guards against double entry. While a sweep runs, remove only nulls a slot, so
 * indices stay valid, and the outermost update compacts the list.
 */
#include "engine/action/ActionRunner.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void ActionRunner::add(Node* node) {
  if (node->inActionRunner_) return;
  node->inActionRunner_ = true;
  nodes_.push_back(node);
}

void ActionRunner::remove(Node* node) {
  if (!node->inActionRunner_) return;
  node->inActionRunner_ = false;
  auto it = std::find(nodes_.begin(), nodes_.end(), node);
  if (it == nodes_.end()) return;
  if (depth_ > 0) {
    *it = nullptr;  // the sweep in progress skips it; compacted afterwards
    dirty_ = true;
  } else {
    nodes_.erase(it);
  }
}

void ActionRunner::update(float dt) {
  ++depth_;
  // The count is fixed here, so nodes added by a callback wait for the next update; indexing
  // survives the vector growing.
  const std::size_t n = nodes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Node* node = nodes_[i];
    if (!node) continue;
    std::shared_ptr<Node> hold = node->weak_from_this().lock();
    if (!node->isRunning()) continue;
    node->stepActions(dt);
    // If the node was removed during its own step, its flag is already false and its slot already
    // null.
    if (node->actions_.empty() && node->inActionRunner_) {
      node->inActionRunner_ = false;
      nodes_[i] = nullptr;
      dirty_ = true;
    }
  }
  --depth_;
  if (depth_ == 0 && dirty_) {
    nodes_.erase(std::remove(nodes_.begin(), nodes_.end(), nullptr), nodes_.end());
    dirty_ = false;
  }
}

void ActionRunner::clear() {
  for (Node* n : nodes_)
    if (n) n->inActionRunner_ = false;
  nodes_.clear();
}

std::size_t ActionRunner::size() const {
  return static_cast<std::size_t>(std::count_if(nodes_.begin(), nodes_.end(), [](Node* n) { return n != nullptr; }));
}

ActionRunner& actionRunner() {
  static ActionRunner* runner = new ActionRunner;  // outlives every node
  return *runner;
}

}  // namespace engine
