// The title scene, the main menu and the level-select map: backdrops, logo, enter button, rainbow,
// role names, stage and pedestals, the wide map in strips, its boats and fish, level pedestals and
// badges, and the animated scenery armatures that stand on the map.

#include <cmath>

#include "Armature.h"
#include "ContactSheet.h"
#include "Manifest.h"
#include "Registry.h"

namespace resgen {

namespace {

// Paints the title, main menu and level-select pictures with cairo and describes the moving map
// scenery and the map avatar. addScenes does no drawing itself: it hands the registry closures
// that paint when their jobs are run, so each closure keeps copies of the loop values it needs.
// The helpers draw only into the context they are given and share nothing but constants, which
// lets jobs run on several threads. The map strips and drawLevelMap go through the same bigMap
// routine, so they show the same picture. Scenery pieces take their size, art and moves from their
// name, and those are combined into an armature and registered.
const Rgb kWhite = hex(0xffffff);

// Layers the title backdrop from back to front: sky, sun, three hills, flowers. Positions come
// from w and h, but the sun, petals and curve offsets are fixed sizes, so another canvas size
// changes the proportions.
void meadow(cairo_t* cr, int w, int h) {
  verticalGradient(cr, 0, 0, w, h * 0.7, hex(0x62c2ff), hex(0xd9f3ff));
  // The larger pale disc is the glow and must go down before the smaller sun, which would
  // otherwise be tinted by it.
  circle(cr, w * 0.84, h * 0.16, 90);
  fillFlat(cr, hex(0xfff3a0), 0.4);
  circle(cr, w * 0.84, h * 0.16, 60);
  paint(cr, hex(0xffd23f), 5);
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, -10, h);
    // Each hill starts lower than the one before, at 0.55, 0.65 and 0.75 of the height, so the
    // later, nearer hill covers the foot of the earlier one. The outline runs from -10 to w + 10,
    // which keeps its upright sides out of the picture.
    const double y = h * (0.55 + i * 0.1);
    cairo_line_to(cr, -10, y);
    cairo_curve_to(cr, w * 0.3, y - 80 + i * 30, w * 0.6, y + 60, w + 10, y - 40 + i * 20);
    cairo_line_to(cr, w + 10, h);
    cairo_close_path(cr);
    const Rgb greens[] = {hex(0x9be36a), hex(0x7fd650), hex(0x62c445)};
    paint(cr, greens[i], 0, 0.1);
  }
  for (int i = 0; i < 40; ++i) {
    // Multiplying and taking the remainder scatters the flowers without a random source, so every
    // run gives the same picture. At 1024 x 768 the y part is 576 plus 0 to 183, which keeps the
    // flower centres on the grass.
    const double x = (i * 131) % w, y = h * 0.75 + (i * 71) % (int)(h * 0.24);
    const Rgb c = i % 3 == 0 ? hex(0xff6b9a) : (i % 3 == 1 ? hex(0xffd23f) : kWhite);
    for (int k = 0; k < 5; ++k) {
      const double a = k * 2 * M_PI / 5;
      // All five petals are added before the single fill below; the yellow centre follows as a
      // separate shape because it has its own colour.
      circle(cr, x + cos(a) * 5, y + sin(a) * 5, 4);
    }
    fillFlat(cr, c);
    circle(cr, x, y, 3);
    fillFlat(cr, hex(0xffb830));
  }
}

// Draws six concentric half circles from the outside in. Cairo's y axis points down, so the angles
// from pi to 2 pi give the upper half, and the centre lies 40 below the bottom edge so that the
// ends of the bows are cut off by the picture.
void rainbow(cairo_t* cr, int w, int h) {
  const uint32_t bands[] = {0xff6b6b, 0xffa94d, 0xffe066, 0x8ce99a, 0x74c0fc, 0xb197fc};
  for (int i = 0; i < 6; ++i) {
    cairo_new_path(cr);
    // The radius shrinks by 26 for each band, the same as the line width below, so neighbouring
    // bands meet without a gap or an overlap. Change both numbers together.
    cairo_arc(cr, w / 2.0, h + 40, w * 0.46 - i * 26, M_PI, 2 * M_PI);
    setColor(cr, hex(bands[i]), 0.85);
    cairo_set_line_width(cr, 26);
    cairo_stroke(cr);
  }
}

// Draws sixteen wedges around the centre that fade out towards the edge.
void sparkleRays(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0, cy = h / 2.0;
  for (int i = 0; i < 16; ++i) {
    // The step between rays is 22.5 degrees but a wedge is only 11.25 wide, so gaps as wide as the
    // rays remain between them.
    const double a0 = i * 2 * M_PI / 16, a1 = a0 + M_PI / 16;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + cos(a0) * w / 2, cy + sin(a0) * h / 2);
    cairo_line_to(cr, cx + cos(a1) * w / 2, cy + sin(a1) * h / 2);
    cairo_close_path(cr);
    // The gradient reaches zero alpha at radius w / 2, where the wedges end, so their straight
    // outer edges cannot be seen.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 10, cx, cy, w / 2.0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.5, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.5, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so dropping ours here does not
    // disturb it; without this call every ray would leak a pattern.
    cairo_pattern_destroy(p);
  }
}

// ---- the level-select map, one picture 7700 wide cut into strips of 100 ----

const int kMapWidth = 7700;
// One ground colour per zone from left to right, indexed by the zone number 0 to 6 in bigMap,
// which also derives some scenery shades from it. A change in the number of zones must be matched
// there.
const uint32_t kZoneColours[] = {0x7fd8f0, 0x6fcf5a, 0x3fa8d8, 0xc98ce8, 0x9be36a, 0xe8f4ff, 0xffc98a};

// Suggested centres of the 35 level pedestals: a winding path over the seven zones.
double pathY(double x) { return 330 + 150 * std::sin(x / 212.0 * 0.9); }

