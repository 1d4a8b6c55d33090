#pragma once
// Skeletal animations as data tables: bones carrying part images, movements of keyframes. Writes
// the game's armature JSON, registers the part images, and renders any pose into a cairo context
// (for composite pictures of the roles and for the contact sheet).

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Draw.h"
#include "Manifest.h"
#include "Registry.h"

namespace resgen {

struct PartArt {
  int w = 0, h = 0;
  DrawFn draw;
};

struct BoneDef {
  std::string name, parent, part;
  double x = 0, y = 0;           // rest position relative to the parent, y up
  double ax = 0.5, ay = 0.5;     // anchor inside the part image, y up from its bottom
  double z = 0;
  double rotation = 0, scaleX = 1, scaleY = 1;
};

struct Key {
  double t;
  std::vector<std::pair<std::string, double>> v;  // "x", "y", "rotation", "scaleX", "scaleY", "opacity"
};

struct MoveDef {
  std::string name;
  double duration = 1;
  bool loop = true;
  std::map<std::string, std::vector<Key>> tracks;
};

struct ArmDef {
  std::string name, folder;  // folder: "" or "coreres/"
  double w = 100, h = 100, ax = 0.5, ay = 0.5;
  std::vector<BoneDef> bones;
  std::map<std::string, PartArt> parts;
  std::vector<MoveDef> moves;
};

// Registers the armature's JSON file and one image per part. The bones, parts and movements must
// match the manifest's entry of that name.
void registerArmature(Registry& r, const ArmDef& a);

// Draws the armature with its origin at (ox, oy) of the cairo context (y down there), scaled by
// `scale`, in the pose of `movement` at time t (rest pose when the movement is empty).
void drawPose(cairo_t* cr, const ArmDef& a, double ox, double oy, double scale, const std::string& movement = "",
              double t = 0);

// The definitions, for composites and the contact sheet.
ArmDef roleArmature(int role);  // 1..5, the order of the role table
ArmDef monsterArmature(bool hedgehog);
ArmDef bossArmature();
ArmDef giftArmature();

}  // namespace resgen
