/*
 * Turns skeleton tables into registered output files and into poses painted with cairo.
 * Registration first checks a table against the manifest and throws on a mismatch, so the JSON and
 * the part images come from data whose bones, parents and art agree. Posing samples each bone's
 * keys at one time, chains the matrices from parent to child, then paints the parts by depth. Both
 * paths need a bone list that names parents before children, and drawPose does not run the check
 * itself.
 */
#include "Armature.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>

namespace resgen {

namespace {

const ArmatureName& listed(const std::string& name) {
  for (const auto& a : armatures())
    if (a.name == name) return a;
  throw std::logic_error("armature not in the manifest: " + name);
}

nlohmann::json toJson(const ArmDef& a) {
  using nlohmann::json;
  json arm;
  arm["size"] = {a.w, a.h};
  arm["anchor"] = {a.ax, a.ay};
  json bones = json::array();
  const ArmatureName& n = listed(a.name);
  for (const auto& b : a.bones) {
    json jb;
    jb["name"] = b.name;
    jb["parent"] = b.parent;
    // Dropping the first folder.size() characters makes the path relative to the armature's
    // folder: "coreres/" loses eight, an empty folder none. A bone without a part writes an empty
    // string.
    jb["image"] = b.part.empty() ? std::string() : partPath(n, b.part).substr(a.folder.size());
    jb["x"] = b.x;
    jb["y"] = b.y;
    jb["anchor"] = {b.ax, b.ay};
    jb["z"] = b.z;
    if (b.rotation != 0) jb["rotation"] = b.rotation;
    if (b.scaleX != 1) jb["scaleX"] = b.scaleX;
    if (b.scaleY != 1) jb["scaleY"] = b.scaleY;
    bones.push_back(jb);
  }
  arm["bones"] = bones;
  json moves = json::object();
  for (const auto& m : a.moves) {
    json jm;
    jm["duration"] = m.duration;
    jm["loop"] = m.loop;
    json tracks = json::object();
    for (const auto& [bone, keys] : m.tracks) {
      json jt = json::array();
      for (const auto& k : keys) {
        json jk;
        // Rounding hides floating point noise in computed keys: 3 * 0.4 / 4 comes out a hair above
        // 0.3 and is written as 0.3.
        jk["t"] = std::round(k.t * 10000) / 10000;
        for (const auto& [f, v] : k.v) jk[f] = std::round(v * 1000) / 1000;
        jt.push_back(jk);
      }
      tracks[bone] = jt;
    }
    jm["tracks"] = tracks;
    moves[m.name] = jm;
  }
  arm["movements"] = moves;
  json root;
  root["version"] = 1;
  root["armatures"][a.name] = arm;
  return root;
}

void validate(const ArmDef& a) {
  const ArmatureName& n = listed(a.name);
  if (n.folder != a.folder) throw std::logic_error(a.name + ": folder differs from the manifest");
  if (n.bones.size() != a.bones.size()) throw std::logic_error(a.name + ": bones differ from the manifest");
  std::set<std::string> names;
  for (size_t i = 0; i < a.bones.size(); ++i) {
    const auto& b = a.bones[i];
    if (b.name != n.bones[i].bone || b.part != n.bones[i].part)
      throw std::logic_error(a.name + ": bone " + b.name + " differs from the manifest");
    // names holds just the bones already passed, so a parent listed later fails here, as does one
    // that does not exist.
    if (!b.parent.empty() && !names.count(b.parent)) throw std::logic_error(a.name + ": parent after child " + b.name);
    if (!b.part.empty() && !a.parts.count(b.part)) throw std::logic_error(a.name + ": no art for part " + b.part);
    names.insert(b.name);
  }
  std::set<std::string> moves;
  for (const auto& m : a.moves) {
    moves.insert(m.name);
    for (const auto& [bone, keys] : m.tracks) {
      if (!names.count(bone)) throw std::logic_error(a.name + "/" + m.name + ": track of unknown bone " + bone);
      for (size_t k = 1; k < keys.size(); ++k)
        if (keys[k].t < keys[k - 1].t - 1e-6) throw std::logic_error(a.name + "/" + m.name + ": keys out of order");
    }
  }
  // Extra movements in the definition pass; only missing ones are rejected.
  for (const auto& want : n.movements)
    if (!moves.count(want)) throw std::logic_error(a.name + ": missing movement " + want);
}

struct Pose {
  double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, opacity = 255;
};

Pose sample(const std::vector<Key>& keys, double t) {
  // Each field carries forward from the last key that set it; linear between keys.
  Pose p{0, 0, 0, 1, 1, 255};
  auto field = [&](const std::string& f, double def) {
    std::vector<std::pair<double, double>> pts;
    for (const auto& k : keys)
      for (const auto& [name, v] : k.v)
        if (name == f) pts.push_back({k.t, v});
    if (pts.empty()) return def;
    // A field first set after time 0 starts from its default: a lone scaleY of 1.2 at 0.4 gives
    // 1.1 at 0.2.
    if (pts.front().first > 0) pts.insert(pts.begin(), {0.0, def});
    if (t <= pts.front().first) return pts.front().second;
    for (size_t i = 1; i < pts.size(); ++i) {
      if (t <= pts[i].first) {
        const double span = pts[i].first - pts[i - 1].first;
        // Two keys at the same time would divide by zero, so the later value is taken.
        return span <= 0 ? pts[i].second
                         : pts[i - 1].second + (pts[i].second - pts[i - 1].second) * (t - pts[i - 1].first) / span;
      }
    }
    return pts.back().second;
  };
  p.x = field("x", 0);
  p.y = field("y", 0);
  p.rotation = field("rotation", 0);
  p.scaleX = field("scaleX", 1);
  p.scaleY = field("scaleY", 1);
  p.opacity = field("opacity", 255);
  return p;
}

}  // namespace

void registerArmature(Registry& r, const ArmDef& a) {
  validate(a);
  const ArmatureName& n = listed(a.name);
  auto json = std::make_shared<std::string>(toJson(a).dump(1));
  // The callback shares ownership of the text, so it can run after this function has returned.
  r.add(a.folder + "ani/" + a.name + ".json", [json](const std::string& full) {
    std::ofstream f(full, std::ios::binary);
    f << *json << "\n";
    if (!f) throw std::runtime_error("cannot write " + full);
  });
  std::set<std::string> done;
  for (const auto& b : a.bones) {
    if (b.part.empty() || !done.insert(b.part).second) continue;
    const PartArt& p = a.parts.at(b.part);
    r.image(partPath(n, b.part), p.w, p.h, p.draw);
  }
}

void drawPose(cairo_t* cr, const ArmDef& a, double ox, double oy, double scale, const std::string& movement, double t) {
  const MoveDef* move = nullptr;
  for (const auto& m : a.moves)
    if (m.name == movement) move = &m;
  // A looping movement wraps, so t equal to the duration shows the first pose again; a one-shot
  // stays on its last pose.
  if (move && move->loop && move->duration > 0) t = std::fmod(t, move->duration);
  if (move && !move->loop) t = std::min(t, move->duration);

  // World matrices, parents first (the bone list keeps parents before children).
  std::map<std::string, cairo_matrix_t> world;
  std::map<std::string, double> alpha;
  cairo_matrix_t base, ctm;
  cairo_get_matrix(cr, &ctm);
  cairo_matrix_init_translate(&base, ox, oy);
  cairo_matrix_scale(&base, scale, -scale);
  // cairo applies the first operand first: armature space, then the caller's own transform.
  cairo_matrix_multiply(&base, &base, &ctm);
  for (const auto& b : a.bones) {
    Pose p;
    if (move) {
      auto it = move->tracks.find(b.name);
      if (it != move->tracks.end()) p = sample(it->second, t);
    }
    cairo_matrix_t local;
    cairo_matrix_init_translate(&local, b.x + p.x, b.y + p.y);
    // The axes are y up here, so the minus sign makes a positive angle turn clockwise on the
    // picture.
    cairo_matrix_rotate(&local, -(b.rotation + p.rotation) * M_PI / 180);
    cairo_matrix_scale(&local, b.scaleX * p.scaleX, b.scaleY * p.scaleY);
    cairo_matrix_t parent = b.parent.empty() ? base : world.at(b.parent);
    cairo_matrix_t m;
    cairo_matrix_multiply(&m, &local, &parent);
    world[b.name] = m;
    alpha[b.name] = (b.parent.empty() ? 1.0 : alpha.at(b.parent)) * p.opacity / 255.0;
  }
  std::vector<const BoneDef*> order;
  for (const auto& b : a.bones) order.push_back(&b);
  // Bones of equal z keep their list order.
  std::stable_sort(order.begin(), order.end(), [](const BoneDef* l, const BoneDef* r) { return l->z < r->z; });
  for (const BoneDef* b : order) {
    if (b->part.empty()) continue;
    const PartArt& part = a.parts.at(b->part);
    Canvas img(part.w, part.h);
    part.draw(img.cr(), part.w, part.h);
    cairo_save(cr);
    // world already contains the caller's matrix, so it replaces the current one instead of being
    // multiplied onto it.
    cairo_set_matrix(cr, &world.at(b->name));
    cairo_scale(cr, 1, -1);
    // The anchor counts up from the bottom but the image runs down from the top, hence 1 - ay: an
    // anchor of (0.5, 0.05) in a 124 by 160 part puts the image at (-62, -152).
    cairo_set_source_surface(cr, img.surface(), -b->ax * part.w, -(1 - b->ay) * part.h);
    cairo_paint_with_alpha(cr, alpha.at(b->name));
    cairo_restore(cr);
  }
}

}  // namespace resgen
