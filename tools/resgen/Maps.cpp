// The seven run maps: ground pieces, ladder bricks, road strips and every scenery layer of the
// backgrounds, one palette per map (a sea with islands, a deep forest, under the sea, a magic
// forest, a farm, the snow, a city at sunset).

#include <cmath>
#include <random>

#include "Manifest.h"
#include "Registry.h"

namespace resgen {

namespace {

// One colour scheme per map. Several painters derive shades from these fields with darker(),
// lighter() and mix(), so changing one colour can shift outlines, bricks and the road strip
// together. depth is in image units and sets how thick the walkable band of a ground piece is
// drawn.
struct Palette {
  Rgb top, body, bodyDark, accent, brick;
  int depth;
};

// Map 7 has no case of its own: it takes the default branch, and so would any number outside 1 to
// 6. A new map therefore needs its own case, or it silently gets the city's colours.
Palette palette(int map) {
  switch (map) {
    case 1: return {hex(0xffe08a), hex(0xf2b860), hex(0xd9914a), hex(0xff8fb1), hex(0xd99a52), 80};
    case 2: return {hex(0x74d14c), hex(0x8a5a3c), hex(0x6b4128), hex(0xffe066), hex(0x9aa3ad), 60};
    case 3: return {hex(0xffe7b0), hex(0x2a9fb8), hex(0x1d7a93), hex(0xff8a80), hex(0xff8a80), 40};
    case 4: return {hex(0x86f0c8), hex(0x9a5ad0), hex(0x7a3fb0), hex(0xff7ad9), hex(0xb58cff), 40};
    case 5: return {hex(0x8ee04a), hex(0xc98a4a), hex(0xa86d36), hex(0xff6b6b), hex(0xffc35a), 60};
    case 6: return {hex(0xffffff), hex(0x9fd4f0), hex(0x79b6de), hex(0x4aa8ff), hex(0xbfe8ff), 60};
    default: return {hex(0xd6d6e0), hex(0xd9775a), hex(0xb85a42), hex(0xffd23f), hex(0xd9634a), 30};
  }
}

using Rng = std::mt19937;

// A ground piece: a top surface band as deep as the map's contact depth (the runner's feet stand in
// its middle), a front face below with a few friendly details. Start and end pieces round off the
// edge that faces a gap.
void ground(cairo_t* cr, int w, int h, int map, const std::string& kind) {
  const Palette p = palette(map);
  // The band is at least 30 units deep even if a palette asks for less. The depths in the table
  // run from 30 to 80, so this floor changes none of them today.
  const double top = 8, band = std::max(30, p.depth);
  const bool start = kind == "start", end = kind == "end";
  // A side that joins a neighbour runs 4 units past the image, so its outline falls outside the
  // picture and no vertical line shows at the joint. Only a side facing a gap is pulled in by 18
  // and keeps its border.
  const double lx = start ? 18 : -4, rx = end ? w - 18 : w + 4;
  // The seed depends only on the map and the kind, so pebbles do not move between runs of the same
  // build. For map 1, "middle1" gives 31 + 49 + 49 = 129 and "middle2" gives 130. kind must not be
  // empty, because back() reads its last character.
  Rng rng(map * 31 + kind.size() * 7 + kind.back());

  // Traces the body silhouette, leaving it as the current path. It is called twice, first as the
  // clip for the face details and then for the border, because the stripes drawn in between start
  // new paths and the first one is gone by then.
  auto outline = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, lx, h + 4);
    if (start) {
      cairo_line_to(cr, lx + 6, top + band);
      cairo_curve_to(cr, lx, top + 10, lx + 6, top, lx + 26, top);
    } else {
      cairo_line_to(cr, lx, top);
    }
    if (end) {
      cairo_line_to(cr, rx - 26, top);
      cairo_curve_to(cr, rx - 6, top, rx, top + 10, rx - 6, top + band);
    } else {
      cairo_line_to(cr, rx, top);
    }
    cairo_line_to(cr, rx, h + 4);
    cairo_close_path(cr);
  };
  // Front face.
  outline();
  // The save pairs with the restore after the bricks. Between the two, drawing is cut to the
  // silhouette, so stripes, pebbles and bricks may run over the edges without spilling past a
  // rounded end.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  verticalGradient(cr, 0, 0, w, h, p.body, p.bodyDark);
  // Layer stripes and pebbles.
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    const double y = top + band + 40 + i * 50;
    cairo_move_to(cr, -10, y);
    // The zigzag flips every 32 units. At width 256 the last point has index 8, which is even like
    // index 0, so a stripe leaves one piece at the height where it enters the next. A width that
    // is not a multiple of 64 would break that match.
    for (int x = 0; x <= w + 20; x += 32) cairo_line_to(cr, x, y + ((x / 32 + i) % 2 ? 6 : -6));
    setColor(cr, p.bodyDark, 0.45);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
  // Both ranges need their lower bound below the upper one. With the deepest band, 80, and height
  // 240 the pebble centres fall between y 108 and 230; a much deeper band or a shorter image would
  // turn the range around.
  std::uniform_real_distribution<double> ux(20, w - 20), uy(top + band + 20, h - 10);
  const int pebbles = kind == "middle2" ? 7 : 3;
  for (int i = 0; i < pebbles; ++i) {
    const double x = ux(rng), y = uy(rng);
    ellipse(cr, x, y, 9 + i % 3 * 3, 6 + i % 2 * 2);
    fillFlat(cr, lighter(p.body, 0.25), 0.8);
  }
  if (map == 1 || map == 3) {
    // Shells and starfish in the sand.
    for (int i = 0; i < 2; ++i) {
      star(cr, ux(rng), uy(rng), 10, 5);
      fillFlat(cr, p.accent, 0.85);
    }
  }
  if (map == 7) {
    // Bricks of the pavement's wall.
    for (int row = 0; row < 6; ++row)
      for (int col = -1; col < 6; ++col) {
        // Odd rows shift by 26, half of the 52 pitch, to stagger the joints. Columns start at -1
        // so that a shifted row still has a brick at the left edge: there it spans x -23 to 23 and
        // the clip trims it.
        roundRect(cr, col * 52 + (row % 2) * 26 + 3, top + band + 14 + row * 34, 46, 28, 5);
        setColor(cr, darker(p.body, 0.18), 0.55);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      }
  }
  // The clip has to go before the border is stroked. With it still active, only the inner half of
  // the 5 unit line would remain.
  cairo_restore(cr);
  outline();
  setColor(cr, darker(p.bodyDark, 0.4));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);

  // Top surface band with a wavy front lip.
  cairo_new_path(cr);
  // On a rounded side the band ends 4 units inside the body's edge: a start piece has its body at
  // x 18 and its band at 22. Joining sides again overshoot the image by 4.
  const double l2 = start ? lx + 4 : -4, r2 = end ? rx - 4 : w + 4;
  if (start) {
    cairo_move_to(cr, l2, top + 14);
    cairo_curve_to(cr, l2, top + 2, l2 + 8, top, l2 + 24, top);
  } else {
    cairo_move_to(cr, l2, top);
  }
  if (end) {
    cairo_line_to(cr, r2 - 24, top);
    cairo_curve_to(cr, r2 - 8, top, r2, top + 2, r2, top + 14);
  } else {
    cairo_line_to(cr, r2, top);
  }
  // The path has crossed the top from left to right, so the lip below is walked from right to left
  // to close the shape without crossing itself. An end piece of width 256 has r2 = 234 and starts
  // its lip at x 224, still on the shared 16 unit grid.
  cairo_line_to(cr, r2, top + band);
  // The wavy lip repeats every 32 units from x 0, so neighbouring pieces join without a seam.
  for (double x = std::floor(r2 / 16) * 16; x >= l2; x -= 16)
    cairo_line_to(cr, x, top + band + (static_cast<int>(std::lround(x / 16)) % 2 ? 8 : 0));
  cairo_line_to(cr, l2, top + band);
  cairo_close_path(cr);
  paintWith(cr, p.top, darker(p.top, 0.35), 4, 0.12);
  // Far edge highlight.
  cairo_rectangle(cr, start ? lx + 20 : 0, top + 3, (end ? rx - 20 : w) - (start ? lx + 20 : 0), 5);
  fillFlat(cr, hex(0xffffff), 0.45);

  // Small details that stand on the surface's far edge.
  if (map == 2 || map == 5) {
    const int n = kind == "middle3" ? 6 : 3;
    for (int i = 0; i < n; ++i) {
      // Integer arithmetic, multiplied before it is divided so that the last tuft lands exactly 24
      // units from the right edge. At width 256, three tufts stand at 24, 128 and 232. The max()
      // keeps the divisor from reaching zero if n were ever 1.
      const double x = 24 + i * (w - 48) / std::max(1, n - 1);
      for (int b = -1; b <= 1; ++b) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + b * 6, top + 10);
        // The three blades fan out from x - 6, x and x + 6. The middle tip reaches y 2 and the
        // outer ones y 6, which uses the 8 units left free above the surface; taller blades would
        // be cut off by the image.
        cairo_line_to(cr, x + b * 9, top - 6 + std::abs(b) * 4);
        setColor(cr, darker(p.top, 0.2));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
      }
      if (kind == "middle3" && i % 2 == 0) {
        circle(cr, x + 10, top + 2, 6);
        // Only tufts 0, 2 and 4 get a flower. Since 2 % 4 is not zero, the middle one is pink and
        // the outer two take the palette's accent.
        paint(cr, i % 4 ? hex(0xff6b9a) : p.accent, 2);
      }
    }
  }
  if (map == 6) {
    // Icicles under the snow lip.
    for (int x = 16; x < w - 10; x += 36) {
      cairo_new_path(cr);
      cairo_move_to(cr, x - 6, top + band + 4);
      cairo_line_to(cr, x + 6, top + band + 4);
      cairo_line_to(cr, x, top + band + 20 + (x % 3) * 6);
      cairo_close_path(cr);
      paintWith(cr, hex(0xe6f6ff), hex(0x79b6de), 2.5, 0.05);
    }
  }
  if (map == 7) {
    // Kerb stripes on the pavement.
    for (int x = 0; x < w; x += 64) {
      // The 64 unit step divides the 256 unit piece evenly, so the rhythm carries on over a joint:
      // the last stripe starts at x 202 and the next piece's first at 266.
      roundRect(cr, x + 10, top + band / 2 - 3, 34, 6, 3);
      fillFlat(cr, p.accent, 0.9);
    }
  }
  if (map == 4 && kind == "middle3") {
    for (int i = 0; i < 2; ++i) {
      const double x = 60 + i * 120;
      roundRect(cr, x - 4, top - 4, 8, 14, 3);
      fillFlat(cr, hex(0xfff0f6));
      ellipse(cr, x, top - 6, 14, 9);
      paint(cr, hex(0xff7ad9), 2.5);
    }
  }
}

