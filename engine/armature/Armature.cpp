#include "engine/armature/Armature.h"

#include <cmath>
#include <numbers>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
// translate(x, y) * rotate(clockwise degrees) * scale(sx, sy), the same convention as a node.
Affine boneLocal(float x, float y, float degrees, float sx, float sy) {
  float rad = -degrees * std::numbers::pi_v<float> / 180.f;
  float cs = std::cos(rad), sn = std::sin(rad);
  return Affine{cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}
}  // namespace

bool Armature::init(const std::string& name) {
  auto data = armatureDataManager().find(name);
  if (!data) {
    printError("armature {}: no loaded data file holds it", name);
    return false;
  }
  return init(std::move(data));
}

bool Armature::init(std::shared_ptr<const ArmatureData> data) {
  if (!data) return false;
  data_ = std::move(data);
  setContentSize(data_->size);
  setAnchorPoint(data_->anchor);
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  for (std::size_t i = 0; i < data_->bones.size(); ++i) {
    auto bone = Bone::create(data_, static_cast<int>(i));
    addChild(bone, data_->bones[i].z);  // equal z keep list order: children draw in order of arrival
    bones_.push_back(std::move(bone));
  }
  scratch_.resize(bones_.size());
  animation_ = std::make_unique<ArmatureAnimation>(*this, data_);
  applyPose(std::vector<BonePose>(bones_.size()));
  scheduleTick();
  return true;
}

std::shared_ptr<Bone> Armature::getBone(const std::string& name) const {
  int i = data_->boneIndex(name);
  return i < 0 ? nullptr : bones_[static_cast<std::size_t>(i)];
}

void Armature::onEnter() {
  Node::onEnter();
  // A cleanup (removal) drops the frame callback; an armature added again animates again.
  if (!isUpdateScheduled()) scheduleTick();
}

void Armature::scheduleTick() {
  scheduleUpdate([this](float dt) { animation_->update(dt); });
}

void Armature::applyPose(const std::vector<BonePose>& offsets) {
  // The data's origin sits at its anchor inside the box, whatever anchor the node has now.
  const Affine origin = Affine::translation(data_->anchor.x * data_->size.width, data_->anchor.y * data_->size.height);
  for (int i : data_->evalOrder) {
    const BoneData& b = data_->bones[static_cast<std::size_t>(i)];
    const BonePose& o = offsets[static_cast<std::size_t>(i)];
    Affine local = boneLocal(b.x + o.x, b.y + o.y, b.rotation + o.rotation, b.scaleX * o.scaleX, b.scaleY * o.scaleY);
    const Affine& parent = b.parent >= 0 ? scratch_[static_cast<std::size_t>(b.parent)] : origin;
    scratch_[static_cast<std::size_t>(i)] = parent * local;
    bones_[static_cast<std::size_t>(i)]->setPose(o, scratch_[static_cast<std::size_t>(i)]);
  }
}

}  // namespace engine