// Paints the whole 7700 x 768 map in one go, in the order ground, scenery, sand, path, so that
// each layer covers the last. It must give the same result on every call, because each strip is
// cut from a separate call and any variation would show as a seam.
void bigMap(cairo_t* cr) {
  // The seven zones share 7600 units, about 1085.7 each. The last 100 units of the picture lie
  // beyond the seventh zone and keep its colour, since a cairo gradient extends its end colours.
  const double zone = 7600.0 / 7;
  // Zone grounds with soft blends between them.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, kMapWidth, 0);
  for (int z = 0; z < 7; ++z) {
    const Rgb c = hex(kZoneColours[z]);
    // Two stops of the same colour hold a zone flat, and the 60 units left free on either side of
    // a border form the blend. Between the first two zones, for example, the colour changes from
    // about x = 1026 to x = 1146. Stops are fractions of the full width, hence the division.
    cairo_pattern_add_color_stop_rgb(p, (z * zone + 60) / kMapWidth, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, ((z + 1) * zone - 60) / kMapWidth, c.r, c.g, c.b);
  }
  cairo_rectangle(cr, 0, 0, kMapWidth, 768);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Zone scenery drawn into the ground picture (the animated pieces stand on top of it).
  for (int z = 0; z < 7; ++z) {
    const double x0 = z * zone;
    const Rgb base = hex(kZoneColours[z]);
    for (int i = 0; i < 40; ++i) {
      // Fixed multipliers spread the 40 candidates over the zone in a repeatable way. The x offset
      // stays at least 50 from both zone borders, and y runs from 30 to 737, so the centres keep
      // clear of the top and bottom edges.
      const double x = x0 + 50 + (i * 173) % (int)(zone - 100), y = 30 + (i * 131) % 708;
      // pathY counts upwards from the bottom while cairo counts downwards, hence 768 - y. Where
      // pathY is 330 the path is drawn at y = 438, and pieces with y between 368 and 508 are
      // dropped. A zone therefore shows fewer than 40 pieces wherever candidates fall in that
      // band.
      if (std::fabs(768 - y - pathY(x)) < 70) continue;  // keep the path clear
      switch (z) {
        case 0:
        case 2:  // waves and bubbles on the water
          cairo_new_path(cr);
          cairo_move_to(cr, x - 24, y);
          cairo_curve_to(cr, x - 12, y - 10, x + 12, y - 10, x + 24, y);
          setColor(cr, kWhite, 0.7);
          cairo_set_line_width(cr, 5);
          cairo_stroke(cr);
          // Both water zones share the wave above; only the third zone adds a bubble, on every
          // third wave.
          if (z == 2 && i % 3 == 0) {
            circle(cr, x + 30, y - 30, 8);
            setColor(cr, kWhite, 0.6);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
          }
          break;
        case 1:  // round forest trees
          // Odd pieces are trees, with the crown drawn after the trunk to cover its top; even ones
          // are flat patches in a darker shade of the zone's ground.
          if (i % 2) {
            roundRect(cr, x - 5, y, 10, 26, 4);
            fillFlat(cr, hex(0x6b4128));
            circle(cr, x, y - 6, 22);
            paint(cr, hex(0x3aa84f), 3);
          } else {
            ellipse(cr, x, y, 20, 8);
            fillFlat(cr, darker(base, 0.15), 0.7);
          }
          break;
        case 3:  // magic sparkles and mushrooms
          if (i % 2) {
            star(cr, x, y, 12, 5, 4);
            fillFlat(cr, kWhite, 0.8);
          } else {
            roundRect(cr, x - 4, y - 4, 8, 16, 3);
            fillFlat(cr, hex(0xfff0f6));
            ellipse(cr, x, y - 6, 16, 10);
            paint(cr, hex(0xff7ad9), 3);
          }
          break;
        case 4:  // farm fields and flowers
          if (i % 3 == 0) {
            roundRect(cr, x - 50, y - 24, 100, 48, 12);
            fillFlat(cr, hex(0xc9e86a), 0.9);
            for (int k = 0; k < 4; ++k) {
              // The four furrows run from y - 18 to y + 22, inside the field's y - 24 to y + 24.
              cairo_rectangle(cr, x - 44, y - 18 + k * 12, 88, 4);
              fillFlat(cr, hex(0x8ecf4a));
            }
          } else {
            circle(cr, x, y, 6);
            fillFlat(cr, i % 2 ? hex(0xff6b9a) : hex(0xffd23f));
          }
          break;
        case 5:  // snowy pines and flakes
          if (i % 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - 34);
            cairo_line_to(cr, x + 22, y + 10);
            cairo_line_to(cr, x - 22, y + 10);
            cairo_close_path(cr);
            paint(cr, hex(0x3a9a6a), 3);
            // The snow cap is a second, smaller triangle laid over the finished tree; its tip sits
            // 2 below the tree's own, so a little green stays visible above it.
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - 32);
            cairo_line_to(cr, x + 9, y - 14);
            cairo_line_to(cr, x - 9, y - 14);
            cairo_close_path(cr);
            fillFlat(cr, kWhite);
          } else {
            star(cr, x, y, 9, 3, 6);
            fillFlat(cr, hex(0xa8cfee));
          }
          break;
        default:  // little city blocks
          if (i % 2) {
            roundRect(cr, x - 22, y - 40, 44, 60, 6);
            // Only odd i reach this line, so i % 4 is 1 or 3 and the two house colours alternate.
            paint(cr, i % 4 == 1 ? hex(0x7fa8e8) : hex(0xe88a8a), 3);
            // The two passes add four windows, two rows of two, and the one fill after the loop
            // colours them all.
            for (int k = 0; k < 2; ++k) {
              roundRect(cr, x - 14, y - 32 + k * 22, 10, 12, 2);
              roundRect(cr, x + 4, y - 32 + k * 22, 10, 12, 2);
            }
            fillFlat(cr, hex(0xfff0a0));
          } else {
            circle(cr, x, y, 14);
            paint(cr, hex(0x5fc44a), 3);
          }
          break;
      }
    }
  }
  // The sea's sandy shore in the first zone.
  cairo_new_path(cr);
  // The sand comes after the scenery and hides any waves that fell in this corner. It runs out at
  // 0.92 of the first zone, about x = 999, before the blend into the second zone begins.
  cairo_move_to(cr, 0, 768);
  cairo_line_to(cr, 0, 560);
  cairo_curve_to(cr, 300, 520, 700, 600, zone * 0.92, 768);
  cairo_close_path(cr);
  fillFlat(cr, hex(0xffe9a8));
  // The path through the levels.
  cairo_new_path(cr);
  // The curve is approximated by straight pieces 20 units long, short enough to look smooth. 7700
  // is a multiple of 20, so the last point falls exactly on the right edge.
  for (int x = 0; x <= kMapWidth; x += 20) {
    if (x == 0) cairo_move_to(cr, x, 768 - pathY(x));
    else cairo_line_to(cr, x, 768 - pathY(x));
  }
  // One path is stroked three times, wide to narrow. The preserve calls keep it alive between
  // strokes; a plain stroke would clear it and the later layers would vanish. Widths of 46 and 34
  // leave a rim of 6 on each side.
  setColor(cr, hex(0xf6e2b8));
  cairo_set_line_width(cr, 46);
  cairo_stroke_preserve(cr);
  setColor(cr, hex(0xfff4dc));
  cairo_set_line_width(cr, 34);
  cairo_stroke_preserve(cr);
  const double dashes[] = {18, 22};
  cairo_set_dash(cr, dashes, 2, 0);
  setColor(cr, hex(0xffc98a));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // The dash pattern is part of the context's state, so it is switched off here; otherwise later
  // strokes in the same context would come out dashed.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// ---- scenery armatures of the map ----