void brick(cairo_t* cr, int w, int h, int map) {
  const Palette p = palette(map);
  roundRect(cr, 3, 3, w - 6, h - 6, 12);
  paintWith(cr, p.brick, darker(p.brick, 0.5), 4.5, 0.2);
  // The pattern goes between the base colour and the final gloss, so the shine lies over it. A map
  // without a case gets the star from the default branch, which currently means maps 3 and 5.
  switch (map) {
    case 1:
      for (int i = 0; i < 2; ++i) {
        cairo_rectangle(cr, 10, 14 + i * 16, w - 20, 4);
        fillFlat(cr, darker(p.brick, 0.25), 0.6);
      }
      break;
    case 2:
      ellipse(cr, w * 0.3, 8, w * 0.28, 7);
      fillFlat(cr, hex(0x6fcf4a));
      break;
    case 4:
    case 6:
      cairo_new_path(cr);
      cairo_move_to(cr, 16, 10);
      cairo_line_to(cr, 30, h - 12);
      cairo_move_to(cr, w - 30, 12);
      cairo_line_to(cr, w - 40, h - 16);
      setColor(cr, hex(0xffffff), 0.6);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      break;
    case 7:
      // One seam across the middle and one upright seam in the upper half only, so the block reads
      // as two short bricks laid on a long one.
      cairo_new_path(cr);
      cairo_move_to(cr, 6, h / 2.0);
      cairo_line_to(cr, w - 6, h / 2.0);
      cairo_move_to(cr, w / 2.0, 6);
      cairo_line_to(cr, w / 2.0, h / 2.0);
      setColor(cr, darker(p.brick, 0.35), 0.7);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      break;
    default:
      star(cr, w / 2.0, h / 2.0, 12, 6);
      fillFlat(cr, hex(0xffffff), 0.55);
      break;
  }
  gloss(cr, w / 2.0, 12, w * 0.36, 6, 0.45);
}

