// Advances, once a frame, the actions of every node that has some, in the order the nodes got their
// first action. Each node is held by a strong reference while its actions run, so a callback inside
// an action may remove the node (or replace the scene) without freeing what is running.
#pragma once

#include <vector>

namespace engine {

class Node;

class ActionRunner {
 public:
  void add(Node* node);
  void remove(Node* node);
  void update(float dt);
  void clear();
  std::size_t size() const;

 private:
  std::vector<Node*> nodes_;
  int depth_ = 0;
  bool dirty_ = false;
};

ActionRunner& actionRunner();

}  // namespace engine
