// Effect armatures: the right-answer shine and flight halo, the five map effects (sunshine, forest
// light, bubbles, sparkles, snow), the menu rainbow and the core's waiting spinner. Particles are
// bones whose tracks wrap around inside a looping movement.

#include <cmath>
#include <random>

#include "Armature.h"
#include "Registry.h"

namespace resgen {

namespace {

// Armature units for the particle effects: bones sit around the screen's centre, so x runs from
// -683 to 683 and y from -384 to 384. kH also sets how far a particle travels before it wraps.
const double kW = 1366, kH = 768;  // a wide screen; the effects are centred on the screen

// Paints a radial glow whose alpha falls from `a` at the centre to 0 at half the shorter side.
// Both stops carry the same colour, so only the opacity changes. A cairo gradient extends its last
// stop outwards, which leaves the corners clear. cairo_paint covers the whole surface, so the glow
// has to come before any shape that should sit on top of it.
void glowDisc(cairo_t* cr, int w, int h, double r, double g, double b, double a) {
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 1, w / 2.0, h / 2.0, std::min(w, h) / 2.0);
  cairo_pattern_add_color_stop_rgba(p, 0, r, g, b, a);
  cairo_pattern_add_color_stop_rgba(p, 1, r, g, b, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

// A particle falling (dir -1) or rising (dir +1) through the box at a steady speed, wrapping once
// per loop: it starts at its rest position, leaves the box after the share `frac` of the loop,
// comes back in at the far edge and reaches its rest position again as the loop ends.
std::vector<Key> wrapTrack(double duration, double frac, double travel, double dir, double sway) {
  // Worked example: duration 8, frac 0.25, travel 848, dir -1. y goes from 0 to -212 by time 2,
  // jumps to 636 and comes down to 0 at 8. Both legs run at travel / duration, here 106 units per
  // unit of time, so the speed is the same before and after the jump.
  std::vector<Key> k;
  const double t0 = frac * duration;
  const double before = travel * frac;
  k.push_back({0, {{"y", 0}, {"x", 0}}});
  // The guard keeps the key at t0 - 0.001 later than the one at 0. particles() passes shares from
  // about 0.05 to 0.95, so its tracks take this branch.
  if (t0 > 0.001) {
    // The sway keys set x alone; a y value here would have to lie exactly on the straight run
    // between its neighbours, or the speed would change.
    k.push_back({t0 * 0.5, {{"x", sway}}});
    // Two keys 0.001 apart squeeze the jump from one edge to the other into an instant; with a
    // wider gap the particle would be seen sweeping back across the screen.
    k.push_back({t0 - 0.001, {{"y", dir * before}, {"x", 0}}});
    k.push_back({t0, {{"y", dir * (before - travel)}}});
  }
  k.push_back({(t0 + duration) / 2, {{"x", -sway}}});
  // Same values as the key at 0, so the loop's end meets its start without a jump.
  k.push_back({duration, {{"y", 0}, {"x", 0}}});
  return k;
}

// Builds an armature of n particles that share one part, each with its own bone and a track of the
// same name in the single movement. dir is 1 for rising and -1 for falling, since bone y grows
// upwards, unlike the canvas. The seed fixes the layout: each particle draws x, y, scale and sway
// from rng in that order, so an extra draw or a new order moves the particles after it. The
// armature comes back unregistered, so the caller may still add to it, as the forest light does.
ArmDef particles(const std::string& name, const std::string& prefix, int n, const std::string& part, PartArt art, double dir,
                 double duration, int seed) {
  ArmDef a;
  a.name = name;
  a.w = kW;
  a.h = kH;
  a.parts[part] = art;
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(0, 1);
  MoveDef m{"Animation1", duration, true, {}};
  for (int i = 1; i <= n; ++i) {
    const std::string b = prefix + std::to_string(i);
    const double x = (u(rng) - 0.5) * kW, y = (u(rng) - 0.5) * kH;
    // Scale from 0.6 up to 1.3; even the largest particle art used here, 40 units, then reaches
    // just 26 from its centre, within the 40-unit margin used below.
    const double s = 0.6 + u(rng) * 0.7;
    a.bones.push_back({b, "", part, x, y, 0.5, 0.5, static_cast<double>(i), 0, s, s});
    // The path starts at the rest position; it wraps when it leaves the box.
    const double travel = kH + 80;
    // Distance from the rest position to the edge it leaves by, 40 units beyond the screen so that
    // the wrap happens out of sight; travel holds that margin twice. For y = 100 a falling
    // particle has 524 of 848 to go, a share of 0.62, and a rising one 324, a share of 0.38.
    const double edge = dir < 0 ? (y + kH / 2 + 40) : (kH / 2 + 40 - y);
    m.tracks[b] = wrapTrack(duration, std::clamp(edge / travel, 0.0, 1.0), travel, dir, 20 + u(rng) * 30);
  }
  a.moves = {m};
  return a;
}

}  // namespace

// Builds each effect by the same steps: parts give the art, bones place copies of a part around
// the armature's centre, and movements hold tracks keyed by bone name. A track's key must
// therefore match its bone's name, and its last time is the movement's duration.
void addEffects(Registry& r) {
  // Right-answer shine and the flight halo.
  {
    ArmDef a;
    a.name = "effectmap_answerrightshining";
    a.w = 220;
    a.h = 220;
    a.parts["glow"] = {220, 220, [](cairo_t* cr, int w, int h) { glowDisc(cr, w, h, 1, 0.95, 0.55, 0.8); }};
    a.parts["ring"] = {200, 200, [](cairo_t* cr, int w, int h) {
                         // Radius 90 with a 10-unit line reaches 95, inside the 100 available, so
                         // the stroke is not cut at the edge.
                         circle(cr, w / 2.0, h / 2.0, w / 2.0 - 10);
                         setColor(cr, hex(0xffe066), 0.9);
                         cairo_set_line_width(cr, 10);
                         cairo_stroke(cr);
                       }};
    a.parts["star"] = {44, 44, [](cairo_t* cr, int w, int h) {
                         star(cr, w / 2.0, h / 2.0, w / 2.0 - 3, w / 5.0);
                         paint(cr, hex(0xffd23f), 3);
                       }};
    a.bones = {{"glow", "", "glow", 0, 0, 0.5, 0.5, 0}, {"ring", "", "ring", 0, 0, 0.5, 0.5, 1}};
    // Two movements over the same bones: the first is a burst in which everything spreads outwards
    // and fades to 0 by 0.6; the second keeps the stars circling while the glow pulses and is back
    // at its starting values at 0.8.
    MoveDef shine{"answerrightshining", 0.6, false, {}};
    MoveDef super{"answerrightsupershining", 0.8, true, {}};
    shine.tracks["glow"] = {{0, {{"scaleX", 0.3}, {"scaleY", 0.3}, {"opacity", 255}}}, {0.6, {{"scaleX", 1.3}, {"scaleY", 1.3}, {"opacity", 0}}}};
    shine.tracks["ring"] = {{0, {{"scaleX", 0.2}, {"scaleY", 0.2}, {"opacity", 255}}}, {0.6, {{"scaleX", 1.2}, {"scaleY", 1.2}, {"opacity", 0}}}};
    super.tracks["glow"] = {{0, {{"scaleX", 1}, {"scaleY", 1}, {"opacity", 200}}}, {0.4, {{"scaleX", 1.2}, {"scaleY", 1.2}, {"opacity", 255}}},
                            {0.8, {{"scaleX", 1}, {"scaleY", 1}, {"opacity", 200}}}};
    super.tracks["ring"] = {{0, {{"rotation", 0}, {"opacity", 160}}}, {0.8, {{"rotation", 90}, {"opacity", 160}}}};
    for (int i = 1; i <= 6; ++i) {
      const std::string b = "star" + std::to_string(i);
      const double ang = i * M_PI / 3;
      a.bones.push_back({b, "", "star", 0, 0, 0.5, 0.5, 2});
      shine.tracks[b] = {{0, {{"x", 0}, {"y", 0}, {"opacity", 255}, {"rotation", 0}}},
                         {0.6, {{"x", cos(ang) * 110}, {"y", sin(ang) * 110}, {"opacity", 0}, {"rotation", 180}}}};
      // The star swings through one radian, out to 90 and back to 80. The next star starts 1.047
      // radians on, so when the loop restarts each place is taken over by a star less than 4 units
      // away.
      super.tracks[b] = {{0, {{"x", cos(ang) * 80}, {"y", sin(ang) * 80}, {"rotation", 0}}},
                         {0.4, {{"x", cos(ang + 0.5) * 90}, {"y", sin(ang + 0.5) * 90}, {"rotation", 90}}},
                         {0.8, {{"x", cos(ang + 1.0) * 80}, {"y", sin(ang + 1.0) * 80}, {"rotation", 180}}}};
    }
    a.moves = {shine, super};
    registerArmature(r, a);
  }
  // Map 1: sunshine in the top-right corner.
  {
    ArmDef a;
    a.name = "map4effect_shining";
    a.w = 360;
    a.h = 360;
    a.parts["rays"] = {360, 360, [](cairo_t* cr, int w, int h) {
                         for (int i = 0; i < 12; ++i) {
                           // Twelve wedges start 30 degrees apart and are about 13 degrees wide,
                           // which leaves gaps of some 17 degrees.
                           const double a0 = i * M_PI / 6, a1 = a0 + M_PI / 14;
                           cairo_new_path(cr);
                           cairo_move_to(cr, w / 2.0, h / 2.0);
                           cairo_line_to(cr, w / 2.0 + cos(a0) * w / 2, h / 2.0 + sin(a0) * h / 2);
                           cairo_line_to(cr, w / 2.0 + cos(a1) * w / 2, h / 2.0 + sin(a1) * h / 2);
                           cairo_close_path(cr);
                           setColor(cr, hex(0xfff3a0), 0.35);
                           cairo_fill(cr);
                         }
                       }};
    a.parts["sun"] = {150, 150, [](cairo_t* cr, int w, int h) {
                        glowDisc(cr, w, h, 1, 0.95, 0.6, 0.6);
                        circle(cr, w / 2.0, h / 2.0, w * 0.3);
                        paint(cr, hex(0xffd23f), 5);
                        face(cr, w / 2.0, h / 2.0 + 2, 1.0);
                        blush(cr, w / 2.0, h / 2.0 + 2, 0.9);
                      }};
    a.parts["glint"] = {40, 40, [](cairo_t* cr, int w, int h) {
                          // Four points with an inner radius of 4 against an outer 18 give a thin,
                          // cross-shaped twinkle.
                          star(cr, w / 2.0, h / 2.0, w / 2.0 - 2, 4, 4);
                          fillFlat(cr, hex(0xffffff), 0.9);
                        }};
    a.bones = {{"rays", "", "rays", 60, 60, 0.5, 0.5, 0}, {"sun", "", "sun", 60, 60, 0.5, 0.5, 1},
               {"glint1", "", "glint", -60, 40, 0.5, 0.5, 2}, {"glint2", "", "glint", 20, -70, 0.5, 0.5, 2},
               {"glint3", "", "glint", -100, -40, 0.5, 0.5, 2}};
    MoveDef m{"Animation1", 4.0, true, {}};
    // 30 degrees is exactly the spacing of the twelve rays, so the picture at 4.0 equals the one
    // at 0 and the loop shows no jump. With another number of rays the turn must be a multiple of
    // 360 divided by that number.
    m.tracks["rays"] = {{0, {{"rotation", 0}}}, {4.0, {{"rotation", 30}}}};
    m.tracks["sun"] = {{0, {{"scaleX", 1}, {"scaleY", 1}}}, {2.0, {{"scaleX", 1.06}, {"scaleY", 1.06}}}, {4.0, {{"scaleX", 1}, {"scaleY", 1}}}};
    for (int i = 1; i <= 3; ++i) {
      // The glints take turns: they are lit from 0.3 to 1.4, 1.5 to 2.6 and 2.7 to 3.8. The last
      // fits just inside the movement's 4.0, so a fourth at this spacing would run past the end.
      const double o = (i - 1) * 1.2;
      m.tracks["glint" + std::to_string(i)] = {{0, {{"opacity", 0}, {"scaleX", 0.4}, {"scaleY", 0.4}}},
                                               {o + 0.3, {{"opacity", 0}, {"scaleX", 0.4}, {"scaleY", 0.4}}},
                                               {o + 0.8, {{"opacity", 255}, {"scaleX", 1.1}, {"scaleY", 1.1}}},
                                               {o + 1.4, {{"opacity", 0}, {"scaleX", 0.4}, {"scaleY", 0.4}}},
                                               {4.0, {{"opacity", 0}}}};
    }
    a.moves = {m};
    registerArmature(r, a);
  }
  // Map 2: light rays and fireflies in the forest.
  {
    ArmDef a = particles("map6effect_light", "mote", 12, "mote",
                         {30, 30, [](cairo_t* cr, int w, int h) { glowDisc(cr, w, h, 0.9, 1, 0.5, 0.95); }}, 1, 9.0, 6);
    a.parts["ray"] = {220, 768, [](cairo_t* cr, int w, int h) {
                        // A beam 66 wide at the top and 220 at the bottom, as tall as the screen;
                        // it fades to nothing on the way down, so it has no hard lower edge.
                        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
                        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.8, 0.35);
                        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.8, 0);
                        cairo_new_path(cr);
                        cairo_move_to(cr, w * 0.3, 0);
                        cairo_line_to(cr, w * 0.6, 0);
                        cairo_line_to(cr, w, h);
                        cairo_line_to(cr, 0, h);
                        cairo_close_path(cr);
                        cairo_set_source(cr, p);
                        cairo_fill(cr);
                        cairo_pattern_destroy(p);
                      }};
    std::vector<BoneDef> rays = {{"ray1", "", "ray", -380, 0, 0.5, 0.5, 0, 12}, {"ray2", "", "ray", 40, 0, 0.5, 0.5, 0, 8},
                                 {"ray3", "", "ray", 420, 0, 0.5, 0.5, 0, 14}};
    a.bones.insert(a.bones.begin(), rays.begin(), rays.end());
    for (int i = 1; i <= 3; ++i) {
      const double o = i * 0.9;
      // Adds to the one movement particles() made, so the times must fit its 9.0. The offset
      // staggers the peaks to 2.4, 3.3 and 4.2 and the dimmest points to 4.9, 5.8 and 6.7; both
      // ends hold 120 so the loop closes.
      a.moves[0].tracks["ray" + std::to_string(i)] = {{0, {{"opacity", 120}}}, {o + 1.5, {{"opacity", 255}}}, {o + 4, {{"opacity", 90}}}, {9.0, {{"opacity", 120}}}};
    }
    registerArmature(r, a);
  }
  // Map 3: bubbles rising under the sea.
  registerArmature(r, particles("map5effect_popo", "bubble", 14, "bubble",
                                {40, 40, [](cairo_t* cr, int w, int h) {
                                   circle(cr, w / 2.0, h / 2.0, w / 2.0 - 3);
                                   setColor(cr, hex(0xffffff), 0.25);
                                   // Keeps the path for the rim's stroke below; cairo_fill would
                                   // clear it.
                                   cairo_fill_preserve(cr);
                                   setColor(cr, hex(0xffffff), 0.85);
                                   cairo_set_line_width(cr, 2.5);
                                   cairo_stroke(cr);
                                   circle(cr, w * 0.36, h * 0.34, w * 0.1);
                                   fillFlat(cr, hex(0xffffff), 0.9);
                                 }},
                                1, 7.0, 5));
  // Map 4: twinkling sparkles drifting in the magic forest.
  registerArmature(r, particles("map3effect_dot2", "dot", 16, "dot",
                                {34, 34, [](cairo_t* cr, int w, int h) {
                                   glowDisc(cr, w, h, 1, 0.8, 1, 0.7);
                                   star(cr, w / 2.0, h / 2.0, w * 0.4, w * 0.1, 4);
                                   fillFlat(cr, hex(0xffffff));
                                 }},
                                1, 12.0, 3));
  // Map 6: falling snow.
  registerArmature(r, particles("map2effect_snow", "flake", 24, "flake",
                                {28, 28, [](cairo_t* cr, int w, int h) {
                                   glowDisc(cr, w, h, 1, 1, 1, 0.6);
                                   circle(cr, w / 2.0, h / 2.0, w * 0.26);
                                   fillFlat(cr, hex(0xffffff));
                                 }},
                                -1, 8.0, 2));
  // The menu's rainbow.
  {
    ArmDef a;
    a.name = "quil_effect_uirinbow";
    a.w = 600;
    a.h = 220;
    a.parts["arc"] = {600, 220, [](cairo_t* cr, int w, int h) {
                        const uint32_t bands[] = {0xff6b6b, 0xffa94d, 0xffe066, 0x8ce99a, 0x74c0fc, 0xb197fc};
                        for (int i = 0; i < 6; ++i) {
                          // cairo_arc draws a straight line from an existing current point to the
                          // arc's start, so the path must be empty here.
                          cairo_new_path(cr);
                          cairo_arc(cr, w / 2.0, h + 20, w * 0.46 - i * 16, M_PI, 2 * M_PI);
                          setColor(cr, hex(bands[i]), 0.85);
                          // Equal to the 16-unit step between the radii, so neighbouring bands
                          // meet edge to edge.
                          cairo_set_line_width(cr, 16);
                          cairo_stroke(cr);
                        }
                      }};
    a.parts["spark"] = {36, 36, [](cairo_t* cr, int w, int h) {
                          star(cr, w / 2.0, h / 2.0, w / 2.0 - 2, 4, 4);
                          fillFlat(cr, hex(0xffffff));
                        }};
    a.bones = {{"arc", "", "arc", 0, 0, 0.5, 0.5, 0}, {"spark1", "", "spark", -200, 20, 0.5, 0.5, 1},
               {"spark2", "", "spark", 0, 90, 0.5, 0.5, 1}, {"spark3", "", "spark", 200, 20, 0.5, 0.5, 1}};
    MoveDef m{"Animation1", 2.4, true, {}};
    m.tracks["arc"] = {{0, {{"opacity", 220}}}, {1.2, {{"opacity", 255}}}, {2.4, {{"opacity", 220}}}};
    for (int i = 1; i <= 3; ++i) {
      // The sparks follow one another, peaking at 0.4, 1.2 and 2.0, and three turns of 0.8 fill
      // the 2.4 loop. Each is invisible when its rotation goes back from 90 to 0.
      const double o = (i - 1) * 0.8;
      m.tracks["spark" + std::to_string(i)] = {{0, {{"opacity", 0}, {"rotation", 0}}}, {o, {{"opacity", 0}}},
                                               {o + 0.4, {{"opacity", 255}, {"rotation", 45}}}, {o + 0.8, {{"opacity", 0}, {"rotation", 90}}},
                                               {2.4, {{"opacity", 0}, {"rotation", 90}}}};
    }
    a.moves = {m};
    registerArmature(r, a);
  }
  // The core's waiting spinner: eight dots chasing round.
  {
    ArmDef a;
    a.name = "changewaitting";
    // The other armatures here keep the default folder.
    a.folder = "coreres/";
    a.w = 160;
    a.h = 160;
    a.parts["dot"] = {30, 30, [](cairo_t* cr, int w, int h) {
                        circle(cr, w / 2.0, h / 2.0, w / 2.0 - 3);
                        paint(cr, hex(0xffc52e), 3);
                      }};
    MoveDef m{"Animation1", 0.8, true, {}};
    for (int i = 1; i <= 8; ++i) {
      const double ang = i * M_PI / 4;
      const std::string b = "dot" + std::to_string(i);
      a.bones.push_back({b, "", "dot", cos(ang) * 56, sin(ang) * 56, 0.5, 0.5, static_cast<double>(i)});
      // Dot 8 starts to grow at 0, dot 7 at 0.1 and so on down to dot 1 at 0.7, so the swelling
      // runs towards smaller angles: clockwise, as bone y grows upwards.
      const double t = (8 - i) * 0.1;
      // Each dot swells within 0.1 and shrinks over the rest of the loop, which leaves a tail of
      // ever smaller dots behind the leading one. std::min keeps dot 1's peak from passing the end
      // at 0.8.
      m.tracks[b] = {{0, {{"scaleX", 0.6}, {"scaleY", 0.6}}}, {t, {{"scaleX", 0.6}, {"scaleY", 0.6}}},
                     {std::min(0.8, t + 0.1), {{"scaleX", 1.2}, {"scaleY", 1.2}}}, {0.8, {{"scaleX", 0.6}, {"scaleY", 0.6}}}};
    }
    a.moves = {m};
    registerArmature(r, a);
  }
}

}  // namespace resgen
