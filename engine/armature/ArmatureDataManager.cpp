/*
 * Turns armature JSON into shared ArmatureData and keeps it per path. load finds and reads the
 * file, then hands its text to loadFromString, which checks the document as a whole and runs one
 * Parser over its entries. The parser reads an entry's bones first, links and orders them next,
 * and reads movements last, because tracks are stored by bone index. Faults inside an entry are
 * logged and replaced by a default or dropped, so one bad field does not cost the rest of the
 * file.
 */
#include "engine/armature/ArmatureDataManager.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/render/ResourcePath.h"

namespace engine {
namespace {
using nlohmann::json;

// The highest version loadFromString accepts.
constexpr int kFormatVersion = 1;

// Reads the data a file describes and reports, once per field, what does not fit: a hand-written
// file with a typo should say where, not crash or silently draw nothing.
class Parser {
 public:
  explicit Parser(std::string file) : file_(std::move(file)) {}

  // Numbers are clamped into [lo, hi]: a file may say anything, and a huge value would turn into
  // an undefined conversion (a bone's z is an int) or a pose far outside every float sum.
  float number(const json& obj, const char* key, float fallback, const std::string& where, double lo = -kMaxNumber,
               double hi = kMaxNumber) {
    // An absent field is normal and takes the fallback silently; only a wrong type is logged. The
    // fallback itself is not clamped, so callers pass one already in range.
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) {
      printError("armature data {}: {} \"{}\" is not a number", file_, where, key);
      return fallback;
    }
    return bounded(it->get<double>(), key, where, lo, hi);
  }

  // The comparison is made in double, before the narrowing to float. A scaleX of 250 with limits
  // -100..100 is logged and becomes 100.
  float bounded(double v, const char* key, const std::string& where, double lo, double hi) {
    if (v >= lo && v <= hi) return static_cast<float>(v);
    printError("armature data {}: {} \"{}\" is outside {}..{}; clamped", file_, where, key, lo, hi);
    return static_cast<float>(v > hi ? hi : lo);
  }

  // Default limit for positions, rotations and pairs. The scale limit is applied on both sides of
  // zero, so negative, mirroring scales pass.
  static constexpr double kMaxNumber = 100000.0;
  static constexpr double kMaxScale = 100.0;
  static constexpr double kMaxZ = 1000000.0;
  static constexpr double kMaxSeconds = 3600.0;

  // Both elements are checked before either is written, so on false a and b keep what they held.
  // Callers rely on this to keep the struct defaults, such as an anchor of 0.5, 0.5, and ignore
  // the result.
  bool pair(const json& obj, const char* key, float& a, float& b, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
      printError("armature data {}: {} \"{}\" is not a pair of numbers", file_, where, key);
      return false;
    }
    a = bounded((*it)[0].get<double>(), key, where, -kMaxNumber, kMaxNumber);
    b = bounded((*it)[1].get<double>(), key, where, -kMaxNumber, kMaxNumber);
    return true;
  }

  std::string text(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    // A null counts as absent, so "parent": null makes a root without a log line.
    if (it == obj.end() || it->is_null()) return {};
    if (!it->is_string()) {
      printError("armature data {}: {} \"{}\" is not a text", file_, where, key);
      return {};
    }
    return it->get<std::string>();
  }

  // Gives nullptr only when the entry is not an object; any other fault still yields an armature,
  // possibly one without bones or movements.
  std::shared_ptr<ArmatureData> armature(const std::string& name, const json& j) {
    const std::string where = "armature " + name;
    if (!j.is_object()) {
      printError("armature data {}: {} is not an object", file_, where);
      return nullptr;
    }
    auto a = std::make_shared<ArmatureData>();
    a->name = name;
    a->file = file_;
    pair(j, "size", a->size.width, a->size.height, where);
    pair(j, "anchor", a->anchor.x, a->anchor.y, where);
    if (auto it = j.find("bones"); it != j.end()) {
      if (!it->is_array())
        printError("armature data {}: {} \"bones\" is not a list", file_, where);
      else
        for (const auto& b : *it) bone(*a, b, where);
    }
    // Waits for the full bone list, since a child may be listed before its parent.
    linkParents(*a, where);
    if (auto it = j.find("movements"); it != j.end()) {
      if (!it->is_object())
        printError("armature data {}: {} \"movements\" is not an object", file_, where);
      else
        for (const auto& [mname, m] : it->items()) movement(*a, mname, m, where);
    }
    return a;
  }

