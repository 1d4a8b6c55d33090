/*
 * Drives inner actions from a parent's single fraction. Sequence, Spawn and Repeat turn t into
 * local time and call update on their parts directly, so a part's own step, elapsed time and done
 * flag play no role there; RepeatForever has no end and steps its inner action instead. A part
 * gets startWithTarget, updates ending with update(1), then stop. Since an update may run a
 * callback that stops the composite, target_ is checked again after it before anything else is
 * touched.
 */
#include "engine/action/CompositeActions.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float sumOf(const std::vector<ActionPtr>& v) {
  float s = 0.f;
  for (auto& a : v) s += a ? a->getDuration() : 0.f;
  return s;
}
float maxOf(const std::vector<ActionPtr>& v) {
  float s = 0.f;
  for (auto& a : v) s = std::max(s, a ? a->getDuration() : 0.f);
  return s;
}
std::vector<ActionPtr> withoutNulls(std::vector<ActionPtr> v) {
  v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
  return v;
}
}  // namespace

// --- Sequence ------------------------------------------------------------------------------

std::shared_ptr<Sequence> Sequence::create(std::vector<ActionPtr> actions) {
  return std::make_shared<Sequence>(std::move(actions));
}

// The base sums the durations before the vector is moved. Parts of 1 s and 2 s give ends_ 1 and 3.
Sequence::Sequence(std::vector<ActionPtr> actions) : ActionInterval(sumOf(actions)), actions_(withoutNulls(std::move(actions))) {
  float t = 0.f;
  for (auto& a : actions_) ends_.push_back(t += a->getDuration());
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  started_ = false;
}

// One call may finish several parts: with a 1 s delay followed by a call, both end at 1, so the
// pass that completes the delay also makes the call.
void Sequence::update(float t) {
  float now = t * duration_;
  while (target_ && current_ < actions_.size()) {
    Action& a = *actions_[current_];
    if (!started_) {
      // Started only when its turn comes, so a part reads the node's state as the earlier parts
      // left it.
      a.startWithTarget(target_);
      started_ = true;
    }
    float d = a.getDuration();
    float begin = ends_[current_] - d;
    // The tolerance absorbs rounding in t * duration_; t at 1 completes all remaining parts, even
    // if the summed ends are slightly off.
    if (now + 1e-6f >= ends_[current_] || t >= 1.f) {
      a.update(1.f);
      if (!target_) return;  // a call inside stopped us
      a.stop();
      ++current_;
      started_ = false;
      continue;
    }
    // For a part running from 1 to 3, now 1.5 gives 0.25.
    a.update(d > 0.f ? (now - begin) / d : 1.f);
    return;
  }
}

void Sequence::stop() {
  // Only a part that has begun and not yet finished needs stopping.
  if (started_ && current_ < actions_.size()) actions_[current_]->stop();
  started_ = false;
  ActionInterval::stop();
}

// --- Spawn ---------------------------------------------------------------------------------

std::shared_ptr<Spawn> Spawn::create(std::vector<ActionPtr> actions) { return std::make_shared<Spawn>(std::move(actions)); }

Spawn::Spawn(std::vector<ActionPtr> actions) : ActionInterval(maxOf(actions)), actions_(withoutNulls(std::move(actions))) {}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  for (auto& a : actions_) a->startWithTarget(target);
}

// With parts of 1 s and 2 s, t 0.5 makes now 1: the first part finishes and the second is at 0.5.
void Spawn::update(float t) {
  float now = t * duration_;
  for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
    if (finished_[i]) continue;
    float d = actions_[i]->getDuration();
    float local = d > 0.f ? std::min(1.f, now / d) : 1.f;
    if (t >= 1.f) local = 1.f;
    actions_[i]->update(local);
    if (!target_) return;
    if (local >= 1.f) {
      // Marked so that later updates and stop leave this part alone.
      finished_[i] = true;
      actions_[i]->stop();
    }
  }
}

void Spawn::stop() {
  for (std::size_t i = 0; i < actions_.size(); ++i)
    if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
  ActionInterval::stop();
}

// --- Repeat --------------------------------------------------------------------------------

std::shared_ptr<Repeat> Repeat::create(ActionPtr action, unsigned times) { return std::make_shared<Repeat>(std::move(action), times); }

Repeat::Repeat(ActionPtr action, unsigned times)
    : ActionInterval(action ? action->getDuration() * static_cast<float>(times) : 0.f), inner_(std::move(action)), times_(times) {}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  count_ = 0;
  if (inner_ && times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float t) {
  if (!inner_) return;
  // Time counted in rounds: 3 times at t 0.5 is 1.5, so one round is complete and the second is
  // halfway. A zero-length inner action runs all its rounds in a single update.
  float now = t * static_cast<float>(times_);
  while (target_ && count_ < times_) {
    if (now + 1e-6f >= static_cast<float>(count_ + 1) || t >= 1.f) {
      inner_->update(1.f);
      if (!target_) return;
      inner_->stop();
      // The restart resets the inner action; after the last round it stays stopped, and stop skips
      // it because count_ has reached times_.
      if (++count_ < times_) inner_->startWithTarget(target_);
      continue;
    }
    inner_->update(now - static_cast<float>(count_));
    return;
  }
}

void Repeat::stop() {
  if (inner_ && count_ < times_) inner_->stop();
  ActionInterval::stop();
}

// --- RepeatForever -------------------------------------------------------------------------

std::shared_ptr<RepeatForever> RepeatForever::create(ActionPtr action) { return std::make_shared<RepeatForever>(std::move(action)); }

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  if (!inner_ || !target_) return;
  inner_->step(dt);
  if (!target_ || !inner_->isDone()) return;
  // Carry the time past the end into the next round, so the loop keeps its period.
  float over = 0.f;
  // A 1 s inner action that has reached 1.05 s passes 0.05 s on. An inner action that is not an
  // ActionInterval carries nothing over.
  if (auto* iv = dynamic_cast<ActionInterval*>(inner_.get())) over = iv->getElapsed() - iv->getDuration();
  inner_->stop();
  inner_->startWithTarget(target_);
  // The duration check keeps a zero-length action to one round per frame.
  if (over > 1e-6f && inner_->getDuration() > 0.f) inner_->step(over);
}

void RepeatForever::stop() {
  if (inner_) inner_->stop();
  Action::stop();
}

}  // namespace engine