void bigmapArt(cairo_t* cr, int w, int h, const std::string& e) {
  // Tests for a prefix, so numbered variants of a piece share one drawing. A few branches also
  // compare the full name to vary a colour or a detail. No prefix here begins another, so the
  // order of the branches does not matter, but a new short prefix could capture names meant for a
  // later branch.
  auto starts = [&](const char* s) { return e.rfind(s, 0) == 0; };
  if (starts("beike")) {
    for (int i = 0; i < 2; ++i) {
      cairo_save(cr);
      cairo_translate(cr, w * (0.32 + i * 0.36), h * 0.6);
      cairo_new_path(cr);
      // Starting at the lower point makes cairo join it to the beginning of the arc, and closing
      // the path joins the other end, which gives a fan shape.
      cairo_move_to(cr, 0, 18);
      cairo_arc(cr, 0, 4, 22, M_PI * 1.1, M_PI * 1.9);
      cairo_close_path(cr);
      paint(cr, i ? hex(0xffb3c6) : hex(0xffd6a0), 3.5);
      for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, 0, 16);
        cairo_line_to(cr, k * 12, -10);
      }
      setColor(cr, hex(0xd98b8b));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
  } else if (starts("caolvcong") || starts("lvcao")) {
    const Rgb c = starts("lvcao") ? hex(0x6fcf4a) : hex(0x4fbf4a);
    for (int i = 0; i < 6; ++i) {
      cairo_new_path(cr);
      const double x = w * (0.15 + i * 0.14);
      cairo_move_to(cr, x - 8, h - 4);
      // The tips lean left and right in turn and their heights repeat in threes, at 0.15, 0.27 and
      // 0.39 of the height, so the tuft looks uneven without random numbers.
      cairo_line_to(cr, x + (i % 2 ? 10 : -10), h * (0.15 + (i % 3) * 0.12));
      cairo_line_to(cr, x + 8, h - 4);
      cairo_close_path(cr);
      paint(cr, i % 2 ? c : darker(c, 0.15), 3);
    }
  } else if (starts("zicaocong") || starts("dazicaocong")) {
    cairo_new_path(cr);
    circle(cr, w * 0.3, h * 0.6, h * 0.3);
    circle(cr, w * 0.55, h * 0.45, h * 0.38);
    circle(cr, w * 0.75, h * 0.62, h * 0.28);
    // With the winding rule the overlaps of the circles are filled as one clump; the even-odd rule
    // would leave holes where two of them cross.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    paint(cr, hex(0xb46bff), 4);
    for (int k = 0; k < 4; ++k) {
      star(cr, w * (0.25 + k * 0.17), h * (0.4 + (k % 2) * 0.2), 6, 3);
      fillFlat(cr, kWhite, 0.8);
    }
  } else if (starts("daguanzi")) {
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 2, w / 2.0, h / 2.0, w / 2.0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.85, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 0.9, 0.4, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.3, 0);
    cairo_set_source(cr, p);
    // This fills the whole canvas, not a shape. The glow has no visible border because the
    // gradient has reached zero alpha at radius w / 2 and stays there into the corners.
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    star(cr, w / 2.0, h / 2.0, w * 0.2, w * 0.09);
    fillFlat(cr, kWhite);
  } else if (starts("fangzi")) {
    const double a = e == "fangzimohu" ? 0.55 : 1.0;
    // The house is painted into a group and then laid down once with a single alpha. Giving each
    // part its own alpha would let the walls show through the roof and door. Only the exact name
    // fangzimohu is faded, to 0.55.
    cairo_push_group(cr);
    roundRect(cr, w * 0.18, h * 0.45, w * 0.64, h * 0.5, 10);
    paint(cr, hex(0xfff0d0), 4);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.08, h * 0.5);
    cairo_line_to(cr, w * 0.5, h * 0.1);
    cairo_line_to(cr, w * 0.92, h * 0.5);
    cairo_close_path(cr);
    paint(cr, hex(0xff6b6b), 4);
    roundRect(cr, w * 0.42, h * 0.65, w * 0.16, h * 0.3, 6);
    paint(cr, hex(0xc7844a), 3);
    roundRect(cr, w * 0.24, h * 0.55, w * 0.13, h * 0.13, 4);
    paint(cr, hex(0x8fd0ff), 3);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, a);
  } else if (starts("haixing")) {
    star(cr, w / 2.0, h / 2.0 + 4, w * 0.42, w * 0.2);
    paint(cr, hex(0xff8a5c), 4);
    face(cr, w / 2.0, h / 2.0 + 6, 0.6);
  } else if (starts("jingyu")) {
    cairo_save(cr);
    // The whale's points are written for a 320 x 170 box and scaled to the part. For the 260 x 140
    // size from bigmapSize the factors are about 0.81 and 0.82, so it is hardly distorted.
    cairo_scale(cr, w / 320.0, h / 170.0);
    // Reuse the whale of the sea map, drawn inline.
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 94);
    cairo_curve_to(cr, 32, 17, 230, 17, 250, 76);
    cairo_line_to(cr, 304, 37);
    cairo_line_to(cr, 294, 119);
    cairo_line_to(cr, 250, 102);
    cairo_curve_to(cr, 192, 161, 38, 161, 32, 94);
    cairo_close_path(cr);
    paint(cr, hex(0x3f7fe0), 5);
    face(cr, 83, 76, 0.9);
    cairo_restore(cr);
  } else if (starts("lvshuteng")) {
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2.0, h - 4);
    cairo_curve_to(cr, w * 0.1, h * 0.7, w * 0.9, h * 0.4, w / 2.0, 6);
    setColor(cr, hex(0x3f9d3a));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    for (int k = 0; k < 5; ++k) {
      ellipse(cr, w * (0.35 + (k % 2) * 0.3), h * (0.2 + k * 0.15), 14, 8);
      paint(cr, hex(0x6fcf4a), 3);
    }
  } else if (starts("muzhuang")) {
    for (int k = 0; k < 3; ++k) {
      // The first two logs lie side by side at 0.3 and 0.7 of the width; the third goes to 0.5 and
      // higher up, and being last it rests in front of them.
      const double x = w * (0.3 + (k == 2 ? 0.2 : k * 0.4)), y = k == 2 ? h * 0.35 : h * 0.7;
      roundRect(cr, x - w * 0.22, y - h * 0.16, w * 0.44, h * 0.32, h * 0.16);
      paint(cr, hex(0xc7844a), 4);
      circle(cr, x + w * 0.18, y, h * 0.13);
      paint(cr, hex(0xf5d3a0), 3);
    }
  } else if (starts("paizi")) {
    // The post is drawn before the board, which covers its upper end.
    roundRect(cr, w / 2.0 - 7, h * 0.4, 14, h * 0.6 - 2, 5);
    paint(cr, hex(0x9a6a3c), 3.5);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.1, h * 0.12);
    cairo_line_to(cr, w * 0.78, h * 0.12);
    cairo_line_to(cr, w * 0.94, h * 0.3);
    cairo_line_to(cr, w * 0.78, h * 0.48);
    cairo_line_to(cr, w * 0.1, h * 0.48);
    cairo_close_path(cr);
    paint(cr, hex(0xf2b860), 4);
    star(cr, w * 0.45, h * 0.3, 16, 7);
    paint(cr, hex(0xff6b6b), 3);
  } else if (starts("san")) {
    roundRect(cr, w / 2.0 - 4, h * 0.3, 8, h * 0.7 - 2, 4);
    fillFlat(cr, hex(0x9a6a3c));
    cairo_new_path(cr);
    cairo_arc(cr, w / 2.0, h * 0.4, w * 0.45, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    paint(cr, hex(0xff6b6b), 4);
    for (int k = 0; k < 2; ++k) {
      cairo_new_path(cr);
      // The white panels start at the top of the canopy, its centre height minus its radius: for
      // 140 x 160 that is 64 - 63 = 1. A change to the canopy's radius must be repeated here.
      cairo_move_to(cr, w / 2.0, h * 0.4 - w * 0.45);
      cairo_line_to(cr, w / 2.0 + (k ? 1 : -1) * w * 0.22, h * 0.4);
      cairo_line_to(cr, w / 2.0 + (k ? 1 : -1) * w * 0.1, h * 0.4);
      cairo_close_path(cr);
      fillFlat(cr, kWhite);
    }
  } else if (starts("shitou")) {
    ellipse(cr, w / 2.0, h * 0.6, w * 0.42, h * 0.34);
    paint(cr, e == "shitou2" ? hex(0xc8d8e8) : hex(0xa8a0b8), 4);
    if (e == "shitou2") {
      ellipse(cr, w / 2.0, h * 0.36, w * 0.34, h * 0.12);
      fillFlat(cr, kWhite);
    }
  } else if (starts("tianshu") || starts("xiaoshu")) {
    const uint32_t candy[] = {0xff7ad9, 0x5fe0c8, 0xffc52e, 0x8ad8ff, 0xff9a2e, 0xb46bff};
    // The last character picks the colour: tianshu2 gives index 2, the yellow 0xffc52e, and a
    // digit of 6 or more wraps round. The exact name xiaoshu is the only one that gets plain
    // green. The name cannot be empty here because it has matched a prefix.
    const Rgb c = e == "xiaoshu" ? hex(0x5fc44a) : hex(candy[(e.back() - '0' + 6) % 6]);
    roundRect(cr, w / 2.0 - 8, h * 0.45, 16, h * 0.55 - 2, 6);
    paint(cr, hex(0x9a6a3c), 3.5);
    circle(cr, w / 2.0, h * 0.32, w * 0.4);
    paint(cr, c, 4);
    cairo_new_path(cr);
    // A spiral of one and a half turns whose radius grows from 3 to about 50, within the 60 radius
    // of a 150 wide tree's crown. The counter starts at exactly 0, so the equality test below
    // picks out the first point.
    for (double a = 0; a < 3 * M_PI; a += 0.2) {
      const double rr = 3 + a * 5;
      const double x = w / 2.0 + cos(a) * rr, y = h * 0.32 + sin(a) * rr;
      if (a == 0) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
    }
    setColor(cr, kWhite, 0.7);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  } else if (starts("tong")) {
    roundRect(cr, w * 0.2, h * 0.2, w * 0.6, h * 0.75, 14);
    paint(cr, hex(0xc7844a), 4);
    for (int k = 0; k < 2; ++k) {
      cairo_rectangle(cr, w * 0.2, h * (0.35 + k * 0.35), w * 0.6, 6);
      fillFlat(cr, hex(0x7a6a78));
    }
  } else if (starts("xuedui")) {
    cairo_new_path(cr);
    circle(cr, w * 0.35, h * 0.65, h * 0.3);
    circle(cr, w * 0.62, h * 0.55, h * 0.38);
    cairo_rectangle(cr, w * 0.1, h * 0.65, w * 0.8, h * 0.3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    paintWith(cr, kWhite, hex(0x9fc8e8), 4, 0.05);
  } else if (starts("xueren")) {
    // The body goes down first and the head overlaps it slightly: at 110 x 160 the body starts
    // near y = 77 and the head ends near 79. The scarf, drawn later from about 74 to 84, hides the
    // join.
    circle(cr, w / 2.0, h * 0.7, w * 0.32);
    paintWith(cr, kWhite, hex(0x9fc8e8), 4, 0.05);
    circle(cr, w / 2.0, h * 0.33, w * 0.24);
    paintWith(cr, kWhite, hex(0x9fc8e8), 4, 0.05);
    face(cr, w / 2.0, h * 0.32, 0.7);
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2.0, h * 0.34);
    cairo_line_to(cr, w / 2.0 + 20, h * 0.36);
    cairo_line_to(cr, w / 2.0, h * 0.38);
    fillFlat(cr, hex(0xff8a2b));
    roundRect(cr, w * 0.28, h * 0.46, w * 0.44, 10, 5);
    paint(cr, hex(0xff5a5f), 2.5);
    roundRect(cr, w * 0.32, h * 0.04, w * 0.36, h * 0.1, 4);
    paint(cr, hex(0x4a3c5c), 2.5);
  } else if (starts("yeshu")) {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.45, h - 4);
    cairo_curve_to(cr, w * 0.5, h * 0.6, w * 0.55, h * 0.4, w * 0.58, h * 0.25);
    setColor(cr, hex(0x9a6a3c));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
      // The six fronds run from -pi to 0 in steps of a fifth of pi, the upper half of a circle,
      // flattened by the small vertical factor into a spreading crown.
      const double a = -M_PI + i * M_PI / 5;
      ellipse(cr, w * 0.58 + cos(a) * w * 0.26, h * 0.25 + sin(a) * h * 0.06 + 8, w * 0.22, 10);
      paint(cr, hex(0x4fbf4a), 3);
    }
    circle(cr, w * 0.56, h * 0.3, 7);
    paint(cr, hex(0x8a5a3c), 2);
  } else {
    // A name without a branch above still gets a picture, a plain yellow disc, so a new ending
    // does not fail but is easy to spot.
    circle(cr, w / 2.0, h / 2.0, w * 0.4);
    paint(cr, hex(0xffd23f), 4);
  }
}