 private:
  void bone(ArmatureData& a, const json& j, const std::string& where) {
    if (!j.is_object()) {
      printError("armature data {}: {} has a bone that is not an object", file_, where);
      return;
    }
    BoneData b;
    b.name = text(j, "name", where + " bone");
    const std::string bw = where + " bone " + b.name;
    // The first bone of a name wins. A dropped bone takes no index, so indices count accepted
    // bones, not entries in the file.
    if (b.name.empty() || a.boneIndex(b.name) >= 0) {
      printError("armature data {}: {} has a bone with {} name", file_, where, b.name.empty() ? "no" : "a repeated");
      return;
    }
    b.parentName = text(j, "parent", bw);
    b.image = text(j, "image", bw);
    b.x = number(j, "x", 0.f, bw);
    b.y = number(j, "y", 0.f, bw);
    b.rotation = number(j, "rotation", 0.f, bw);
    b.scaleX = number(j, "scaleX", 1.f, bw, -kMaxScale, kMaxScale);
    b.scaleY = number(j, "scaleY", 1.f, bw, -kMaxScale, kMaxScale);
    pair(j, "anchor", b.anchor.x, b.anchor.y, bw);
    // The limits fit an int, which keeps the cast defined; a fraction is cut toward zero, so 2.7
    // becomes 2.
    b.z = static_cast<int>(number(j, "z", 0.f, bw, -kMaxZ, kMaxZ));
    a.bones.push_back(std::move(b));
  }

  // Resolves parent names and orders the bones so that every parent is posed before its
  // children. An unknown parent or a cycle makes the bone a root, so the part still shows.
  void linkParents(ArmatureData& a, const std::string& where) {
    const int n = static_cast<int>(a.bones.size());
    for (auto& b : a.bones) {
      b.parent = b.parentName.empty() ? -1 : a.boneIndex(b.parentName);
      if (!b.parentName.empty() && b.parent < 0)
        printError("armature data {}: {} bone {} has an unknown parent {}", file_, where, b.name, b.parentName);
    }
    for (int i = 0; i < n; ++i) {
      bool cycle = false;
      int p = a.bones[i].parent;
      // Climbs from bone i and looks for i itself. The step limit ends the climb for a bone that
      // merely hangs below a cycle and would never meet itself. Cutting one link opens the whole
      // loop: with 0 and 1 as each other's parent, bone 0 becomes a root and bone 1 stays its
      // child.
      for (int steps = 0; p >= 0 && steps < n && !cycle; ++steps, p = a.bones[p].parent) cycle = p == i;
      if (cycle) {
        printError("armature data {}: {} bone {} is its own ancestor", file_, where, a.bones[i].name);
        a.bones[i].parent = -1;
      }
    }
    std::vector<int> state(n, 0);  // 0 unvisited, 1 placed
    a.evalOrder.clear();
    for (int i = 0; i < n; ++i) {
      std::vector<int> chain;
      // Climbs to a root or to an ancestor already placed, then places the chain backwards. If 0
      // hangs on 1 and 1 on 2, the chain 0, 1, 2 gives the order 2, 1, 0. Nothing is marked during
      // the climb, so it ends only because cycles were cut above.
      for (int p = i; p >= 0 && state[p] == 0; p = a.bones[p].parent) chain.push_back(p);
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        state[*it] = 1;
        a.evalOrder.push_back(*it);
      }
    }
  }

  void movement(ArmatureData& a, const std::string& name, const json& j, const std::string& where) {
    const std::string mw = where + " movement " + name;
    if (!j.is_object()) {
      printError("armature data {}: {} is not an object", file_, mw);
      return;
    }
    MovementData m;
    m.name = name;
    // Sized before any track is read, because posing indexes tracks by every bone, including those
    // the file gives no track.
    m.tracks.resize(a.bones.size());
    if (auto it = j.find("loop"); it != j.end()) {
      if (it->is_boolean())
        m.loop = it->get<bool>();
      else
        printError("armature data {}: {} \"loop\" is not true or false", file_, mw);
    }
    float lastKey = 0.f;
    if (auto it = j.find("tracks"); it != j.end()) {
      if (!it->is_object()) {
        printError("armature data {}: {} \"tracks\" is not an object", file_, mw);
      } else {
        for (const auto& [boneName, keys] : it->items()) {
          int bi = a.boneIndex(boneName);
          if (bi < 0) {
            printError("armature data {}: {} has a track for an unknown bone {}", file_, mw, boneName);
            continue;
          }
          m.tracks[bi] = track(keys, mw + " track " + boneName);
          // track returns its keyframes in time order, so back() is the latest one.
          if (!m.tracks[bi].empty()) lastKey = std::max(lastKey, m.tracks[bi].back().t);
        }
      }
    }
    // Absence is tested here because number would take the fallback silently. A duration of the
    // wrong type also falls back to the last keyframe's time; a valid one wins even when it is
    // shorter than the tracks.
    if (j.contains("duration")) {
      m.duration = number(j, "duration", lastKey, mw, 0.0, kMaxSeconds);
    } else {
      printError("armature data {}: {} has no duration; using its last keyframe's time", file_, mw);
      m.duration = lastKey;
    }
    a.movements[name] = std::move(m);
  }

  // Returns keyframes in ascending time, the order ArmatureData::sample searches by. The sorted
  // list points into `keys`, which outlives it, so no JSON is copied.
  std::vector<BoneKeyframe> track(const json& keys, const std::string& where) {
    std::vector<BoneKeyframe> out;
    if (!keys.is_array()) {
      printError("armature data {}: {} is not a list", file_, where);
      return out;
    }
    // Sorted first, so a field missing from a keyframe takes the previous keyframe's value in time.
    std::vector<std::pair<float, const json*>> sorted;
    for (const auto& k : keys) {
      // Checked before number is called, whose fallback would otherwise put a keyframe without a
      // time at 0.
      if (!k.is_object() || !k.contains("t") || !k["t"].is_number()) {
        printError("armature data {}: {} has a keyframe without a time \"t\"", file_, where);
        continue;
      }
      sorted.emplace_back(number(k, "t", 0.f, where, 0.0, kMaxSeconds), &k);
    }
    // Stable, so keyframes with equal times keep their file order and the later one inherits from
    // the earlier.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    // Starts at rest: no offset, scale 1, opacity 255. With x = 10 at 0 s and only rotation = 90
    // at 1 s, the second keyframe holds x = 10 and rotation 90.
    BonePose prev;
    for (const auto& [t, k] : sorted) {
      BoneKeyframe f;
      f.t = t;
      f.pose.x = number(*k, "x", prev.x, where);
      f.pose.y = number(*k, "y", prev.y, where);
      f.pose.rotation = number(*k, "rotation", prev.rotation, where);
      f.pose.scaleX = number(*k, "scaleX", prev.scaleX, where, -kMaxScale, kMaxScale);
      f.pose.scaleY = number(*k, "scaleY", prev.scaleY, where, -kMaxScale, kMaxScale);
      f.pose.opacity = number(*k, "opacity", prev.opacity, where, 0.0, 255.0);
      prev = f.pose;
      out.push_back(f);
    }
    return out;
  }

  std::string file_;
};
}  // namespace