void roadStrip(cairo_t* cr, int w, int h, int map) {
  const Palette p = palette(map);
  // A darker far bank: seen through a gap it reads as the ground's far side, deep below the road.
  const Rgb c = darker(mix(p.top, p.bodyDark, 0.6), 0.3);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h);
  cairo_line_to(cr, 0, 30);
  // The jagged edge alternates between y 24 and 34. At width 256 both ends fall on an even step
  // and sit at 24, so copies placed side by side line up.
  for (int x = 0; x <= w; x += 32) cairo_line_to(cr, x, 24 + ((x / 32) % 2 ? 10 : 0));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  paintWith(cr, c, darker(c, 0.3), 0, 0.1);
  // A second, half-strength layer from y 60 down darkens the lower part of the strip. The height
  // must stay above 60 for this rectangle to have any size.
  cairo_rectangle(cr, 0, 60, w, h - 60);
  fillFlat(cr, darker(c, 0.25), 0.5);
}

// ---- scenery shapes ----

void roundTree(cairo_t* cr, int w, int h, Rgb leaves, Rgb trunk, int lobes, bool fruit = false) {
  // The trunk comes first and starts at 45% of the height, up inside the crown's area, so the
  // leaves painted later cover its upper end.
  roundRect(cr, w / 2.0 - w * 0.07, h * 0.45, w * 0.14, h * 0.55 - 2, 6);
  paint(cr, trunk, 4);
  cairo_new_path(cr);
  const double cx = w / 2.0, cy = h * 0.34, r = w * 0.3;
  for (int i = 0; i < lobes; ++i) {
    const double a = -M_PI / 2 + i * 2 * M_PI / lobes;
    // Lobe centres sit on a ring, the first one straight up. Images more than 1.6 times as tall as
    // wide stretch the ring upright by 1.4: 170 x 320 gives 1.88 and is stretched, 220 x 330 gives
    // 1.5 and is not. The cast matters, as integer division would turn 320 / 170 into 1.
    circle(cr, cx + cos(a) * r * 0.55, cy + sin(a) * r * 0.55 * (h / (double)w > 1.6 ? 1.4 : 1.0), r * 0.75);
  }
  // With the winding rule, overlapping lobes fill as one solid crown. An even-odd fill could leave
  // holes where two of them cross.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  paint(cr, leaves, 4);
  gloss(cr, cx - r * 0.3, cy - r * 0.5, r * 0.4, r * 0.22, 0.3);
  if (fruit)
    for (int i = 0; i < 5; ++i) {
      // Multiplying by 37 and 53 and keeping the remainder of 100 scatters the fruit without a
      // random generator, so it looks the same each run. The x fractions come out as 0, 0.37,
      // 0.74, 0.11 and 0.48, the y fractions as 0, 0.53, 0.06, 0.59 and 0.12.
      circle(cr, cx - r * 0.6 + (i * 37 % 100) / 100.0 * r * 1.2, cy - r * 0.3 + (i * 53 % 100) / 100.0 * r * 0.9, w * 0.04);
      paint(cr, hex(0xff4f4f), 2);
    }
}

void pine(cairo_t* cr, int w, int h, Rgb leaves, bool snow) {
  roundRect(cr, w / 2.0 - 10, h * 0.8, 20, h * 0.2 - 2, 5);
  paint(cr, hex(0x8a5a3c), 3.5);
  for (int i = 0; i < 3; ++i) {
    // Tiers are painted from the top down, and each later one begins above the base of the one
    // before: the first spans 8% to 40% of the height, the second starts at 30%. So a lower tier
    // covers the base of the upper one. The widest half is 47% of the width, which keeps the tree
    // inside the image.
    const double y0 = h * (0.08 + i * 0.22), y1 = h * (0.4 + i * 0.2), half = w * (0.25 + i * 0.11);
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2.0, y0);
    cairo_line_to(cr, w / 2.0 + half, y1);
    cairo_line_to(cr, w / 2.0 - half, y1);
    cairo_close_path(cr);
    paint(cr, leaves, 4);
    if (snow) {
      cairo_new_path(cr);
      cairo_move_to(cr, w / 2.0, y0 + 2);
      // Width and height of the cap shrink by the same 0.45, so its sides run along the slopes of
      // the tier instead of sticking out.
      cairo_line_to(cr, w / 2.0 + half * 0.45, y0 + (y1 - y0) * 0.45);
      cairo_line_to(cr, w / 2.0 - half * 0.45, y0 + (y1 - y0) * 0.45);
      cairo_close_path(cr);
      fillFlat(cr, hex(0xffffff));
    }
  }
}

void shrub(cairo_t* cr, int w, int h, Rgb c) {
  cairo_new_path(cr);
  circle(cr, w * 0.3, h * 0.62, h * 0.34);
  circle(cr, w * 0.55, h * 0.45, h * 0.42);
  circle(cr, w * 0.76, h * 0.64, h * 0.3);
  // The box fills the hollows under the three circles and gives the bush a flat base at 96% of the
  // height.
  cairo_rectangle(cr, w * 0.18, h * 0.62, w * 0.66, h * 0.34);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  paint(cr, c, 4);
}

