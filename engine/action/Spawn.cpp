/*
 * Starts its parts together and gives each its own fraction of the shared time. finished_ runs
 * parallel to actions_ and marks the parts already completed and stopped, which update and stop
 * then pass over.
 */
#include "engine/action/Spawn.h"

#include <algorithm>

namespace engine {

namespace {
float longestOf(const std::vector<ActionPtr>& v) {
  float s = 0.f;
  for (auto& a : v) s = std::max(s, a ? a->getDuration() : 0.f);
  return s;
}
std::vector<ActionPtr> withoutNulls(std::vector<ActionPtr> v) {
  v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
  return v;
}
}  // namespace

std::shared_ptr<Spawn> Spawn::create(std::vector<ActionPtr> actions) { return std::make_shared<Spawn>(std::move(actions)); }

Spawn::Spawn(std::vector<ActionPtr> actions) : ActionInterval(longestOf(actions)), actions_(withoutNulls(std::move(actions))) {}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::update(float t) {
  float now = t * duration_;
  for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
    if (finished_[i]) continue;
    float d = actions_[i]->getDuration();
    // With parts of 1 s and 2 s, t = 0.25 gives now = 0.5 and fractions 0.5 and 0.25. A part with
    // no duration completes on the first update.
    float local = d > 0.f ? std::min(1.f, now / d) : 1.f;
    // Rounding in now / d must not leave the longest part short of its end.
    if (t >= 1.f) local = 1.f;
    actions_[i]->update(local);
    if (!target_) return;
    if (local >= 1.f) {
      finished_[i] = true;
      actions_[i]->stop();
    }
  }
}

void Spawn::stop() {
  // finished_ is empty before the first start, so the size check passes over parts that were never
  // started.
  for (std::size_t i = 0; i < actions_.size(); ++i)
    if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
  ActionInterval::stop();
}

}  // namespace engine