// Gives the canvas size for a piece, matched by the same kind of prefix test as bigmapArt. Names
// not listed keep 120 x 120. Art that uses fixed offsets, such as trunks and stars, is tuned to
// these sizes, so check the drawing after changing one.
void bigmapSize(const std::string& e, int& w, int& h) {
  auto starts = [&](const char* s) { return e.rfind(s, 0) == 0; };
  w = 120;
  h = 120;
  if (starts("fangzi")) w = 180, h = 170;
  if (starts("jingyu")) w = 260, h = 140;
  if (starts("tianshu") || starts("yeshu")) w = 150, h = 220;
  if (starts("xiaoshu") || starts("lvshuteng")) w = 110, h = 170;
  if (starts("paizi")) w = 120, h = 150;
  if (starts("xueren")) w = 110, h = 160;
  if (starts("san")) w = 140, h = 160;
  if (starts("daguanzi")) w = 140, h = 140;
  if (starts("beike") || starts("haixing")) w = 100, h = 70;
  if (starts("dazicaocong")) w = 180, h = 120;
}

// Builds the six moves shared by the map pieces, all acting on the single bone named by the
// caller. Every track ends at the move's duration in the pose it began with, so a move can be
// repeated or followed by another without a jump.
std::vector<MoveDef> bigmapMoves(const std::string& bone, bool glow) {
  MoveDef a1{"Animation1", 0.8, glow, {}};
  // A glowing piece pulses in size and opacity, while others squash and stretch with a small
  // wobble. In the squash, width and height change in opposite directions, which makes the piece
  // seem to keep its volume.
  if (glow)
    a1.tracks[bone] = {{0, {{"scaleX", 0.9}, {"scaleY", 0.9}, {"opacity", 180}}}, {0.4, {{"scaleX", 1.15}, {"scaleY", 1.15}, {"opacity", 255}}},
                       {0.8, {{"scaleX", 0.9}, {"scaleY", 0.9}, {"opacity", 180}}}};
  else
    a1.tracks[bone] = {{0, {{"scaleX", 1}, {"scaleY", 1}, {"rotation", 0}}}, {0.15, {{"scaleX", 1.15}, {"scaleY", 0.85}}},
                       {0.35, {{"scaleX", 0.9}, {"scaleY", 1.12}, {"rotation", -6}}}, {0.55, {{"scaleX", 1.04}, {"scaleY", 0.97}, {"rotation", 4}}},
                       {0.8, {{"scaleX", 1}, {"scaleY", 1}, {"rotation", 0}}}};
  MoveDef a2{"Animation2", 1.6, true, {}};
  a2.tracks[bone] = {{0, {{"rotation", -3}}}, {0.8, {{"rotation", 3}}}, {1.6, {{"rotation", -3}}}};
  MoveDef a3{"Animation3", 2.0, true, {}};
  a3.tracks[bone] = {{0, {{"rotation", -5}, {"y", 0}}}, {1.0, {{"rotation", 5}, {"y", 3}}}, {2.0, {{"rotation", -5}, {"y", 0}}}};
  std::vector<MoveDef> v = {a1, a2, a3};
  const double heights[] = {30, 50, 80};
  const char* names[] = {"jump", "jump2", "jump3"};
  for (int i = 0; i < 3; ++i) {
    MoveDef j{names[i], 0.5 + i * 0.1, false, {}};
    const double d = j.duration;
    // Key times are fractions of the duration, so the three hops share one rhythm. For jump,
    // lasting 0.5, the crouch is at 0.075, the top of 30 at 0.25, the landing squash at 0.425 and
    // rest at 0.5. jump2 and jump3 last 0.6 and 0.7 and rise to 50 and 80.
    j.tracks[bone] = {{0, {{"y", 0}, {"scaleY", 1}}}, {d * 0.15, {{"y", 0}, {"scaleY", 0.85}}}, {d * 0.5, {{"y", heights[i]}, {"scaleY", 1.08}}},
                      {d * 0.85, {{"y", 0}, {"scaleY", 0.9}}}, {d, {{"y", 0}, {"scaleY", 1}}}};
    v.push_back(j);
  }
  return v;
}

}  // namespace