// Hills stand side by side in chains, so both edges meet the ground line at the same height (and
// the rounded ones level there), and `mirror` gives a chain's second hill the same edges and shading.
void hill(cairo_t* cr, int w, int h, Rgb c, bool snow, bool peaks, bool mirror = false) {
  cairo_save(cr);
  // The flip must be set before the path is built. It maps x to w - x, so the peak at 28% of the
  // width appears at 72%. The restore at the end undoes it for whatever is drawn next.
  if (mirror) {
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  const double edge = h * 0.72;
  cairo_new_path(cr);
  cairo_move_to(cr, -2, h);
  if (peaks) {
    cairo_line_to(cr, -2, edge);
    cairo_line_to(cr, w * 0.28, h * 0.1);
    cairo_line_to(cr, w * 0.48, h * 0.5);
    cairo_line_to(cr, w * 0.68, h * 0.2);
    cairo_line_to(cr, w + 2, edge);
  } else {
    cairo_line_to(cr, -2, edge);
    cairo_curve_to(cr, w * 0.12, edge, w * 0.2, h * 0.05, w * 0.45, h * 0.08);
    cairo_curve_to(cr, w * 0.7, h * 0.1, w * 0.72, h * 0.5, w * 0.82, h * 0.6);
    cairo_curve_to(cr, w * 0.9, h * 0.68, w * 0.95, edge, w + 2, edge);
  }
  cairo_line_to(cr, w + 2, h);
  cairo_close_path(cr);
  paint(cr, c, 4, 0.12);
  if (snow && peaks) {
    // The cap positions repeat the two summit points of the peaks path above and must be changed
    // along with them. A cap falls 2.2 times its own width fraction, about as steep as the ridge
    // or steeper, so its outer corners stay on the mountain.
    for (auto [px, py, s] : {std::tuple{0.28, 0.1, 0.12}, std::tuple{0.68, 0.2, 0.1}}) {
      cairo_new_path(cr);
      cairo_move_to(cr, w * px, h * py + 2);
      cairo_line_to(cr, w * (px + s), h * (py + s * 2.2));
      cairo_line_to(cr, w * (px + s * 0.4), h * (py + s * 1.8));
      cairo_line_to(cr, w * px, h * (py + s * 2.4));
      cairo_line_to(cr, w * (px - s * 0.4), h * (py + s * 1.8));
      cairo_line_to(cr, w * (px - s), h * (py + s * 2.2));
      cairo_close_path(cr);
      fillFlat(cr, hex(0xffffff));
    }
  }
  cairo_restore(cr);
}

void waves(cairo_t* cr, int w, int h, Rgb c, bool crests) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h);
  cairo_line_to(cr, 0, 16);
  const int n = 8;
  for (int i = 0; i < n; ++i) {
    const double x0 = i * w / (double)n, x1 = (i + 1) * w / (double)n;
    // Each hump starts and ends at y 16, so the strip's left and right edges meet when it is
    // repeated. The control points at y 2 are not reached: the crest tops out at 5.5.
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, 2, x0 + (x1 - x0) * 0.7, 2, x1, 16);
  }
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  paintWith(cr, c, darker(c, 0.2), 0, 0.12);
  if (crests)
    for (int i = 0; i < n; ++i) {
      cairo_new_path(cr);
      const double x0 = i * w / (double)n, x1 = (i + 1) * w / (double)n;
      // Foam lines stop 6 units short of both ends of a hump, which leaves a gap between
      // neighbours rather than one continuous white line.
      cairo_move_to(cr, x0 + 6, 14);
      cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, 4, x0 + (x1 - x0) * 0.7, 4, x1 - 6, 14);
      setColor(cr, hex(0xffffff), 0.8);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
    }
}

void cloud(cairo_t* cr, int w, int h, double a = 1.0) {
  cloudShape(cr, 4, 4, w - 8, h - 8);
  setColor(cr, hex(0xffffff), a);
  // The path is kept after the fill because the outline below strokes the same shape.
  cairo_fill_preserve(cr);
  setColor(cr, hex(0xc9e4f5), a);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void building(cairo_t* cr, int w, int h, Rgb c, int seed, double windowAlpha) {
  roundRect(cr, 6, 30, w - 12, h - 28, 14);
  paint(cr, c, 4, 0.08);
  roundRect(cr, 14, 10, w - 28, 30, 8);
  paint(cr, darker(c, 0.15), 4, 0.05);
  // Windows repeat every 80 units downwards, with at least two rows and two columns. A 420 x 620
  // front gets 6 columns and 6 rows, the last row ending at y 510. The minimum of two rows suits
  // images of about 240 or taller; below that, the windows would crowd the ground.
  const int cols = std::max(2, w / 70), rows = std::max(2, (h - 80) / 80);
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < cols; ++k) {
      const double ww = (w - 40.0) / cols;
      roundRect(cr, 22 + k * ww, 60 + r * 80, ww - 18, 50, 8);
      const bool lit = (r * 7 + k * 3 + seed) % 3 == 0;
      fillFlat(cr, lit ? hex(0xfff0a0) : hex(0x8fd0ff), windowAlpha);
    }
}

void seaweed(cairo_t* cr, int w, int h, Rgb c, int seed) {
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    const double x = w * (0.25 + i * 0.25);
    cairo_move_to(cr, x, h - 2);
    // The stalk bends 10 units to alternating sides and ends 10 below the image top: at height 170
    // its joints are at y 130, 90, 50 and 10. Adding i makes neighbouring stalks sway opposite
    // ways, and a seed of 1 mirrors a seed of 0.
    for (int k = 1; k <= 4; ++k) cairo_line_to(cr, x + ((k + i + seed) % 2 ? 10 : -10), h - k * (h - 10) / 4.0);
    setColor(cr, darker(c, 0.3));
    cairo_set_line_width(cr, 16);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
  }
}

