// One bone of an armature as it stands on screen: it draws its part image where the parent chain
// of bones puts it. Bones are children of their armature with no place of their own (the armature
// gives each its transform every tick), so that every part can be ordered by its own z however
// the bones nest.
#pragma once

#include <memory>
#include <string>

#include "engine/armature/ArmatureData.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Bone : public Node {
 public:
  static std::shared_ptr<Bone> create(std::shared_ptr<const ArmatureData> data, int index) {
    return createNode<Bone>(std::move(data), index);
  }
  using Node::init;
  bool init(std::shared_ptr<const ArmatureData> data, int index);

  const std::string& getBoneName() const { return data_->bones[index_].name; }
  const BoneData& getBoneData() const { return data_->bones[index_]; }
  int getBoneIndex() const { return index_; }
  // The offsets from the rest pose the animation last gave.
  const BonePose& getPose() const { return pose_; }
  // Bone space -> the armature's node space (bottom-left of its box).
  const Affine& getBoneToArmature() const { return toArmature_; }
  const std::shared_ptr<Texture>& getTexture() const { return texture_; }

  // Called by the armature with the bone's new pose and transform.
  void setPose(const BonePose& pose, const Affine& toArmature);

  void draw(Renderer& renderer, const Affine& world, Color4B colour) override;

 private:
  std::shared_ptr<const ArmatureData> data_;  // keeps the bone's data alive with the bone
  int index_ = 0;
  BonePose pose_;
  Affine toArmature_;
  std::shared_ptr<Texture> texture_;
};

}  // namespace engine