// bigMap is private to this source file; this wrapper lets other code draw the full map, needing a
// context that covers 7700 x 768.
void drawLevelMap(cairo_t* cr) { bigMap(cr); }

// Registers every job of these scenes. Nothing is drawn during this call, so its local arrays and
// loop variables are gone or changed by the time a job runs; lambdas must capture what they use by
// value, never by reference.
void addScenes(Registry& r) {
  // Title scene.
  r.image("img/startg.jpg", 1024, 768, [](cairo_t* cr, int w, int h) { meadow(cr, w, h); });
  r.image("img/entercloud1.png", 280, 140, [](cairo_t* cr, int w, int h) {
    cloudShape(cr, 6, 6, w - 12, h - 12);
    paintWith(cr, kWhite, hex(0xbfe0f5), 4, 0.04);
    face(cr, w * 0.52, h * 0.55, 0.7);
    blush(cr, w * 0.52, h * 0.55, 0.7);
  });
  r.image("img/entercloud2.png", 240, 120, [](cairo_t* cr, int w, int h) {
    cloudShape(cr, 6, 6, w - 12, h - 12);
    paintWith(cr, kWhite, hex(0xbfe0f5), 4, 0.04);
  });
  r.image("img/logo.png", 600, 260, [](cairo_t* cr, int w, int h) {
    roundRect(cr, 30, 40, w - 60, h - 70, 60);
    paintWith(cr, hex(0xfff6e0), hex(0xff9a52), 10, 0.05);
    const uint32_t cols[] = {0xff5a5f, 0x4aa8ff};
    const char* chars[] = {"荆", "屿"};
    // The two characters sit at x = 216 and 384, each 84 from the middle of the 600 wide sign.
    for (int i = 0; i < 2; ++i) text(cr, chars[i], w * (0.36 + i * 0.28), h * 0.42, 120, hex(cols[i]), kWhite, 14);
    roundRect(cr, w * 0.2, h * 0.7, w * 0.6, 54, 27);
    paint(cr, hex(0x5ccf5c), 5);
    text(cr, "算术跑跑乐", w / 2.0, h * 0.7 + 27, 38, kWhite, hex(0x2c7a2c), 6);
    for (int i = 0; i < 4; ++i) {
      // Stars 0 and 1 step inwards from the left edge at x = 40 and 70, and stars 2 and 3 mirror
      // them from the right at 560 and 530.
      star(cr, i < 2 ? 40 + i * 30 : w - 40 - (i - 2) * 30, 40 + (i % 2) * 30, 18, 8);
      paint(cr, hex(0xffd23f), 3.5);
    }
  });
  r.image("img/cn_tuijian_06.png", 150, 86, [](cairo_t* cr, int w, int h) {
    // The box starts 30 above the picture, more than its corner radius of 24, so the rounded top
    // corners are cut away and the tag seems to hang from the upper edge.
    roundRect(cr, 8, -30, w - 16, h + 22, 24);
    paintWith(cr, hex(0xff9a2e), hex(0xb25a00), 5, 0.15);
    text(cr, "推荐", w / 2.0, h / 2.0 - 2, 40, kWhite, hex(0xb25a00), 6);
  });
  r.image("img/enterB.png", 220, 220, [](cairo_t* cr, int w, int h) {
    const double r = w / 2.0 - 8;
    // The darker disc is 6 lower and drawn first, so it shows only as a rim under the button. The
    // radius leaves room for it: 116 + 102 = 218 of 220.
    circle(cr, w / 2.0, h / 2.0 + 6, r);
    fillFlat(cr, hex(0x2c8a2c));
    circle(cr, w / 2.0, h / 2.0, r);
    paintWith(cr, hex(0x5ccf5c), hex(0x2c7a2c), 7, 0.25);
    gloss(cr, w / 2.0, h * 0.28, r * 0.6, r * 0.26, 0.55);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.4, h * 0.3);
    cairo_line_to(cr, w * 0.72, h * 0.5);
    cairo_line_to(cr, w * 0.4, h * 0.7);
    cairo_close_path(cr);
    paintWith(cr, kWhite, hex(0x2c7a2c), 5, 0.05);
  });
  r.image("img/enterBshining.png", 420, 420, [](cairo_t* cr, int w, int h) { sparkleRays(cr, w, h); });
  r.image("img/rinbow.png", 1024, 360, [](cairo_t* cr, int w, int h) { rainbow(cr, w, h); });

  // Main menu.
  r.image("img/tvbq_mainui_bg_03.jpg", 1024, 768, [](cairo_t* cr, int w, int h) {
    verticalGradient(cr, 0, 0, w, h, hex(0xffe3f0), hex(0xd8f0ff));
    for (int i = 0; i < 6; ++i) {
      cairo_save(cr);
      // The offset is undone by the restore below; without it each cloud would start from the last
      // one's place. The rightmost cloud starts at 844 and is 180 wide, so it ends exactly at
      // 1024.
      cairo_translate(cr, (i * 211) % w, 60 + (i * 97) % 300);
      cloudShape(cr, 0, 0, 180, 90);
      setColor(cr, kWhite, 0.7);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    for (int i = 0; i < 30; ++i) {
      // The remainder binds before the product, so the outer radius cycles through 6, 9 and 12.
      // The stars keep to the top 60 percent, above most of the hills.
      star(cr, (i * 137) % w, (i * 71) % (int)(h * 0.6), 6 + i % 3 * 3, 3);
      fillFlat(cr, i % 2 ? hex(0xffd23f) : kWhite, 0.8);
    }
    // Rolling garden hills, bunting across the top.
    for (int i = 0; i < 2; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, -10, h);
      cairo_line_to(cr, -10, h * (0.66 + i * 0.08));
      cairo_curve_to(cr, w * 0.3, h * (0.56 + i * 0.1), w * 0.7, h * (0.74 + i * 0.04), w + 10, h * (0.62 + i * 0.08));
      cairo_line_to(cr, w + 10, h);
      cairo_close_path(cr);
      paint(cr, i ? hex(0x8ecf5a) : hex(0xb5e88a), 0, 0.1);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 30);
    cairo_curve_to(cr, w * 0.3, 90, w * 0.7, 90, w, 30);
    setColor(cr, hex(0xc98a4a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const uint32_t flags[] = {0xff6b6b, 0xffc52e, 0x5ccf5c, 0x4aa8ff, 0xb46bff};
    // Fifteen flags stand at multiples of 64, from 64 to 960, leaving both ends of the cord free;
    // the five colours repeat three times.
    for (int i = 1; i < 16; ++i) {
      const double t = i / 16.0, x = w * t;
      const double y = 30 + 3 * t * (1 - t) * 60 * 1.33;
      cairo_new_path(cr);
      cairo_move_to(cr, x - 16, y);
      cairo_line_to(cr, x + 16, y);
      cairo_line_to(cr, x, y + 34);
      cairo_close_path(cr);
      paint(cr, hex(flags[i % 5]), 3);
    }
  });
  r.image("img/tvbq_mainui_bg_02.png", 900, 240, [](cairo_t* cr, int w, int h) {
    // The darker ellipse sits 0.12 of the height lower and is drawn first, so its visible part
    // reads as the thickness of the stage.
    ellipse(cr, w / 2.0, h * 0.58, w / 2.0 - 10, h * 0.36);
    fillFlat(cr, hex(0xb86a3a));
    ellipse(cr, w / 2.0, h * 0.46, w / 2.0 - 10, h * 0.36);
    paintWith(cr, hex(0xf2b860), hex(0xb86a3a), 8, 0.12);
    ellipse(cr, w / 2.0, h * 0.46, w / 2.0 - 80, h * 0.24);
    setColor(cr, hex(0xffe3b0), 0.7);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  });
  r.image("img/tvbq_mainui_bg_01.png", 200, 70, [](cairo_t* cr, int w, int h) {
    ellipse(cr, w / 2.0, h * 0.6, w / 2.0 - 6, h * 0.32);
    fillFlat(cr, hex(0x7a3fb0), 0.45);
    ellipse(cr, w / 2.0, h * 0.45, w / 2.0 - 6, h * 0.32);
    paintWith(cr, hex(0xffd27a), hex(0xd98b45), 5, 0.15);
  });
  const char* names[] = {"小企鹅", "粉粉兔", "瞌睡狐", "跳跳羊", "超级熊"};
  const char* files[] = {"penguin", "bunny", "fox", "sheep", "bear"};
  const uint32_t nameColours[] = {0x3f6fd8, 0xff6fa8, 0xff8a2b, 0x8fbf3a, 0xe8343f};
  for (int i = 0; i < 5; ++i) {
    const std::string n = names[i];
    const Rgb c = hex(nameColours[i]);
    // The three arrays run in parallel, and the file number is the index plus one: index 0 gives
    // UI0_role1_penguinname.png. The text and colour are copied into the lambda because it
    // outlives this loop pass.
    r.image("img/UI0_role" + std::to_string(i + 1) + "_" + files[i] + "name.png", 280, 90, [n, c](cairo_t* cr, int w, int h) {
      roundRect(cr, 6, 6, w - 12, h - 12, (h - 12) / 2.0);
      paintWith(cr, kWhite, c, 6, 0.03);
      text(cr, n, w / 2.0, h / 2.0, 54, c, kWhite, 6);
    });
  }

  // Level select.
  r.image("img/vuskglenmor_backbuttomimg.png", 96, 96, [](cairo_t* cr, int w, int h) {
    const Rgb c = hex(0xff9a2e);
    circle(cr, w / 2.0, h / 2.0 + 3, w / 2.0 - 6);
    fillFlat(cr, darker(c, 0.45));
    circle(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 6);
    paintWith(cr, c, darker(c, 0.5), 4, 0.22);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.24, h * 0.48);
    cairo_line_to(cr, w * 0.5, h * 0.24);
    cairo_line_to(cr, w * 0.5, h * 0.38);
    cairo_line_to(cr, w * 0.76, h * 0.38);
    cairo_line_to(cr, w * 0.76, h * 0.58);
    cairo_line_to(cr, w * 0.5, h * 0.58);
    cairo_line_to(cr, w * 0.5, h * 0.72);
    cairo_close_path(cr);
    paintWith(cr, kWhite, darker(c, 0.4), 3, 0.05);
  });
  for (int k = 0; k < bigmapStripCount(); ++k) {
    r.image("img/vuskglenmor_bigmap_ditu" + std::to_string(k) + ".jpg", 100, 768, [k](cairo_t* cr, int, int) {
      // Moving the map left before clipping keeps both in map coordinates: for k = 3 the columns
      // 300 to 400 land on 0 to 100. Each strip runs the whole of bigMap and lets the clip discard
      // the rest, which costs time but makes neighbouring strips join exactly.
      cairo_translate(cr, -k * 100.0, 0);
      cairo_rectangle(cr, k * 100.0, 0, 100, 768);
      cairo_clip(cr);
      bigMap(cr);
    });
  }
  r.image("img/vuskglenmor_bigmap_fanchuan.png", 150, 140, [](cairo_t* cr, int w, int h) {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.08, h * 0.7);
    cairo_line_to(cr, w * 0.92, h * 0.7);
    cairo_line_to(cr, w * 0.78, h * 0.92);
    cairo_line_to(cr, w * 0.22, h * 0.92);
    cairo_close_path(cr);
    paint(cr, hex(0xc7844a), 4);
    // The mast covers x = 72 to 78, and the sails end at 69 and begin at 81, so a gap of 3 is left
    // on either side.
    cairo_rectangle(cr, w * 0.48, h * 0.08, 6, h * 0.62);
    fillFlat(cr, hex(0x8a5a3c));
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.46, h * 0.1);
    cairo_line_to(cr, w * 0.46, h * 0.64);
    cairo_line_to(cr, w * 0.12, h * 0.64);
    cairo_close_path(cr);
    paintWith(cr, kWhite, hex(0x9fc8e8), 3.5, 0.04);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.54, h * 0.16);
    cairo_line_to(cr, w * 0.54, h * 0.64);
    cairo_line_to(cr, w * 0.84, h * 0.64);
    cairo_close_path(cr);
    paint(cr, hex(0xff6b6b), 3.5);
  });
  r.image("img/vuskglenmor_bigmap_lunchuan.png", 190, 130, [](cairo_t* cr, int w, int h) {
    roundRect(cr, w * 0.3, h * 0.3, w * 0.4, h * 0.3, 8);
    paint(cr, kWhite, 3.5);
    roundRect(cr, w * 0.56, h * 0.08, w * 0.1, h * 0.26, 4);
    paint(cr, hex(0xff5a5f), 3.5);
    // The hull comes after the cabin and starts a little above its lower edge, 0.58 against 0.6 of
    // the height, so the cabin seems to stand inside the ship.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.04, h * 0.58);
    cairo_line_to(cr, w * 0.96, h * 0.58);
    cairo_line_to(cr, w * 0.84, h * 0.92);
    cairo_line_to(cr, w * 0.14, h * 0.92);
    cairo_close_path(cr);
    paint(cr, hex(0x3f6fd8), 4);
    for (int k = 0; k < 3; ++k) {
      circle(cr, w * (0.3 + k * 0.2), h * 0.72, 6);
      fillFlat(cr, hex(0xfff0a0));
    }
  });
  r.image("img/vuskglenmor_bigmap_yu.png", 90, 56, [](cairo_t* cr, int w, int h) {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.92, h * 0.5);
    cairo_curve_to(cr, w * 0.7, h * 0.05, w * 0.25, h * 0.1, w * 0.2, h * 0.5);
    cairo_line_to(cr, w * 0.04, h * 0.2);
    cairo_line_to(cr, w * 0.06, h * 0.8);
    cairo_line_to(cr, w * 0.2, h * 0.5);
    cairo_curve_to(cr, w * 0.25, h * 0.9, w * 0.7, h * 0.95, w * 0.92, h * 0.5);
    cairo_close_path(cr);
    paint(cr, hex(0xffa54f), 3.5);
    circle(cr, w * 0.72, h * 0.42, 4);
    fillFlat(cr, hex(0x2b2238));
  });
  // One colour per map, used by both the pedestals and the level badges so that they match. It is
  // a separate table from the ground colours in kZoneColours, and its index is the map number
  // minus one.
  const uint32_t mapColours[] = {0x4ec6e8, 0x5fc44a, 0x2a9fbf, 0xb46bff, 0xffc35a, 0x9fd4f0, 0xff8a5c};
  for (int m = 1; m <= 7; ++m) {
    const Rgb c = hex(mapColours[m - 1]);
    r.image("img/vuskglenmor_bigmap_dizuo" + std::to_string(m) + ".png", 140, 90, [c](cairo_t* cr, int w, int h) {
      ellipse(cr, w / 2.0, h * 0.64, w / 2.0 - 6, h * 0.3);
      fillFlat(cr, darker(c, 0.45));
      ellipse(cr, w / 2.0, h * 0.5, w / 2.0 - 6, h * 0.3);
      paintWith(cr, c, darker(c, 0.5), 5, 0.25);
      gloss(cr, w / 2.0, h * 0.36, w * 0.3, h * 0.1, 0.5);
    });
  }
  for (int k = 1; k <= 35; ++k) {
    // Turns the running number into a map and a level within it, five to a map: 5 gives map 1
    // level 5, 6 gives map 2 level 1 and 35 gives map 7 level 5. The file name keeps the running
    // number, while the badge shows only 1 to 5.
    const int map = (k - 1) / 5 + 1, level = (k - 1) % 5 + 1;
    const Rgb c = hex(mapColours[map - 1]);
    r.image("img/vuskglenmor_bigmap_level" + std::to_string(k) + ".png", 76, 76, [c, level](cairo_t* cr, int w, int h) {
      circle(cr, w / 2.0, h / 2.0, w / 2.0 - 4);
      paintWith(cr, kWhite, darker(c, 0.4), 5, 0.05);
      text(cr, std::to_string(level), w / 2.0, h / 2.0 + 1, 50, darker(c, 0.25), kWhite, 5);
    });
  }
  r.image("img/vuskglenmor_bigmap_qiao.png", 260, 120, [](cairo_t* cr, int w, int h) {
    cairo_new_path(cr);
    // The centre lies below the picture, so only a shallow arch is visible; the two angles are
    // equally far from straight up, which keeps it level.
    cairo_arc(cr, w / 2.0, h * 1.4, w * 0.62, M_PI * 1.17, M_PI * 1.83);
    setColor(cr, hex(0x9a6a3c));
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
      const double x = w * (0.15 + i * 0.117);
      cairo_rectangle(cr, x - 3, h * 0.3, 6, h * 0.5);
    }
    fillFlat(cr, hex(0xc7844a));
  });
  r.image("img/vuskglenmor_bigmap_dengta.png", 120, 260, [](cairo_t* cr, int w, int h) {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.3, h - 4);
    cairo_line_to(cr, w * 0.38, h * 0.25);
    cairo_line_to(cr, w * 0.62, h * 0.25);
    cairo_line_to(cr, w * 0.7, h - 4);
    cairo_close_path(cr);
    paint(cr, kWhite, 4);
    for (int i = 0; i < 3; ++i) {
      cairo_rectangle(cr, w * 0.32, h * (0.4 + i * 0.18), w * 0.36, h * 0.07);
      fillFlat(cr, hex(0xff5a5f));
    }
    roundRect(cr, w * 0.32, h * 0.1, w * 0.36, h * 0.16, 8);
    paint(cr, hex(0xffd23f), 4);
  });
  r.image("img/vuskglenmor_bigmap_huahuan.png", 140, 80, [](cairo_t* cr, int w, int h) {
    for (int i = 0; i < 7; ++i) {
      // The angles run from 0.1 to 0.9 pi, where the sine is positive and so points down in cairo;
      // the flowers therefore hang in a sagging curve.
      const double a = M_PI * (0.1 + i * 0.8 / 6);
      circle(cr, w / 2.0 + cos(a) * w * 0.4, h * 0.1 + sin(a) * h * 0.7, 10);
      paint(cr, i % 2 ? hex(0xff6b9a) : hex(0xffd23f), 3);
    }
  });
  r.image("img/vuskglenmor_bigmap_qiqiu.png", 120, 200, [](cairo_t* cr, int w, int h) {
    const uint32_t c[] = {0xff5a5f, 0x4aa8ff, 0xffd23f};
    for (int i = 0; i < 3; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, w * (0.3 + i * 0.2), h * 0.45);
      // All three strings end at the same point near the bottom, and each is drawn before its
      // balloon.
      cairo_line_to(cr, w / 2.0, h - 6);
      setColor(cr, hex(0x7a6a78));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      ellipse(cr, w * (0.3 + i * 0.2), h * (0.25 + (i % 2) * 0.06), 22, 28);
      paint(cr, hex(c[i]), 3.5);
    }
  });

  // Map scenery armatures and the avatar.
  for (const auto& e : bigmapEndings()) {
    ArmDef a;
    a.name = "vuskglenmor_bigmap_" + e;
    int w, h;
    bigmapSize(e, w, h);
    a.w = w;
    a.h = h;
    // The lambda copies the name, since the loop's reference is no longer valid when the job runs.
    // The part has the same size as the armature, so the art fills the whole box.
    a.parts["main"] = {w, h, [e](cairo_t* cr, int pw, int ph) { bigmapArt(cr, pw, ph, e); }};
    // The glowing piece sits at height 0 with its pivot at 0.5, so it pulses around its middle.
    // Other pieces drop by half their height and pivot at 0. Here the name must match exactly,
    // while the drawing accepts the prefix.
    const bool glow = e == "daguanzi";
    // The bone stands at the bottom centre so hops and squashes keep the feet on the ground.
    a.bones = {{"main", "", "main", 0, glow ? 0.0 : -h / 2.0, 0.5, glow ? 0.5 : 0.0, 0}};
    // The bone name must be the one defined just above, or the tracks would have nothing to move.
    a.moves = bigmapMoves("main", glow);
    registerArmature(r, a);
  }
  {
    ArmDef a;
    a.name = "vuskglenmor_bigmap_xiongshenti";
    // The map stands the avatar 20 above the centre of its level's badge: the bear is drawn on top
    // of the badge, its box starting 13 above that point, so the level number stays in view.
    a.w = 90;
    a.h = 130;
    // A tenth of the 130 height is the 13 mentioned above, so a change to either value shifts the
    // bear against the badge.
    a.ay = -0.1;
    // Takes the playable bear's own art, so the avatar follows any change to it. Only body, head
    // and one arm are used, and armF is stored under the shorter name arm that the bones and
    // tracks below refer to.
    ArmDef bear = roleArmature(5);
    a.parts["body"] = bear.parts["body"];
    a.parts["head"] = bear.parts["head"];
    a.parts["arm"] = bear.parts["armF"];
    // Head and arm are children of the body, so they follow its bobbing, hops and 0.8 scale. The
    // head turns near its lower end, 8 of 160, and the arm near its upper end, 42 of 48, like a
    // neck and a shoulder.
    a.bones = {{"body", "", "body", 0, 30, 0.5, 0.5, 1, 0, 0.8, 0.8},
               {"head", "body", "head", 2, 30, 0.5, 8.0 / 160, 2},
               {"arm", "body", "arm", 30, 10, 0.5, 42.0 / 48, 3}};
    MoveDef idle{"Animation1", 1.2, true, {}};
    idle.tracks["body"] = {{0, {{"y", 0}}}, {0.6, {{"y", 4}}}, {1.2, {{"y", 0}}}};
    idle.tracks["head"] = {{0, {{"rotation", -4}}}, {0.6, {{"rotation", 4}}}, {1.2, {{"rotation", -4}}}};
    MoveDef wave{"Animation2", 1.2, false, {}};
    wave.tracks["arm"] = {{0, {{"rotation", 0}}}, {0.2, {{"rotation", -150}}}, {0.4, {{"rotation", -120}}}, {0.6, {{"rotation", -160}}},
                          {0.8, {{"rotation", -120}}}, {1.2, {{"rotation", 0}}}};
    // The small hop is over at 0.6, halfway through the wave, while the arm keeps moving until
    // 1.2.
    wave.tracks["body"] = {{0, {{"y", 0}}}, {0.3, {{"y", 20}}}, {0.6, {{"y", 0}}}};
    a.moves = {idle, wave};
    for (const auto& m : bigmapMoves("body", false))
      if (m.name != "Animation1" && m.name != "Animation2") a.moves.push_back(m);
    registerArmature(r, a);
  }
}

}  // namespace resgen