void coral(cairo_t* cr, int w, int h, Rgb c) {
  cairo_new_path(cr);
  cairo_move_to(cr, w / 2.0, h - 2);
  cairo_line_to(cr, w / 2.0, h * 0.35);
  cairo_move_to(cr, w / 2.0, h * 0.7);
  cairo_line_to(cr, w * 0.22, h * 0.35);
  cairo_line_to(cr, w * 0.2, h * 0.12);
  cairo_move_to(cr, w / 2.0, h * 0.6);
  cairo_line_to(cr, w * 0.8, h * 0.3);
  cairo_line_to(cr, w * 0.84, h * 0.1);
  setColor(cr, darker(c, 0.35));
  cairo_set_line_width(cr, 18);
  // All branches belong to one path, and the whole path is stroked dark before it is stroked in
  // colour. That leaves a 3 unit rim around the coral but no dark lines where branches meet, which
  // stroking branch by branch would cause.
  cairo_stroke_preserve(cr);
  setColor(cr, c);
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
}

void whale(cairo_t* cr, int w, int h) {
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.1, h * 0.55);
  cairo_curve_to(cr, w * 0.1, h * 0.1, w * 0.72, h * 0.1, w * 0.78, h * 0.45);
  cairo_line_to(cr, w * 0.95, h * 0.22);
  cairo_line_to(cr, w * 0.92, h * 0.7);
  cairo_line_to(cr, w * 0.78, h * 0.6);
  cairo_curve_to(cr, w * 0.6, h * 0.95, w * 0.12, h * 0.95, w * 0.1, h * 0.55);
  cairo_close_path(cr);
  paint(cr, hex(0x3f7fe0), 5);
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.13, h * 0.62);
  cairo_curve_to(cr, w * 0.3, h * 0.85, w * 0.55, h * 0.85, w * 0.7, h * 0.62);
  cairo_curve_to(cr, w * 0.5, h * 0.72, w * 0.3, h * 0.72, w * 0.13, h * 0.62);
  fillFlat(cr, hex(0xcfe6ff));
  face(cr, w * 0.26, h * 0.45, 0.9);
  blush(cr, w * 0.26, h * 0.45, 0.8);
  // Spout.
  for (int i = -1; i <= 1; ++i) {
    circle(cr, w * 0.4 + i * 12, h * 0.1 - std::abs(i) * 2, 6);
    fillFlat(cr, hex(0xbfeaff));
  }
}

void island(cairo_t* cr, int w, int h, bool palm) {
  ellipse(cr, w / 2.0, h * 0.8, w * 0.46, h * 0.22);
  paint(cr, hex(0xffe08a), 4);
  ellipse(cr, w / 2.0, h * 0.74, w * 0.3, h * 0.14);
  fillFlat(cr, hex(0x8ee04a));
  if (palm) {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.5, h * 0.74);
    cairo_curve_to(cr, w * 0.52, h * 0.5, w * 0.58, h * 0.35, w * 0.62, h * 0.22);
    setColor(cr, hex(0x9a6a3c));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
      // The leaves start almost level on the left and advance by 81 degrees: -171, -90, -9, 72 and
      // 153. As y grows downwards, the first three spread left, up and right and the last two hang
      // below the crown.
      const double a = -M_PI * 0.95 + i * M_PI * 0.45;
      ellipse(cr, w * 0.62 + cos(a) * 26, h * 0.22 + sin(a) * 12, 24, 8);
      paint(cr, hex(0x4fbf4a), 3);
    }
  } else {
    // The smaller height lifts the bush onto the grass. For a 110 unit image it becomes 82, which
    // puts the bush's base near y 79, close to the grass centre at 81.
    shrub(cr, w, h * 0.75, hex(0x6fcf4a));
  }
}

void fantasyTree(cairo_t* cr, int w, int h, Rgb leaves, Rgb trunk, bool swirl) {
  roundRect(cr, w / 2.0 - 12, h * 0.42, 24, h * 0.58 - 2, 10);
  paint(cr, trunk, 4);
  ellipse(cr, w / 2.0, h * 0.3, w * 0.44, h * 0.26);
  paint(cr, leaves, 4);
  if (swirl) {
    cairo_new_path(cr);
    for (double a = 0; a < 4 * M_PI; a += 0.2) {
      // The spiral makes two turns and grows in fixed units to a radius of about 78, whatever the
      // image size. The narrowest tree that uses it is 220 wide, with a crown reaching 97 to each
      // side; below a width of about 180 the swirl would leave the leaves.
      const double rr = 4 + a * 6;
      const double x = w / 2.0 + cos(a) * rr, y = h * 0.3 + sin(a) * rr * 0.6;
      if (a == 0) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
    }
    setColor(cr, lighter(leaves, 0.4));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 4; ++i) {
    circle(cr, w * (0.25 + i * 0.17), h * (0.22 + (i % 2) * 0.14), 5);
    fillFlat(cr, hex(0xffffff), 0.7);
  }
}

void grassTuft(cairo_t* cr, int w, int h, Rgb c) {
  for (int i = 0; i < 7; ++i) {
    cairo_new_path(cr);
    const double x = 10 + i * (w - 20) / 6.0;
    cairo_move_to(cr, x - 9, h);
    // Lean alternates every blade while height cycles through three steps, so the same combination
    // returns only after six blades and the tuft looks uneven.
    cairo_line_to(cr, x + (i % 2 ? 8 : -8), h * (0.05 + (i % 3) * 0.15));
    cairo_line_to(cr, x + 9, h);
    cairo_close_path(cr);
    paint(cr, i % 2 ? c : darker(c, 0.12), 3);
  }
}

