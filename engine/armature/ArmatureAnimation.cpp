#include "engine/armature/ArmatureAnimation.h"

#include <cmath>

#include "engine/armature/Armature.h"
#include "engine/base/ErrorHook.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
// A movement's end is reached when the clock is this close to it: sixty steps of 1/60 s must make
// exactly one second, whatever the rounding.
constexpr double kEndSlack = 1e-6;
const std::string kNone;
// Loop ends reported by one update at most: the work of a frame stays bounded whatever the data.
constexpr int kMaxLoopEvents = 16;
}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature& owner, std::shared_ptr<const ArmatureData> data)
    : owner_(owner), data_(std::move(data)) {}

void ArmatureAnimation::play(const std::string& movement) {
  const MovementData* m = data_->movement(movement);
  if (!m) {
    printError("armature {}: no movement {}", data_->name, movement);
    return;
  }
  movement_ = m;
  state_ = State::Playing;
  startPending_ = true;
  time_ = 0.0;
  ++generation_;
  pose();
}

void ArmatureAnimation::stop() {
  if (state_ == State::Playing) state_ = State::Stopped;
  startPending_ = false;
  ++generation_;
}

const std::string& ArmatureAnimation::getCurrentMovementID() const { return movement_ ? movement_->name : kNone; }

std::vector<std::string> ArmatureAnimation::getMovementNames() const {
  std::vector<std::string> out;
  for (const auto& [name, m] : data_->movements) out.push_back(name);
  return out;
}

bool ArmatureAnimation::emit(MovementEventType type, unsigned generation) {
  if (callback_) {
    auto cb = callback_;  // the handler may replace itself
    guarded("armature event", [&] { cb(&owner_, type, movement_->name); });
  }
  return generation == generation_ && owner_.isRunning() && owner_.isUpdateScheduled();
}

void ArmatureAnimation::update(float dt) {
  if (state_ != State::Playing || !movement_) return;
  std::shared_ptr<Node> hold = owner_.weak_from_this().lock();  // a handler may remove the armature
  const unsigned generation = generation_;
  if (startPending_) {
    startPending_ = false;
    if (!emit(MovementEventType::Start, generation)) return;
  }
  const double duration = movement_->duration;
  time_ += dt;
  if (!movement_->loop) {
    if (time_ + kEndSlack < duration) {
      pose();
      return;
    }
    time_ = duration;
    state_ = State::Complete;
    pose();
    emit(MovementEventType::Complete, generation);
    return;
  }
  int passes = 0;
  if (duration <= 0.0) {
    time_ = 0.0;
    passes = 1;
  } else {
    // Counted, not stepped: a file may give a duration so small that subtracting it changes nothing.
    const double whole = std::floor((time_ + kEndSlack) / duration);
    if (whole >= 1.0) {
      time_ -= whole * duration;
      if (!(time_ >= 0.0) || time_ + kEndSlack >= duration) time_ = 0.0;
      passes = whole < kMaxLoopEvents ? static_cast<int>(whole) : kMaxLoopEvents;
    }
  }
  pose();
  for (int i = 0; i < passes; ++i)
    if (!emit(MovementEventType::LoopComplete, generation)) return;
}

void ArmatureAnimation::pose() {
  const std::size_t n = data_->bones.size();
  offsets_.resize(n);
  for (std::size_t i = 0; i < n; ++i) offsets_[i] = ArmatureData::sample(movement_->tracks[i], static_cast<float>(time_));
  owner_.applyPose(offsets_);
}

}  // namespace engine
