/*
 * Walks one vector of shared entries by index. The entry add() returns is the handle for remove(),
 * which only marks it while a sweep runs. The outermost update() then erases what was marked,
 * since erasing mid-loop would shift later entries under the index.
 */
#include "engine/scene/UpdateRegistry.h"

#include <algorithm>

#include "engine/base/ErrorHook.h"
#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<UpdateEntry> UpdateRegistry::add(Node* node, std::function<void(float)> fn) {
  auto e = std::make_shared<UpdateEntry>();
  e->node = node;
  e->fn = std::move(fn);
  entries_.push_back(e);
  return e;
}

void UpdateRegistry::remove(const std::shared_ptr<UpdateEntry>& entry) {
  if (!entry || entry->removed) return;
  entry->removed = true;
  dirty_ = true;
  if (depth_ == 0) {
    entries_.erase(std::remove(entries_.begin(), entries_.end(), entry), entries_.end());
    dirty_ = false;
  }
}

void UpdateRegistry::update(float dt) {
  ++depth_;
  // Fixed up front: with 3 entries, one added by a callback lands at index 3 and waits for a later
  // sweep.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::shared_ptr<UpdateEntry> e = entries_[i];  // survives an unschedule from inside
    if (e->removed || !e->node) continue;
    // Keeps a shared-owned node alive through a callback that drops its last other reference.
    std::shared_ptr<Node> hold = e->node->weak_from_this().lock();
    if (!e->node->isRunning()) continue;
    guarded("frame callback", [&] { e->fn(dt); });
  }
  --depth_;
  if (depth_ == 0 && dirty_) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->removed; }),
                   entries_.end());
    dirty_ = false;
  }
}

void UpdateRegistry::clear() {
  // Marked as well, so remove() on a handle still held returns early.
  for (auto& e : entries_) e->removed = true;
  entries_.clear();
}

std::size_t UpdateRegistry::size() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; }));
}

UpdateRegistry& updateRegistry() {
  static UpdateRegistry* r = new UpdateRegistry;  // outlives every node
  return *r;
}

}  // namespace engine
