/*
 * Implements the timed property changes. On start, each action that changes a property reads or
 * resets what it measures from; each update then computes the value for t from that, so frame
 * length does not alter the path. Position actions only supply offsetAt and share PathAction's
 * update, while the other properties are set outright. Starting needs a non-null target; updating
 * without one does nothing.
 */
#include "engine/action/IntervalActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

void PathAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Without this reset, a second run of a 100-unit move would begin by taking those 100 units
  // back.
  applied_ = Vec2();
}

void PathAction::update(float t) {
  if (!target_) return;
  Vec2 want = offsetAt(t);
  // For a move of 100, going from t 0.25 to 0.5 adds 25 to wherever the node is now.
  target_->setPosition(target_->getPosition() + (want - applied_));
  applied_ = want;
}

std::shared_ptr<MoveBy> MoveBy::create(float d, Vec2 delta) { return std::make_shared<MoveBy>(d, delta); }
std::shared_ptr<MoveTo> MoveTo::create(float d, Vec2 to) { return std::make_shared<MoveTo>(d, to); }

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Measured at each start: from x 30 to x 100 the delta is 70, and a repeat starting at 100 moves
  // by 0.
  delta_ = to_ - target->getPosition();
}

std::shared_ptr<JumpBy> JumpBy::create(float d, Vec2 delta, float h, int j) { return std::make_shared<JumpBy>(d, delta, h, j); }
std::shared_ptr<JumpTo> JumpTo::create(float d, Vec2 to, float h, int j) { return std::make_shared<JumpTo>(d, to, h, j); }

// Adds one parabola per jump to a straight line. The factor 4 makes each peak equal height_: with
// 2 jumps, t 0.25 gives frac 0.5, and 4 * 0.5 * 0.5 is 1.
Vec2 JumpBy::offsetAt(float t) const {
  float frac = std::fmod(t * static_cast<float>(jumps_), 1.f);
  // The last step lands exactly on delta_, with no height left over.
  if (t >= 1.f) frac = 0.f;
  return {delta_.x * t, delta_.y * t + height_ * 4.f * frac * (1.f - frac)};
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  // Only the straight part depends on the start; the jump height and count stay as constructed.
  delta_ = to_ - target->getPosition();
}

std::shared_ptr<BezierBy> BezierBy::create(float d, const BezierConfig& c) { return std::make_shared<BezierBy>(d, c); }
std::shared_ptr<BezierTo> BezierTo::create(float d, const BezierConfig& c) { return std::make_shared<BezierTo>(d, c); }

Vec2 BezierBy::offsetAt(float t) const {
  float u = 1.f - t;
  // The weight for the start point is left out because that point is the zero offset.
  float b1 = 3.f * u * u * t, b2 = 3.f * u * t * t, b3 = t * t * t;
  return config_.control1 * b1 + config_.control2 * b2 + config_.end * b3;
}

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  Vec2 p = target->getPosition();
  // Rebuilt from absolute_ rather than from config_, which would subtract the position again on
  // every restart.
  config_ = BezierConfig{absolute_.control1 - p, absolute_.control2 - p, absolute_.end - p};
}

std::shared_ptr<ScaleTo> ScaleTo::create(float d, float sx, float sy) { return std::make_shared<ScaleTo>(d, sx, sy); }
std::shared_ptr<ScaleBy> ScaleBy::create(float d, float sx, float sy) { return std::make_shared<ScaleBy>(d, sx, sy); }

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at the start, not at construction, so earlier steps of a sequence count.
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Replaces the end scale, which until now held the bare factor: a scale of 2 by 1.5 ends at 3,
  // and a repeat goes on to 4.5.
  endX_ = startX_ * byX_;
  endY_ = startY_ * byY_;
}

std::shared_ptr<RotateTo> RotateTo::create(float d, float deg) { return std::make_shared<RotateTo>(d, deg); }
std::shared_ptr<RotateBy> RotateBy::create(float d, float deg) { return std::make_shared<RotateBy>(d, deg); }

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  // fmod keeps the sign, so the difference lies between -360 and 360 and the two lines below bring
  // it within half a turn. From 350 to 10 it is -340, which becomes 20, so the node ends at 370,
  // the same direction as 10. A difference of exactly 180 keeps its sign.
  diff_ = std::fmod(to_ - start_, 360.f);
  if (diff_ > 180.f) diff_ -= 360.f;
  if (diff_ < -180.f) diff_ += 360.f;
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(start_ + diff_ * t);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  // Here to_ is an amount, not an angle, and is not shortened: 720 makes two full turns through
  // the inherited update.
  diff_ = to_;
}

std::shared_ptr<FadeTo> FadeTo::create(float d, std::uint8_t o) { return std::make_shared<FadeTo>(d, o); }
std::shared_ptr<FadeIn> FadeIn::create(float d) { return std::make_shared<FadeIn>(d); }
std::shared_ptr<FadeOut> FadeOut::create(float d) { return std::make_shared<FadeOut>(d); }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  // Done in floats so the difference may be negative when fading down.
  float v = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
  target_->setOpacity(static_cast<std::uint8_t>(std::lround(v)));
}

std::shared_ptr<TintTo> TintTo::create(float d, Color3B c) { return std::make_shared<TintTo>(d, c); }

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

void TintTo::update(float t) {
  if (!target_) return;
  // Each channel is blended and rounded separately: 10 to 20 at t 0.25 is 12.5, which becomes 13.
  auto mix = [t](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
  };
  target_->setColor(Color3B{mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}

std::shared_ptr<DelayTime> DelayTime::create(float d) { return std::make_shared<DelayTime>(d); }

}  // namespace engine
