/*
 * Looks up bones and movements by name and blends the two keyframes around a time into one pose; a
 * failed lookup gives -1 or nullptr, not an error.
 */
#include "engine/armature/ArmatureData.h"

#include <algorithm>

namespace engine {

int ArmatureData::boneIndex(const std::string& boneName) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return static_cast<int>(i);
  return -1;
}

const MovementData* ArmatureData::movement(const std::string& movementName) const {
  auto it = movements.find(movementName);
  return it == movements.end() ? nullptr : &it->second;
}

BonePose ArmatureData::sample(const std::vector<BoneKeyframe>& track, float t) {
  if (track.empty()) return {};
  if (t <= track.front().t) return track.front().pose;
  if (t >= track.back().t) return track.back().pose;
  // Needs the track sorted by time. The two returns above keep `next` off both ends, so `next - 1`
  // exists. With x 0 at 0 s and 10 at 1 s, t = 0.25 gives f = 0.25 and x = 2.5.
  auto next = std::upper_bound(track.begin(), track.end(), t, [](float v, const BoneKeyframe& k) { return v < k.t; });
  const BoneKeyframe& b = *next;
  const BoneKeyframe& a = *(next - 1);
  float span = b.t - a.t;
  float f = span > 0.f ? (t - a.t) / span : 1.f;
  auto mix = [f](float u, float v) { return u + (v - u) * f; };
  BonePose p;
  p.x = mix(a.pose.x, b.pose.x);
  p.y = mix(a.pose.y, b.pose.y);
  p.rotation = mix(a.pose.rotation, b.pose.rotation);
  p.scaleX = mix(a.pose.scaleX, b.pose.scaleX);
  p.scaleY = mix(a.pose.scaleY, b.pose.scaleY);
  p.opacity = mix(a.pose.opacity, b.pose.opacity);
  return p;
}

}  // namespace engine
