// A skeletal animation on screen, made by name from the loaded armature data. Its content size is
// the armature's size from the data and its anchor the data's anchor, so by default the data's
// origin sits on the node's position; moving the anchor moves the box with its bones. Its
// opacity and colour reach every part.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"
#include "engine/scene/Node.h"

namespace engine {

class Armature : public Node {
 public:
  // nullptr (logged) when no loaded data file holds an armature of that name.
  static std::shared_ptr<Armature> create(const std::string& name) { return createNode<Armature>(name); }
  using Node::init;
  bool init(const std::string& name);
  // From data already at hand (the manager's, or a test's).
  bool init(std::shared_ptr<const ArmatureData> data);

  ArmatureAnimation* getAnimation() { return animation_.get(); }
  const std::string& getArmatureName() const { return data_->name; }
  const std::shared_ptr<const ArmatureData>& getArmatureData() const { return data_; }
  // A bone by name, nullptr when there is none.
  std::shared_ptr<Bone> getBone(const std::string& name) const;
  // In the data's list order.
  const std::vector<std::shared_ptr<Bone>>& getBones() const { return bones_; }

  void onEnter() override;

  // Places every bone for the given offsets (one per bone, in list order). The animation calls it.
  void applyPose(const std::vector<BonePose>& offsets);

 private:
  void scheduleTick();

  std::shared_ptr<const ArmatureData> data_;
  std::unique_ptr<ArmatureAnimation> animation_;
  std::vector<std::shared_ptr<Bone>> bones_;
  std::vector<Affine> scratch_;
};

}  // namespace engine