std::string ArmatureDataManager::pathForName(const std::string& armatureName) { return "ani/" + armatureName + ".json"; }

bool ArmatureDataManager::load(const std::string& path) {
  // Returns before touching the disk, so a changed file is read again only after unload or clear.
  if (isLoaded(path)) return true;
  std::string full = resolveResource(path);
  if (full.empty()) {
    printError("armature data not found: {}", path);
    return false;
  }
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    printError("armature data unreadable: {}", full);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return loadFromString(path, text.str());
}

bool ArmatureDataManager::loadFromString(const std::string& path, std::string_view text) {
  // Repeated here because this can be called without load; a second entry for the same path would
  // break the one-File-per-path rule.
  if (isLoaded(path)) return true;
  auto decoded = Json::decode(text);
  if (!decoded || !decoded->is_object()) {
    printError("armature data {}: not a JSON object", path);
    return false;
  }
  const json& doc = *decoded;
  // A missing version is accepted; 2, 1.0 and "1" are refused. Unsigned values are compared as
  // unsigned, since a huge one read as signed could turn negative and pass.
  if (auto v = doc.find("version");
      v != doc.end() && (!v->is_number_integer() || (v->is_number_unsigned() ? v->get<unsigned long long>() > kFormatVersion
                                                                             : v->get<long long>() > kFormatVersion))) {
    printError("armature data {}: version {} is not one this game reads", path, Json::encode(*v));
    return false;
  }
  auto list = doc.find("armatures");
  if (list == doc.end() || !list->is_object()) {
    printError("armature data {}: no \"armatures\" object", path);
    return false;
  }
  File f;
  f.path = path;
  Parser parser(path);
  for (const auto& [name, body] : list->items())
    if (auto a = parser.armature(name, body)) f.armatures.push_back(std::move(a));
  // Stored only after the document checks, so a refused file can be tried again. A file whose
  // entries were all dropped still counts as loaded.
  files_.push_back(std::move(f));
  return true;
}

void ArmatureDataManager::unload(const std::string& path) {
  // Releases only the manager's share; an ArmatureAnimation's movement pointer stays valid through
  // the data it co-owns.
  files_.erase(std::remove_if(files_.begin(), files_.end(), [&](const File& f) { return f.path == path; }), files_.end());
}

bool ArmatureDataManager::isLoaded(const std::string& path) const {
  return std::any_of(files_.begin(), files_.end(), [&](const File& f) { return f.path == path; });
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::find(const std::string& armatureName) const {
  // Newest file first. If two files hold the same name, unloading the later one makes the earlier
  // one's armature visible again.
  for (auto f = files_.rbegin(); f != files_.rend(); ++f)
    for (const auto& a : f->armatures)
      if (a->name == armatureName) return a;
  return nullptr;
}

std::vector<std::string> ArmatureDataManager::loadedFiles() const {
  std::vector<std::string> out;
  for (const auto& f : files_) out.push_back(f.path);
  return out;
}

void ArmatureDataManager::clear() { files_.clear(); }

// Built on the first call and never deleted, so destructors running at exit can still reach it.
ArmatureDataManager& armatureDataManager() {
  static ArmatureDataManager* m = new ArmatureDataManager;  // outlives every armature
  return *m;
}

}  // namespace engine
