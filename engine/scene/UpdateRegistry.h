// The per-node frame callbacks, run once a frame in the order they were registered. An entry stays
// valid while the sweep runs even if its node unschedules itself, removes itself or is freed; such
// entries are skipped and dropped after the sweep.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;

struct UpdateEntry {
  Node* node = nullptr;
  std::function<void(float)> fn;
  bool removed = false;
};

class UpdateRegistry {
 public:
  std::shared_ptr<UpdateEntry> add(Node* node, std::function<void(float)> fn);
  void remove(const std::shared_ptr<UpdateEntry>& entry);
  void update(float dt);
  void clear();
  std::size_t size() const;

 private:
  std::vector<std::shared_ptr<UpdateEntry>> entries_;
  int depth_ = 0;
  bool dirty_ = false;
};

UpdateRegistry& updateRegistry();

}  // namespace engine
