// The parsed form of one armature of a data file: its box, its bones and its movements with every
// keyframe filled in, so the animation tick only interpolates. Shared read-only by the data manager
// and every armature made from it, which is what lets a scene unload a file while armatures made
// from it are still on screen.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"

namespace engine {

// Offsets from a bone's rest pose: positions add, rotation adds (degrees, clockwise), scales
// multiply, opacity is set.
struct BonePose {
  float x = 0.f;
  float y = 0.f;
  float rotation = 0.f;
  float scaleX = 1.f;
  float scaleY = 1.f;
  float opacity = 255.f;
};

struct BoneKeyframe {
  float t = 0.f;
  BonePose pose;
};

struct BoneData {
  std::string name;
  std::string parentName;
  std::string image;
  int parent = -1;  // index into ArmatureData::bones, -1 for a root
  float x = 0.f;
  float y = 0.f;
  float rotation = 0.f;
  float scaleX = 1.f;
  float scaleY = 1.f;
  Vec2 anchor{0.5f, 0.5f};
  int z = 0;
};

struct MovementData {
  std::string name;
  float duration = 0.f;
  bool loop = false;
  // One entry per bone (same index as ArmatureData::bones); an empty track leaves the bone at rest.
  std::vector<std::vector<BoneKeyframe>> tracks;
};

struct ArmatureData {
  std::string name;
  std::string file;  // the data file it came from, for log lines
  Size size;
  Vec2 anchor{0.5f, 0.5f};
  std::vector<BoneData> bones;  // in list order
  std::vector<int> evalOrder;   // bone indices, every parent before its children
  std::map<std::string, MovementData> movements;

  int boneIndex(const std::string& boneName) const;
  const MovementData* movement(const std::string& movementName) const;

  // The offsets a track gives at time t: linear between the keyframes around t, the first
  // keyframe's values before it and the last one's after it; rest (no offset) for an empty track.
  static BonePose sample(const std::vector<BoneKeyframe>& track, float t);
};

}  // namespace engine
