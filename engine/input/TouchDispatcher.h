// Hands touches to the nodes' listeners: offers a press top-most first, remembers who claimed it,
// and sends that listener the moves and the release. Listeners removed while a touch is being
// handed out are skipped, never called after their node is gone.
#pragma once

#include <memory>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;
class TouchListener;

class TouchDispatcher {
 public:
  void add(const std::shared_ptr<TouchListener>& l);
  void remove(const std::shared_ptr<TouchListener>& l);
  // `scene` is the running scene (its subtree decides what is on top).
  void dispatch(const InputEvent& e, Node* scene);
  // Sends cancelled to every listener holding a touch (the app went to the background).
  void cancelAll();
  void clear();
  std::size_t size() const;

 private:
  struct Claim {
    std::shared_ptr<TouchListener> listener;
    int touchId;
  };
  void finish(int touchId, bool cancelled);
  std::vector<std::shared_ptr<TouchListener>> listeners_;
  std::vector<std::shared_ptr<TouchListener>> candidates_;
  std::vector<Claim> claims_;
  std::vector<Claim> claimsScratch_;
  Touch touch_;
  bool down_ = false;
};

TouchDispatcher& touchDispatcher();

}  // namespace engine
