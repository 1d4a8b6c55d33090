/*
 * Runs its parts in turn by placing the overall fraction on a time line, where ends_ holds the
 * time at which each part ends. started_ tells whether the part at current_ has been started and
 * still needs its stop.
 */
#include "engine/action/Sequence.h"

#include <algorithm>

namespace engine {

namespace {
float totalOf(const std::vector<ActionPtr>& v) {
  float s = 0.f;
  for (auto& a : v) s += a ? a->getDuration() : 0.f;
  return s;
}
std::vector<ActionPtr> withoutNulls(std::vector<ActionPtr> v) {
  v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
  return v;
}
}  // namespace

std::shared_ptr<Sequence> Sequence::create(std::vector<ActionPtr> actions) {
  return std::make_shared<Sequence>(std::move(actions));
}

// The base is initialised first, so the total is taken before the list is moved away.
Sequence::Sequence(std::vector<ActionPtr> actions) : ActionInterval(totalOf(actions)), actions_(withoutNulls(std::move(actions))) {
  float t = 0.f;
  for (auto& a : actions_) ends_.push_back(t += a->getDuration());
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  started_ = false;
}

void Sequence::update(float t) {
  float now = t * duration_;
  while (target_ && current_ < actions_.size()) {
    Action& a = *actions_[current_];
    if (!started_) {
      // Started only when its turn comes, so it reads the node as the earlier parts left it.
      a.startWithTarget(target_);
      started_ = true;
    }
    float d = a.getDuration();
    float begin = ends_[current_] - d;
    // Parts of 1 s and 2 s end at 1 and 3: t = 0.5 gives now = 1.5, so the first is finished and
    // the second gets (1.5 - 1) / 2 = 0.25.
    if (now + 1e-6f >= ends_[current_] || t >= 1.f) {
      a.update(1.f);
      if (!target_) return;  // a call inside stopped us
      a.stop();
      ++current_;
      started_ = false;
      continue;
    }
    a.update(d > 0.f ? (now - begin) / d : 1.f);
    return;
  }
}

void Sequence::stop() {
  if (started_ && current_ < actions_.size()) actions_[current_]->stop();
  started_ = false;
  ActionInterval::stop();
}

}  // namespace engine