void fence(cairo_t* cr, int w, int h) {
  for (int i = 0; i < 2; ++i) {
    roundRect(cr, 4, h * (0.3 + i * 0.32), w - 8, 10, 4);
    paint(cr, hex(0xf5d3a0), 3);
  }
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    // Posts are drawn over the rails. The outer two are centred 12 units from the edges, so their
    // outer sides line up with the rail ends at 4 and w - 4.
    const double x = 12 + i * (w - 24) / 3.0;
    cairo_move_to(cr, x - 8, h - 2);
    cairo_line_to(cr, x - 8, 14);
    cairo_line_to(cr, x, 4);
    cairo_line_to(cr, x + 8, 14);
    cairo_line_to(cr, x + 8, h - 2);
    cairo_close_path(cr);
    paint(cr, hex(0xffe6bf), 3);
  }
}

void sun(cairo_t* cr, double cx, double cy, double r) {
  circle(cr, cx, cy, r * 1.5);
  fillFlat(cr, hex(0xfff3a0), 0.35);
  circle(cr, cx, cy, r);
  paint(cr, hex(0xffd23f), 4);
}

}  // namespace

// Registers a path, a size and a painter for the images of the seven maps. Painters capture loop
// values by copy, the ground kind string and the colour arrays included, so they do not depend on
// variables that end with an iteration or with this function. Capturing by reference would tie
// them to those lifetimes.
void addMaps(Registry& r) {
  for (int map = 1; map <= 7; ++map) {
    const std::string p = "img/map" + std::to_string(map);
    for (const auto& k : groundKinds()) {
      // 256 x 240: centred at the map's ground height (100 to 113), a piece reaches just below
      // the screen's bottom edge and its road surface tops out near y 220.
      r.image(p + "_road_" + k + ".png", 256, 240, [map, k](cairo_t* cr, int w, int h) { ground(cr, w, h, map, k); });
    }
    r.image(p + "_prop_brick2.png", 110, 56, [map](cairo_t* cr, int w, int h) { brick(cr, w, h, map); });
    // Map 1 gets no such strip; it has the sea layers registered below.
    if (map >= 2) r.image(p + "_roadB.png", 256, 150, [map](cairo_t* cr, int w, int h) { roadStrip(cr, w, h, map); });
  }

  // Map 1: sea and islands.
  r.image("img/map1_sky.png", 1024, 768, [](cairo_t* cr, int w, int h) { verticalGradient(cr, 0, 0, w, h, hex(0x6fc8ff), hex(0xe2f6ff)); });
  r.image("img/map1_sky_cloud.png", 512, 140, [](cairo_t* cr, int, int) {
    for (int i = 0; i < 3; ++i) {
      cairo_save(cr);
      // Offsets and shrinking widths keep the three clouds apart and inside the image: they start
      // at x 20, 190 and 360, and the last, 130 wide, ends at 490 of 512.
      cairo_translate(cr, 20 + i * 170, 20 + (i % 2) * 30);
      cloudShape(cr, 0, 0, 150 - i * 10, 80);
      setColor(cr, hex(0xffffff), 0.95);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  });
  r.image("img/map1_road_sea3.png", 512, 64, [](cairo_t* cr, int w, int h) { waves(cr, w, h, hex(0x9be8f2), false); });
  r.image("img/map1_road_sea2.png", 512, 170, [](cairo_t* cr, int w, int h) { waves(cr, w, h, hex(0x4ec6e8), true); });
  r.image("img/map1_road_sea1.png", 512, 110, [](cairo_t* cr, int w, int h) { waves(cr, w, h, hex(0x2a9fd8), true); });
  // The two islands carry a map4 prefix although they are listed with the first map's sea. The
  // path string alone decides the file name; the grouping here has no effect on it.
  r.image("img/map4_goods_island1.png", 300, 160, [](cairo_t* cr, int w, int h) { island(cr, w, h, true); });
  r.image("img/map4_goods_island2.png", 220, 110, [](cairo_t* cr, int w, int h) { island(cr, w, h, false); });

  // Map 2: the deep forest.
  for (int i = 1; i <= 3; ++i)
    r.image("img/map2_sky" + std::to_string(i) + ".png", 300 + i * 40, 240, [i](cairo_t* cr, int w, int h) {
      cairo_new_path(cr);
      for (int k = 0; k < 4; ++k) circle(cr, w * (0.2 + k * 0.2), h * (0.3 + (k + i) % 2 * 0.2), h * 0.28);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      // The circles are filled together in one pass, so the see-through colour stays even where
      // they overlap. Filling them one by one would show darker patches.
      setColor(cr, hex(0xc8f09a), 0.55);
      cairo_fill(cr);
    });
  for (int i = 1; i <= 2; ++i)
    r.image("img/map2_rollgrass" + std::to_string(i) + ".png", 512, 140,
            [i](cairo_t* cr, int w, int h) { hill(cr, w, h, i == 1 ? hex(0x2f7a3c) : hex(0x2a7036), false, false); });
  const uint32_t forest[] = {0x2f9a48, 0x3aa84f, 0x238a40};
  for (int i = 1; i <= 3; ++i)
    r.image("img/map2_goods_tree" + std::to_string(i) + ".png", 260, 480,
            [i, forest](cairo_t* cr, int w, int h) { roundTree(cr, w, h, hex(forest[i - 1]), hex(0x6b4128), 5 + i); });
  for (int i = 1; i <= 2; ++i)
    r.image("img/map2_goods_shrub" + std::to_string(i) + ".png", 200, 120,
            [i](cairo_t* cr, int w, int h) { shrub(cr, w, h, i == 1 ? hex(0x3aa84f) : hex(0x4fbf4a)); });
  for (int i = 1; i <= 3; ++i)
    r.image("img/map2_roadtopleaves" + std::to_string(i) + ".png", 300, 170, [i](cairo_t* cr, int w, int h) {
      cairo_new_path(cr);
      for (int k = 0; k < 5; ++k) circle(cr, w * (0.12 + k * 0.19), h * (0.2 + ((k + i) % 3) * 0.16), h * 0.24);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      paint(cr, hex(0x1f6b34), 4);
      for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, w * (0.25 + k * 0.25), h * 0.3);
        cairo_line_to(cr, w * (0.25 + k * 0.25) + 4, h * (0.7 + k % 2 * 0.2));
        setColor(cr, hex(0x2f9a48));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        ellipse(cr, w * (0.25 + k * 0.25) + 4, h * (0.72 + k % 2 * 0.2), 8, 12);
        fillFlat(cr, hex(0x4fbf4a));
      }
    });
  r.image("img/map2_frontlight.png", 512, 384, [](cairo_t* cr, int w, int h) {
    // The light fades from 0.35 to fully transparent, so the far lower corners, which lie outside
    // the outer circle, stay clear.
    cairo_pattern_t* pt = cairo_pattern_create_radial(w * 0.5, 0, 10, w * 0.5, h * 0.3, w * 0.6);
    cairo_pattern_add_color_stop_rgba(pt, 0, 1, 1, 0.8, 0.35);
    cairo_pattern_add_color_stop_rgba(pt, 1, 1, 1, 0.8, 0);
    cairo_set_source(cr, pt);
    cairo_paint(cr);
    // cairo_set_source took its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(pt);
  });

  // Map 3: under the sea.
  r.image("img/map3_whaleani.png", 320, 170, [](cairo_t* cr, int w, int h) { whale(cr, w, h); });
  const uint32_t rocks[] = {0x1f8fae, 0x2a9fbf, 0x1b7f9e};
  for (int i = 1; i <= 3; ++i)
    r.image("img/map3_backhill" + std::to_string(i) + ".png", 520, 260,
            [i, rocks](cairo_t* cr, int w, int h) { hill(cr, w, h, hex(rocks[i - 1]), false, i == 2); });
  r.image("img/map3_rollhill.png", 512, 150, [](cairo_t* cr, int w, int h) { hill(cr, w, h, hex(0x3fbfc8), false, false); });
  r.image("img/map3_goods_shrub1.png", 130, 170, [](cairo_t* cr, int w, int h) { seaweed(cr, w, h, hex(0x4fcf6a), 0); });
  r.image("img/map3_goods_shrub2.png", 130, 170, [](cairo_t* cr, int w, int h) { coral(cr, w, h, hex(0xff7a9a)); });
  r.image("img/map3_goods_shrub3.png", 130, 170, [](cairo_t* cr, int w, int h) { seaweed(cr, w, h, hex(0x6fdf8a), 1); });
  r.image("img/map3_goods_shrub4.png", 130, 170, [](cairo_t* cr, int w, int h) { coral(cr, w, h, hex(0xffa54f)); });

  // Map 4: the magic forest.
  const uint32_t magic[] = {0xff7ad9, 0x5fe0c8, 0xc98cff, 0x8ad8ff, 0xe8b8f0, 0xbfe8f0};
  for (int i = 1; i <= 6; ++i) {
    const int row = (i - 1) / 2;  // 1-2 near, 3-4 middle, 5-6 far
    const Rgb leaves = mix(hex(magic[i - 1]), hex(0xc971d5), row * 0.3);
    const Rgb trunk = mix(hex(0x7a3fb0), hex(0xc971d5), row * 0.3);
    // Size follows the row as well: trees 1 and 2 are 260 x 440, 3 and 4 are 240 x 400, 5 and 6
    // are 220 x 360. The odd number of each pair gets the swirl.
    r.image("img/map4_goods_tree" + std::to_string(i) + ".png", 260 - row * 20, 440 - row * 40,
            [leaves, trunk, i](cairo_t* cr, int w, int h) { fantasyTree(cr, w, h, leaves, trunk, i % 2 == 1); });
  }
  r.image("img/map4_roadtopleaves.png", 512, 130, [](cairo_t* cr, int, int h) {
    for (int k = 0; k < 8; ++k) {
      // The remainder gives vine lengths of 50, 87, 64, 101, 78, 55, 92 and 69. The longest, with
      // its heart centred 6 below the tip, still fits the 130 unit height.
      const double x = 20 + k * 64, len = 50 + (k * 37 % 60);
      cairo_new_path(cr);
      cairo_move_to(cr, x, 0);
      cairo_curve_to(cr, x - 10, len * 0.4, x + 10, len * 0.7, x, len);
      setColor(cr, hex(0x5a2d8a));
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
      heart(cr, x, len + 6, 8);
      paint(cr, hex(0xff7ad9), 2.5);
    }
    cairo_new_path(cr);
    // Painted last to hide the tops of the vines. A radius of 34 at a spacing of 64 makes
    // neighbours overlap, so the canopy has no gaps. The ninth circle sits on x 512, matching the
    // one on x 0 when the strip repeats.
    for (int k = 0; k < 9; ++k) circle(cr, k * 64, 0, 34);
    setColor(cr, hex(0x7a3fb0));
    cairo_fill(cr);
    (void)h;
  });
  r.image("img/map4_roadbackgrass.png", 300, 120, [](cairo_t* cr, int w, int h) { grassTuft(cr, w, h, hex(0x4fcfa8)); });
  r.image("img/map4_roadfrontgrass.png", 300, 110, [](cairo_t* cr, int w, int h) { grassTuft(cr, w, h, hex(0x6fe0b8)); });

  // Map 5: the farm.
  r.image("img/map5_skybg.png", 1024, 768, [](cairo_t* cr, int w, int h) {
    verticalGradient(cr, 0, 0, w, h, hex(0x5ab8ff), hex(0xcdeeff));
    sun(cr, w * 0.82, h * 0.18, 60);
  });
  const int cloudW[] = {260, 200, 160};
  for (int i = 1; i <= 3; ++i)
    r.image("img/map5_skycloud" + std::to_string(i) + ".png", cloudW[i - 1], cloudW[i - 1] * 0.45, [](cairo_t* cr, int w, int h) { cloud(cr, w, h); });
  for (int i = 1; i <= 2; ++i)
    r.image("img/map5_hill" + std::to_string(i) + ".png", 640, 300,
            [i](cairo_t* cr, int w, int h) { hill(cr, w, h, hex(0x7fd650), false, false, i == 2); });
  r.image("img/map5_goods_tree1.png", 170, 320, [](cairo_t* cr, int w, int h) { roundTree(cr, w, h, hex(0x4fbf4a), hex(0x9a6a3c), 6, true); });
  r.image("img/map5_goods_tree2.png", 150, 280, [](cairo_t* cr, int w, int h) { roundTree(cr, w, h, hex(0x6fcf4a), hex(0x9a6a3c), 5); });
  r.image("img/map5_goods_tree3.png", 150, 300, [](cairo_t* cr, int w, int h) { pine(cr, w, h, hex(0x3aa84f), false); });
  r.image("img/map5_goods_tree4.png", 140, 300, [](cairo_t* cr, int w, int h) { roundTree(cr, w, h, hex(0xa8e05a), hex(0xf0e6d8), 4); });
  r.image("img/map5_goods_tree5.png", 220, 330, [](cairo_t* cr, int w, int h) { roundTree(cr, w, h, hex(0x5ac84a), hex(0x9a6a3c), 7, true); });
  for (int i = 1; i <= 3; ++i)
    r.image("img/map5_goods_shrub" + std::to_string(i) + ".png", 120, 74, [i](cairo_t* cr, int w, int h) {
      shrub(cr, w, h, i == 2 ? hex(0x8ee04a) : hex(0x5fc44a));
      if (i == 3)
        for (int k = 0; k < 3; ++k) {
          circle(cr, w * (0.3 + k * 0.2), h * 0.4, 5);
          fillFlat(cr, hex(0xff6b9a));
        }
    });
  r.image("img/map5_goods_fence.png", 130, 64, [](cairo_t* cr, int w, int h) { fence(cr, w, h); });

  // Map 6: the snow.
  r.image("img/map6_skybg.png", 1024, 768, [](cairo_t* cr, int w, int h) {
    verticalGradient(cr, 0, 0, w, h, hex(0x8fb8e8), hex(0xeaf4ff));
    sun(cr, w * 0.2, h * 0.16, 44);
  });
  for (int i = 1; i <= 2; ++i)
    r.image("img/map6_hill" + std::to_string(i) + ".png", 720, 300,
            [i](cairo_t* cr, int w, int h) { hill(cr, w, h, hex(0x9ab8e0), true, true, i == 2); });
  r.image("img/map6_roadC.png", 512, 200, [](cairo_t* cr, int w, int h) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, 40);
    cairo_curve_to(cr, w * 0.25, 10, w * 0.6, 60, w, 36);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    paintWith(cr, hex(0xf4faff), hex(0xb8d8f0), 4, 0.05);
    for (int k = 0; k < 4; ++k) {
      ellipse(cr, 60 + k * 120, 110 + (k % 2) * 30, 40, 10);
      fillFlat(cr, hex(0xc8e0f6), 0.7);
    }
  });
  r.image("img/map6_goods_tree1.png", 170, 320, [](cairo_t* cr, int w, int h) { pine(cr, w, h, hex(0x2f8a5a), true); });
  r.image("img/map6_goods_tree2.png", 150, 280, [](cairo_t* cr, int w, int h) { pine(cr, w, h, hex(0x3a9a6a), true); });

  // Map 7: the city at sunset.
  r.image("img/map7_bgcloud1.png", 320, 110, [](cairo_t* cr, int w, int h) { cloud(cr, w, h, 0.85); });
  r.image("img/map7_bgcloud2.png", 240, 90, [](cairo_t* cr, int w, int h) { cloud(cr, w, h, 0.85); });
  const uint32_t far[] = {0xf7b08a, 0xf0a0a0, 0xf5c0a0};
  for (int i = 1; i <= 3; ++i)
    r.image("img/map7_bgbuilding" + std::to_string(i) + ".png", 220 + i * 30, 260 + i * 40,
            [i, far](cairo_t* cr, int w, int h) { building(cr, w, h, hex(far[i - 1]), i, 0.35); });
  r.image("img/map7_goods_building1.png", 420, 620, [](cairo_t* cr, int w, int h) { building(cr, w, h, hex(0x7fa8e8), 1, 1.0); });
  r.image("img/map7_goods_building2.png", 380, 560, [](cairo_t* cr, int w, int h) { building(cr, w, h, hex(0xe88a8a), 2, 1.0); });
  r.image("img/map7_goods_tree1.png", 180, 300, [](cairo_t* cr, int w, int h) { roundTree(cr, w, h, hex(0x5fc44a), hex(0x8a5a3c), 5); });
  r.image("img/map7_goods_tree2.png", 160, 280, [](cairo_t* cr, int w, int h) { roundTree(cr, w, h, hex(0x8ed04a), hex(0x8a5a3c), 4); });
  for (int i = 1; i <= 3; ++i)
    r.image("img/map7_goods_grass" + std::to_string(i) + ".png", 140 + i * 10, 60,
            [i](cairo_t* cr, int w, int h) { grassTuft(cr, w, h, i == 2 ? hex(0x8ee04a) : hex(0x6fcf4a)); });
  for (int i = 1; i <= 2; ++i)
    r.image("img/map7_goods_shrub" + std::to_string(i) + ".png", 150, 84, [i](cairo_t* cr, int w, int h) {
      shrub(cr, w, h, hex(0x4fbf4a));
      if (i == 2)
        for (int k = 0; k < 4; ++k) {
          // The blossoms are placed as fractions of the image after the bush is painted, so they
          // lie on top of it and alternate between 35% and 50% of the height.
          circle(cr, w * (0.25 + k * 0.16), h * (0.35 + (k % 2) * 0.15), 5);
          fillFlat(cr, hex(0xffd23f));
        }
    });
}

}  // namespace resgen
