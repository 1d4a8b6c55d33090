// The five roles, the two monsters, the boss and the gift box: part drawings, skeletons and
// movements, plus the composite pictures of the roles used by the menus.

#include <cmath>

#include "Armature.h"
#include "Registry.h"

namespace resgen {

namespace {

// The values index the name table in roleArmature and are the numbers addCharacters loops over, so
// they must stay 1 to 5 in this order. look, drawHead, drawTail and geom treat Bear as their
// default case, so a new role needs its own case in each of them or it comes out as a bear.
enum Role { Penguin = 1, Bunny, Fox, Sheep, Bear };

// The colours that differ between roles; the part drawings fetch them afresh through look. accent
// is for clothing: the penguin's scarf and bobble, the bunny's bow, the fox's nightcap, the bear's
// mask and cape. Colours used in one place are written directly in the drawing code.
struct Look {
  Rgb fur, belly, limb, accent, ear;
};

Look look(int role) {
  switch (role) {
    case Penguin: return {hex(0x2f4b8c), hex(0xfdfaf2), hex(0xffa726), hex(0xe53950), hex(0x2f4b8c)};
    case Bunny: return {hex(0xff9ec7), hex(0xfff1f6), hex(0xff9ec7), hex(0x7ad0ff), hex(0xff6fa8)};
    case Fox: return {hex(0xff8a2b), hex(0xfff4e4), hex(0x6b3a22), hex(0x5b7bea), hex(0xff8a2b)};
    case Sheep: return {hex(0xfff7e8), hex(0xfffdf8), hex(0x5c4a5e), hex(0x8fd14f), hex(0x6e5a6f)};
    default: return {hex(0xb9783f), hex(0xf3d2a2), hex(0xb9783f), hex(0xe8343f), hex(0x9a5f2e)};
  }
}

// cairo centres a stroke on its path, so a line this wide reaches 2 units outside the shape.
// Shapes near an image border are inset to leave room for that, as the body ellipse is with its
// radius of w / 2 - 4.
const double kOutline = 4;

// Fills the current path of overlapping bumps as one fleece: the outline is stroked underneath so
// only the outer edge shows, then the fill covers the inner arcs.
void wool(cairo_t* cr, Rgb c, double outline = kOutline) {
  // The bumps overlap within one path. The winding rule fills the overlaps, where even-odd would
  // leave holes in them.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setColor(cr, hex(0xb9a58c));
  // Half of the stroke lies inside the path and is covered by the fill, so the width is doubled to
  // leave the full outline visible: 4 gives a stroke of 8 with 4 showing.
  cairo_set_line_width(cr, outline * 2);
  // The path has to survive the stroke because paintWith fills the same path next.
  cairo_stroke_preserve(cr);
  paintWith(cr, c, c, 0, 0.08);
}

// ---- role parts (cairo coordinates, y down, inside the part image) ----

void drawBody(cairo_t* cr, int role, int w, int h) {
  const Look l = look(role);
  const double cx = w / 2.0, cy = h / 2.0 + 2;
  if (role == Sheep) {
    // A fluffy wool cloud.
    cairo_new_path(cr);
    // Ten bumps, 36 degrees apart. Sideways they reach 26 + 15 = 41 units from the centre, and the
    // fleece outline adds 4, which makes 45, exactly half of the 90 wide body image. Larger bumps
    // would be cut off at the sides.
    for (int i = 0; i < 10; ++i) {
      double a = i * 2 * M_PI / 10;
      circle(cr, cx + cos(a) * 26, cy + sin(a) * 24, 15);
    }
    // The ring leaves a gap in the middle, since its bumps start about 11 units from the centre;
    // this disc closes it.
    circle(cr, cx, cy, 30);
    wool(cr, l.fur);
    return;
  }
  ellipse(cr, cx, cy, w / 2.0 - 4, h / 2.0 - 4);
  paint(cr, l.fur, kOutline);
  ellipse(cr, cx + 6, cy + 6, w / 2.0 - 18, h / 2.0 - 14);
  fillFlat(cr, l.belly);
  if (role == Bear) {
    // Super suit: a blue shirt and a yellow star.
    cairo_save(cr);
    // The shirt is a plain rectangle cut to the body's shape by the clip. The save and restore
    // around it matter, because a cairo clip can only shrink and would otherwise also cut
    // everything drawn afterwards.
    ellipse(cr, cx, cy, w / 2.0 - 4, h / 2.0 - 4);
    cairo_clip(cr);
    // In the 80 high body image cy is 42, so the shirt starts at y = 28 and the fur stays visible
    // above it.
    cairo_rectangle(cr, 0, cy - 14, w, h);
    setColor(cr, hex(0x2f7de1));
    cairo_fill(cr);
    cairo_restore(cr);
    // The shirt has just covered the inner half of the body's outline, so the outline is stroked
    // once more on top.
    ellipse(cr, cx, cy, w / 2.0 - 4, h / 2.0 - 4);
    setColor(cr, darker(l.fur, 0.45));
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
    star(cr, cx + 6, cy + 8, 17, 8);
    paint(cr, hex(0xffd23f), 3);
  }
  if (role == Penguin) {
    // A red scarf around the neck.
    roundRect(cr, cx - 34, 2, 68, 16, 8);
    paint(cr, l.accent, 3);
    roundRect(cr, cx - 28, 10, 14, 28, 6);
    paint(cr, l.accent, 3);
  }
  if (role == Fox) {
    // Pyjama stripes on the belly.
    for (int i = 0; i < 3; ++i) {
      // Each stripe sets the belly clip anew inside its own save and restore. With cy at 42 the
      // stripes start at y = 32, 46 and 60, each 5 high, and the clip rounds their ends to the
      // belly.
      cairo_save(cr);
      ellipse(cr, cx + 6, cy + 6, w / 2.0 - 18, h / 2.0 - 14);
      cairo_clip(cr);
      cairo_rectangle(cr, 0, cy - 10 + i * 14, w, 5);
      setColor(cr, hex(0x9ab8ff), 0.8);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  }
  gloss(cr, cx - 10, cy - h * 0.25, w * 0.22, h * 0.12, 0.35);
}

void drawHead(cairo_t* cr, int role, int w, int h) {
  const Look l = look(role);
  // With the 160 high head image cy is 112, so the skull spans y = 70 to 154. The 70 units above
  // it are the room for ears, hats and bows.
  const double cx = w / 2.0, cy = h - 48.0;  // face centre; the neck is at the bottom
  const double r = 42;
  const double fx = cx + 6;                  // the face looks a little to the right
  switch (role) {
    case Penguin:
      circle(cr, cx, cy, r);
      paint(cr, l.fur, kOutline);
      // White face mask of two lobes.
      cairo_new_path(cr);
      ellipse(cr, fx - 12, cy + 4, 20, 26);
      ellipse(cr, fx + 14, cy + 4, 20, 26);
      ellipse(cr, fx, cy + 16, 30, 18);
      // The three ellipses form a single path and are filled in one go, so the overlaps must count
      // as inside for the mask to be one solid patch.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      fillFlat(cr, l.belly);
      face(cr, fx, cy, 1.0);
      // Beak.
      cairo_new_path(cr);
      cairo_move_to(cr, fx - 9, cy + 6);
      cairo_line_to(cr, fx + 9, cy + 6);
      cairo_line_to(cr, fx, cy + 16);
      cairo_close_path(cr);
      paint(cr, l.limb, 2.5);
      blush(cr, fx, cy + 2, 0.9);
      // A little woolly hat bobble.
      circle(cr, cx - 4, cy - r + 2, 9);
      paint(cr, l.accent, 3);
      break;
    case Bunny:
      for (int side : {-1, 1}) {
        cairo_save(cr);
        // The origin moves to the root of the ear before the rotation, so the ear tilts about its
        // root. side flips the sign, which makes both ears lean outwards by about 10 degrees. The
        // ears come before the skull, whose disc then hides their lower ends.
        cairo_translate(cr, cx + side * 16, cy - r + 8);
        cairo_rotate(cr, side * 0.18);
        ellipse(cr, 0, -32, 13, 36);
        paint(cr, l.fur, kOutline);
        ellipse(cr, 0, -30, 6, 26);
        fillFlat(cr, hex(0xffd3e6));
        cairo_restore(cr);
      }
      circle(cr, cx, cy, r);
      paint(cr, l.fur, kOutline);
      ellipse(cr, fx, cy + 14, 24, 16);
      fillFlat(cr, l.belly);
      face(cr, fx, cy, 1.0);
      ellipse(cr, fx, cy + 6, 5, 3.5);
      fillFlat(cr, hex(0xe0457b));
      blush(cr, fx, cy + 2, 0.9);
      // A bow between the ears.
      heart(cr, cx + 22, cy - r + 4, 9);
      paint(cr, l.accent, 2.5);
      break;
    case Fox: {
      for (int side : {-1, 1}) {
        // Ears go first so that the skull drawn afterwards covers their inner corners. The smaller
        // triangle is the dark inside of the ear and keeps within the outer one near its tip.
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 10, cy - r + 10);
        cairo_line_to(cr, cx + side * 36, cy - r - 26);
        cairo_line_to(cr, cx + side * 40, cy - 8);
        cairo_close_path(cr);
        paint(cr, l.fur, kOutline);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 28, cy - r - 8);
        cairo_line_to(cr, cx + side * 36, cy - r - 24);
        cairo_line_to(cr, cx + side * 38, cy - r - 4);
        cairo_close_path(cr);
        fillFlat(cr, l.limb);
      }
      circle(cr, cx, cy, r);
      paint(cr, l.fur, kOutline);
      // White cheeks.
      cairo_new_path(cr);
      ellipse(cr, fx - 16, cy + 14, 20, 15);
      ellipse(cr, fx + 16, cy + 14, 20, 15);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      fillFlat(cr, l.belly);
      face(cr, fx, cy, 1.0, true);
      ellipse(cr, fx, cy + 6, 5, 4);
      fillFlat(cr, hex(0x2b2238));
      blush(cr, fx, cy + 2, 0.9);
      // A floppy nightcap with a pompom.
      cairo_new_path(cr);
      // The cap is drawn after the skull and ears because it has to lie over them. Its tip hangs
      // at (cx + 44, cy - r + 6), and the pompom below is centred almost on that point, so the two
      // must move together.
      cairo_move_to(cr, cx - 30, cy - r + 14);
      cairo_curve_to(cr, cx - 20, cy - r - 24, cx + 30, cy - r - 30, cx + 44, cy - r + 6);
      cairo_curve_to(cr, cx + 30, cy - r - 6, cx + 14, cy - r, cx + 30, cy - r + 14);
      cairo_close_path(cr);
      paint(cr, l.accent, 3);
      circle(cr, cx + 45, cy - r + 8, 8);
      paint(cr, hex(0xffffff), 2.5);
      // "z" of sleep.
      text(cr, "z", cx - 38, cy - r - 10, 20, hex(0x5b7bea), hex(0xffffff), 4);
      break;
    }
    case Sheep: {
      // Wool top, dark face.
      cairo_new_path(cr);
      // Wool is laid in two layers with the face between them. This back row has seven bumps, from
      // cx - 36 to cx + 36, with every second one 4 units lower for an uneven edge; the face
      // ellipse then covers its lower part.
      for (int i = 0; i < 7; ++i) circle(cr, cx - 36 + i * 12, cy - r + 12 + (i % 2) * 4, 14);
      wool(cr, hex(0xfff7e8));
      for (int side : {-1, 1}) {
        ellipse(cr, cx + side * 40, cy - 4, 14, 8);
        paint(cr, l.ear, 3);
      }
      ellipse(cr, cx, cy + 6, 34, 36);
      paint(cr, l.limb, kOutline);
      cairo_new_path(cr);
      // The front row comes after the face, so it falls over the forehead as a fringe. It is
      // narrower than the back row, five bumps from cx - 24 to cx + 24, and has a thinner outline.
      for (int i = 0; i < 5; ++i) circle(cr, cx - 24 + i * 12, cy - 26 + (i % 2) * 3, 12);
      wool(cr, hex(0xfff7e8), 3);
      // Eyes on the dark face: white rims.
      for (int side : {-1, 1}) {
        // The sheep draws its own eyes instead of calling face as the other roles do. The pupils
        // sit 2 units to the right in both eyes, without the side factor, so they look the same
        // way rather than outwards.
        circle(cr, fx + side * 13, cy + 4, 9);
        fillFlat(cr, {1, 1, 1});
        circle(cr, fx + side * 13 + 2, cy + 5, 5);
        fillFlat(cr, hex(0x2b2238));
      }
      cairo_new_path(cr);
      // Angles grow clockwise on the picture because y points down, so 27 to 153 degrees is the
      // lower part of the circle, which reads as a smile.
      cairo_arc(cr, fx, cy + 20, 7, M_PI * 0.15, M_PI * 0.85);
      setColor(cr, {1, 1, 1});
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      blush(cr, fx, cy + 10, 0.85);
      break;
    }
    default: {  // Bear
      for (int side : {-1, 1}) {
        circle(cr, cx + side * 30, cy - r + 8, 15);
        paint(cr, l.fur, kOutline);
        circle(cr, cx + side * 30, cy - r + 8, 7);
        fillFlat(cr, l.belly);
      }
      circle(cr, cx, cy, r);
      paint(cr, l.fur, kOutline);
      ellipse(cr, fx, cy + 14, 20, 15);
      fillFlat(cr, l.belly);
      // A red mask of a superhero.
      roundRect(cr, fx - 32, cy - 14, 64, 18, 9);
      paint(cr, l.accent, 2.5);
      face(cr, fx, cy, 1.0);
      ellipse(cr, fx, cy + 8, 7, 5);
      fillFlat(cr, hex(0x3b2416));
      blush(cr, fx, cy + 4, 0.9);
      break;
    }
  }
}

// Draws the arm hanging straight down with the shoulder near the top of the image, which is where
// the armB and armF bones are anchored. Movements swing it from that point. back darkens the
// colour so that the far arm stands apart from the near one.
void drawArm(cairo_t* cr, int role, int w, int h, bool back) {
  const Look l = look(role);
  Rgb c = role == Penguin ? l.fur : (role == Sheep ? l.limb : l.fur);
  if (role == Bear) c = hex(0x2f7de1);
  if (back) c = darker(c, 0.15);
  if (role == Penguin) {
    // Flipper.
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2.0 - 8, 4);
    // A Bezier curve is pulled towards its control points without reaching them, so the control at
    // w + 2 lies outside the image while the flipper itself stays inside.
    cairo_curve_to(cr, w + 2, 10, w / 2.0 + 6, h - 2, w / 2.0 - 2, h - 4);
    cairo_curve_to(cr, 2, h - 12, 2, 12, w / 2.0 - 8, 4);
    cairo_close_path(cr);
    paint(cr, c, kOutline);
    return;
  }
  roundRect(cr, w / 2.0 - 9, 3, 18, h - 10, 9);
  paint(cr, c, kOutline);
  circle(cr, w / 2.0, h - 10, 9);
  // The hand does not take the sleeve colour: the bear has a blue sleeve with a fur coloured hand.
  // Nor is the hand darkened for the back arm.
  paint(cr, role == Bear ? hex(0xb9783f) : (role == Sheep ? l.limb : l.fur), kOutline);
}

// Draws the leg straight down from a hip near the top of the image, the point the leg bones are
// anchored at. The foot is centred 5 units right of the leg, so the toes point the way the role
// faces.
void drawLeg(cairo_t* cr, int role, int w, int h, bool back) {
  const Look l = look(role);
  Rgb c = l.limb;
  if (role == Bunny) c = l.fur;
  if (role == Fox) c = hex(0x6b3a22);
  if (role == Bear) c = hex(0x2f7de1);
  if (back) c = darker(c, 0.15);
  roundRect(cr, w / 2.0 - 8, 2, 16, h - 12, 7);
  paint(cr, c, kOutline);
  Rgb foot = role == Penguin ? l.limb : (role == Bear ? hex(0xe8343f) : c);
  // For the bunny, fox and sheep foot was copied from c, which is already darkened for the back
  // leg, so their back foot is darkened twice. The penguin's and the bear's feet have a colour of
  // their own and are darkened once.
  if (back) foot = darker(foot, 0.12);
  ellipse(cr, w / 2.0 + 5, h - 9, 13, 7.5);
  paint(cr, foot, kOutline);
}

// Except for the bear's cape, the part lies to the left of its attachment point, so geom anchors
// it towards the right of the image. The cape hangs down from its top edge and is anchored there
// instead.
void drawTail(cairo_t* cr, int role, int w, int h) {
  const Look l = look(role);
  switch (role) {
    case Penguin:
      cairo_new_path(cr);
      cairo_move_to(cr, w - 4, h / 2.0 - 10);
      cairo_line_to(cr, 6, h / 2.0 + 4);
      cairo_line_to(cr, w - 4, h / 2.0 + 12);
      cairo_close_path(cr);
      paint(cr, l.fur, kOutline);
      break;
    case Bunny:
      // The smaller side sets the radius, which keeps the ball inside the image whatever its
      // proportions: 34 by 34 gives 13.
      circle(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0 - 4);
      paintWith(cr, hex(0xffffff), hex(0xd88aab), kOutline, 0.05);
      break;
    case Fox:
      cairo_new_path(cr);
      cairo_move_to(cr, w - 4, h / 2.0 + 6);
      cairo_curve_to(cr, w * 0.6, h - 2, w * 0.1, h * 0.9, 6, h * 0.3);
      cairo_curve_to(cr, w * 0.3, h * 0.05, w * 0.75, h * 0.15, w - 4, h / 2.0 + 6);
      cairo_close_path(cr);
      paint(cr, l.fur, kOutline);
      cairo_save(cr);
      cairo_new_path(cr);
      // This repeats the tail's outline as a clip so that the round pale tip cannot spill past the
      // edge. The path was used up by painting, hence the second copy; a change to one set of
      // curves has to be made in the other too.
      cairo_move_to(cr, w - 4, h / 2.0 + 6);
      cairo_curve_to(cr, w * 0.6, h - 2, w * 0.1, h * 0.9, 6, h * 0.3);
      cairo_curve_to(cr, w * 0.3, h * 0.05, w * 0.75, h * 0.15, w - 4, h / 2.0 + 6);
      cairo_clip(cr);
      circle(cr, 8, h * 0.32, w * 0.26);
      fillFlat(cr, l.belly);
      cairo_restore(cr);
      break;
    case Sheep:
      cairo_new_path(cr);
      circle(cr, w / 2.0 - 4, h / 2.0, 12);
      circle(cr, w / 2.0 + 6, h / 2.0 - 4, 11);
      circle(cr, w / 2.0 + 4, h / 2.0 + 7, 10);
      wool(cr, hex(0xfff7e8));
      break;
    default: {  // Bear: a red cape hanging from the shoulders.
      cairo_new_path(cr);
      cairo_move_to(cr, w * 0.3, 4);
      cairo_line_to(cr, w * 0.7, 4);
      cairo_curve_to(cr, w * 0.9, h * 0.4, w - 4, h * 0.8, w - 6, h - 6);
      cairo_curve_to(cr, w * 0.6, h - 14, w * 0.4, h - 2, 6, h - 10);
      cairo_curve_to(cr, w * 0.1, h * 0.6, w * 0.15, h * 0.3, w * 0.3, 4);
      cairo_close_path(cr);
      paint(cr, l.accent, kOutline);
      break;
    }
  }
}

// Size of the tail image, its attachment point relative to the middle of the body with y up, and
// the anchor inside the image that is pinned to that point.
struct RoleGeom {
  int tailW, tailH;
  double tailX, tailY, tailAx, tailAy;
};

RoleGeom geom(int role) {
  switch (role) {
    case Penguin: return {40, 36, -34, -18, 0.9, 0.5};
    case Bunny: return {34, 34, -38, -14, 0.7, 0.5};
    // The fox's anchor of 0.95 in a 96 wide image is 91.2 units from the left, so nearly the whole
    // tail sticks out behind the body. The cape's 0.97 below is a height: about 3 units under the
    // top of its 96 high image.
    case Fox: return {96, 70, -30, -14, 0.95, 0.4};
    case Sheep: return {40, 36, -40, -6, 0.7, 0.5};
    default: return {84, 96, -6, 24, 0.5, 0.97};
  }
}

// Fills in the movements shared by the five roles, driven by bone names that must match those in
// roleArmature, since validate rejects a track for an unknown bone. Positive angles turn clockwise
// on the picture. Looping movements end each track on the value it began with, so the wrap does
// not jump; the one-shots hold their last keys.
void runnerMoves(ArmDef& a, int role) {
  const double lean = role == Sheep ? 2 : 6;
  MoveDef stand{"stand", 1.2, true, {}};
  // The body's rise and stretch carry the head, arms and tail, which are its children. The legs
  // hang from root instead, so the feet stay still while the role breathes.
  stand.tracks["body"] = {{0, {{"y", 0}, {"scaleY", 1}}}, {0.6, {{"y", 3}, {"scaleY", 1.03}}}, {1.2, {{"y", 0}, {"scaleY", 1}}}};
  stand.tracks["head"] = {{0, {{"rotation", -3}}}, {0.6, {{"rotation", 3}}}, {1.2, {{"rotation", -3}}}};
  stand.tracks["armF"] = {{0, {{"rotation", -6}}}, {0.6, {{"rotation", 4}}}, {1.2, {{"rotation", -6}}}};
  stand.tracks["armB"] = {{0, {{"rotation", 6}}}, {0.6, {{"rotation", -4}}}, {1.2, {{"rotation", 6}}}};
  stand.tracks["tail"] = {{0, {{"rotation", -8}}}, {0.6, {{"rotation", 8}}}, {1.2, {{"rotation", -8}}}};

  // The sheep bounces more than it runs: a slower cycle of 0.5, a lean of 2 degrees rather than 6
  // and a hop of 14 rather than 6.
  MoveDef move{"move", role == Sheep ? 0.5 : 0.4, true, {}};
  const double d = move.duration;
  move.tracks["root"] = {{0, {{"rotation", lean}}}};
  // Front and back legs swing in opposition, and each arm opposes the leg of its own side: at time
  // 0 legF is at -38 while armF is at 45.
  move.tracks["legF"] = {{0, {{"rotation", -38}}}, {d / 2, {{"rotation", 38}}}, {d, {{"rotation", -38}}}};
  move.tracks["legB"] = {{0, {{"rotation", 38}}}, {d / 2, {{"rotation", -38}}}, {d, {{"rotation", 38}}}};
  move.tracks["armF"] = {{0, {{"rotation", 45}}}, {d / 2, {{"rotation", -45}}}, {d, {{"rotation", 45}}}};
  move.tracks["armB"] = {{0, {{"rotation", -45}}}, {d / 2, {{"rotation", 45}}}, {d, {{"rotation", -45}}}};
  const double hop = role == Sheep ? 14 : 6;
  // Two hops for each leg cycle. With d = 0.4 the body is highest at 0.1 and 0.3, when the legs
  // pass through vertical, and lowest at 0, 0.2 and 0.4, when they are spread widest.
  move.tracks["body"] = {{0, {{"y", 0}}}, {d / 4, {{"y", hop}}}, {d / 2, {{"y", 0}}}, {3 * d / 4, {{"y", hop}}}, {d, {{"y", 0}}}};
  move.tracks["head"] = {{0, {{"rotation", -4}}}, {d / 4, {{"rotation", 2}}}, {d / 2, {{"rotation", -4}}},
                         {3 * d / 4, {{"rotation", 2}}}, {d, {{"rotation", -4}}}};
  move.tracks["tail"] = {{0, {{"rotation", -14}}}, {d / 2, {{"rotation", 14}}}, {d, {{"rotation", -14}}}};

  MoveDef fly{"jump", 0.6, true, {}};
  // One key is enough for a constant: sample returns it for the whole movement, so the body keeps
  // its forward tilt of 14 degrees while arms and legs paddle.
  fly.tracks["root"] = {{0, {{"rotation", 14}}}};
  fly.tracks["armF"] = {{0, {{"rotation", -130}}}, {0.3, {{"rotation", -100}}}, {0.6, {{"rotation", -130}}}};
  fly.tracks["armB"] = {{0, {{"rotation", -100}}}, {0.3, {{"rotation", -130}}}, {0.6, {{"rotation", -100}}}};
  fly.tracks["legF"] = {{0, {{"rotation", 30}}}, {0.3, {{"rotation", 45}}}, {0.6, {{"rotation", 30}}}};
  fly.tracks["legB"] = {{0, {{"rotation", 50}}}, {0.3, {{"rotation", 35}}}, {0.6, {{"rotation", 50}}}};
  fly.tracks["head"] = {{0, {{"rotation", -10}}}};
  fly.tracks["tail"] = {{0, {{"rotation", 20}}}, {0.3, {{"rotation", 30}}}, {0.6, {{"rotation", 20}}}};

  MoveDef j2{"jump2", 0.5, false, {}};
  // A squash at the start, a stretch at 0.12 and back to normal size at 0.3. After its last key a
  // track holds, so the body keeps its normal size for the remaining 0.2.
  j2.tracks["body"] = {{0, {{"scaleX", 1.1}, {"scaleY", 0.88}}}, {0.12, {{"scaleX", 0.94}, {"scaleY", 1.1}}},
                       {0.3, {{"scaleX", 1}, {"scaleY", 1}}}};
  j2.tracks["armF"] = {{0, {{"rotation", 0}}}, {0.12, {{"rotation", -150}}}};
  j2.tracks["armB"] = {{0, {{"rotation", 0}}}, {0.12, {{"rotation", -140}}}};
  j2.tracks["legF"] = {{0, {{"rotation", 0}}}, {0.15, {{"rotation", -30}}}};
  j2.tracks["legB"] = {{0, {{"rotation", 0}}}, {0.15, {{"rotation", 25}}}};
  j2.tracks["head"] = {{0, {{"rotation", 0}}}, {0.15, {{"rotation", -8}}}};

  MoveDef j3{"jump3", 0.5, false, {}};
  // Turning root takes the whole figure round once. The end value must be 360 and not 0, although
  // the two look the same, because keys are interpolated as plain numbers and 0 to 0 would not
  // turn at all.
  j3.tracks["root"] = {{0, {{"rotation", 0}}}, {0.45, {{"rotation", 360}}}};
  j3.tracks["armF"] = {{0, {{"rotation", 0}}}, {0.1, {{"rotation", -100}}}, {0.45, {{"rotation", -100}}}, {0.5, {{"rotation", -20}}}};
  j3.tracks["armB"] = {{0, {{"rotation", 0}}}, {0.1, {{"rotation", 100}}}, {0.45, {{"rotation", 100}}}, {0.5, {{"rotation", 20}}}};
  j3.tracks["legF"] = {{0, {{"rotation", 0}}}, {0.1, {{"rotation", -50}}}, {0.45, {{"rotation", -50}}}, {0.5, {{"rotation", 0}}}};
  j3.tracks["legB"] = {{0, {{"rotation", 0}}}, {0.1, {{"rotation", -30}}}, {0.45, {{"rotation", -30}}}, {0.5, {{"rotation", 0}}}};

  MoveDef die{"die", 0.8, false, {}};
  // A small hop with a backward tilt, then a fall. Negative angles turn anticlockwise, so -90 lays
  // the role on its back, and the y of -40 brings it down to the ground.
  die.tracks["root"] = {{0, {{"rotation", 0}, {"y", 0}}}, {0.25, {{"rotation", -18}, {"y", 12}}},
                        {0.8, {{"rotation", -90}, {"y", -40}}}};
  die.tracks["head"] = {{0, {{"rotation", 0}}}, {0.2, {{"rotation", 15}}}, {0.4, {{"rotation", -15}}}, {0.8, {{"rotation", 10}}}};
  die.tracks["armF"] = {{0, {{"rotation", 0}}}, {0.3, {{"rotation", -160}}}};
  die.tracks["armB"] = {{0, {{"rotation", 0}}}, {0.3, {{"rotation", -150}}}};
  die.tracks["legF"] = {{0, {{"rotation", 0}}}, {0.5, {{"rotation", -40}}}};

  MoveDef attack{"attack", 0.4, false, {}};
  // Bones without a track stay in their rest pose, so just the near arm and the body act. Moving
  // the body 8 units to the right takes head, arms and tail along and leaves the feet planted.
  attack.tracks["armF"] = {{0, {{"rotation", 0}}}, {0.15, {{"rotation", -95}}}, {0.4, {{"rotation", 0}}}};
  attack.tracks["body"] = {{0, {{"x", 0}}}, {0.15, {{"x", 8}}}, {0.4, {{"x", 0}}}};

  a.moves = {stand, move, fly, j2, j3, die, attack};
}

}  // namespace

// role must be 1 to 5, because it indexes the name table unchecked; the empty first entry just
// lets the numbering start at 1. folder keeps its empty default.
ArmDef roleArmature(int role) {
  static const char* names[] = {"", "quil_penguin", "quil_pinkbunny", "quil_sleepingfox", "quil_tiaotiaoyang", "quil_superbear"};
  ArmDef a;
  a.name = names[role];
  a.w = 130;
  a.h = 170;
  const RoleGeom g = geom(role);
  // The drawing functions run after this one has returned, so they hold role by value.
  a.parts["body"] = {90, 80, [role](cairo_t* cr, int w, int h) { drawBody(cr, role, w, h); }};
  a.parts["head"] = {124, 160, [role](cairo_t* cr, int w, int h) { drawHead(cr, role, w, h); }};
  a.parts["armF"] = {30, 48, [role](cairo_t* cr, int w, int h) { drawArm(cr, role, w, h, false); }};
  a.parts["armB"] = {30, 48, [role](cairo_t* cr, int w, int h) { drawArm(cr, role, w, h, true); }};
  a.parts["legF"] = {40, 46, [role](cairo_t* cr, int w, int h) { drawLeg(cr, role, w, h, false); }};
  a.parts["legB"] = {40, 46, [role](cairo_t* cr, int w, int h) { drawLeg(cr, role, w, h, true); }};
  a.parts["tail"] = {g.tailW, g.tailH, [role](cairo_t* cr, int w, int h) { drawTail(cr, role, w, h); }};
  // Anchors count up from the bottom of the image. 41 / 46 therefore puts the hip 5 units below
  // the top of the leg, and 42 / 48 the shoulder 6 below the top of the arm. If the image heights
  // change, these have to follow.
  const double legAy = (46.0 - 5) / 46, armAy = (48.0 - 6) / 48;
  // Names, parts and order must equal the manifest's entry, and a parent must come before its
  // children; validate throws otherwise. Painting goes by z rather than by list order: tail, armB,
  // legB, legF, body, head, armF. root has no image and exists to move the whole figure. The
  // rotation and scales left out here keep their defaults of 0 and 1.
  a.bones = {
      {"root", "", "", 0, 0, 0.5, 0.5, 0},
      {"body", "root", "body", 0, -30, 0.5, 0.5, 2},
      {"tail", "body", "tail", g.tailX, g.tailY, g.tailAx, g.tailAy, -1},
      {"armB", "body", "armB", -30, 12, 0.5, armAy, 0},
      {"legB", "root", "legB", -14, -46, 0.5, legAy, 1},
      {"legF", "root", "legF", 14, -46, 0.5, legAy, 1.5},
      {"head", "body", "head", 2, 30, 0.5, 8.0 / 160, 3},
      {"armF", "body", "armF", 30, 10, 0.5, armAy, 4},
  };
  runnerMoves(a, role);
  return a;
}

namespace {

// ---- monsters ----

void flowerHead(cairo_t* cr, int w, int h, bool) {
  const double cx = w / 2.0, cy = h / 2.0;
  // Eight petals, 45 degrees apart, in two alternating pinks. They reach 30 + 18 = 48 units plus
  // half an outline, which fits the 52 available on each side of the 104 wide image. The yellow
  // disc comes later and hides their inner ends.
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    ellipse(cr, cx + cos(a) * 30, cy + sin(a) * 30, 18, 18);
    paint(cr, i % 2 ? hex(0xff5c8a) : hex(0xff7aa2), kOutline);
  }
  circle(cr, cx, cy, 30);
  paint(cr, hex(0xffd54a), kOutline);
  // Angry-cute brows, and a wide mouth with two teeth.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    // The outer end of the brow is 5 units higher than the inner one, and the slope towards the
    // middle makes the frown.
    cairo_move_to(cr, cx + side * 18, cy - 16);
    cairo_line_to(cr, cx + side * 6, cy - 11);
    setColor(cr, hex(0x5a2b1a));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    circle(cr, cx + side * 11, cy - 4, 4.5);
    fillFlat(cr, hex(0x2b2238));
  }
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 16, cy + 6);
  cairo_curve_to(cr, cx - 10, cy + 24, cx + 10, cy + 24, cx + 16, cy + 6);
  cairo_close_path(cr);
  paint(cr, hex(0xa3243f), 2.5);
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    // The teeth are triangles hanging just under the mouth's upper edge at cy + 6, and are painted
    // after the mouth so they show in front of it.
    cairo_move_to(cr, cx + side * 9, cy + 7);
    cairo_line_to(cr, cx + side * 3, cy + 7);
    cairo_line_to(cr, cx + side * 6, cy + 13);
    cairo_close_path(cr);
    fillFlat(cr, {1, 1, 1});
  }
}

// Draws a leaf whose stalk end is on the left and whose tip is on the right; flip mirrors it for
// the other side of the stem.
void leaf(cairo_t* cr, int w, int h, bool flip) {
  cairo_save(cr);
  if (flip) {
    // Together the shift and the negative scale send x to w - x, so in a 56 wide image the stalk
    // end moves from 4 to 52. The scale alone would put the leaf outside the image.
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 4, h / 2.0);
  cairo_curve_to(cr, w * 0.3, 2, w * 0.8, 4, w - 3, h / 2.0);
  cairo_curve_to(cr, w * 0.8, h - 4, w * 0.3, h - 2, 4, h / 2.0);
  cairo_close_path(cr);
  paint(cr, hex(0x5fc44a), kOutline);
  cairo_move_to(cr, 8, h / 2.0);
  cairo_line_to(cr, w - 12, h / 2.0);
  setColor(cr, hex(0x3c8c31));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void hedgehogBody(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0 - 6, cy = h / 2.0 + 8;
  // Spikes: a ring of soft triangles behind the body.
  cairo_new_path(cr);
  // Thirteen spikes, 15 degrees apart, run over the top of the body from about 171 to 366 degrees.
  // Each goes from the inner radius 46 out to a tip at 62, half a step further on, and back to 46,
  // where the next one starts. The factor 0.85 flattens the ring to suit the oval body.
  for (int i = 0; i <= 12; ++i) {
    double a = M_PI + i * M_PI / 12 - 0.15;
    double r1 = 46, r2 = 62;
    double a2 = a + M_PI / 24;
    if (i == 0) cairo_move_to(cr, cx + cos(a) * r1, cy + sin(a) * r1 * 0.85);
    cairo_line_to(cr, cx + cos(a2) * r2, cy + sin(a2) * r2 * 0.85);
    cairo_line_to(cr, cx + cos(a + M_PI / 12) * r1, cy + sin(a + M_PI / 12) * r1 * 0.85);
  }
  // These two corners close the shape below the spikes; the body ellipse is painted over them.
  cairo_line_to(cr, cx + 40, cy + 20);
  cairo_line_to(cr, cx - 40, cy + 20);
  cairo_close_path(cr);
  paint(cr, hex(0x8a5a3c), kOutline);
  ellipse(cr, cx, cy + 4, 46, 34);
  paint(cr, hex(0xa8734e), kOutline);
  ellipse(cr, cx + 10, cy + 14, 26, 16);
  fillFlat(cr, hex(0xf3d7b0));
}

// Drawn facing right, with the nose centred at x = 88 in the 96 wide image. monsterArmature
// mirrors the drawing, which brings the nose to x = 8 on the left.
void hedgehogHead(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0 - 4, cy = h / 2.0;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 24, cy - 20);
  cairo_curve_to(cr, cx + 10, cy - 30, cx + 40, cy - 8, cx + 44, cy + 2);
  cairo_curve_to(cr, cx + 40, cy + 14, cx + 10, cy + 26, cx - 24, cy + 20);
  cairo_curve_to(cr, cx - 36, cy + 8, cx - 36, cy - 10, cx - 24, cy - 20);
  cairo_close_path(cr);
  paint(cr, hex(0xf3d7b0), kOutline);
  circle(cr, cx + 44, cy + 1, 7);
  fillFlat(cr, hex(0x2b2238));
  circle(cr, cx + 8, cy - 6, 5);
  fillFlat(cr, hex(0x2b2238));
  circle(cr, cx + 9.5, cy - 8, 1.8);
  fillFlat(cr, {1, 1, 1});
  cairo_new_path(cr);
  cairo_move_to(cr, cx + 2, cy - 15);
  cairo_line_to(cr, cx + 14, cy - 11);
  setColor(cr, hex(0x5a2b1a));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx + 20, cy + 12);
  cairo_line_to(cr, cx + 34, cy + 10);
  setColor(cr, hex(0x5a2b1a));
  // The mouth uses the line width of 3 set for the brow, since cairo keeps it until it is changed.
  cairo_stroke(cr);
  ellipse(cr, cx - 2, cy + 8, 6, 4);
  fillFlat(cr, hex(0xff7f9e), 0.6);
}

}  // namespace

// Builds one of two unrelated skeletons that share the size and anchor set first. Both have the
// same two movement names, a looping stand and a one-shot attack.
ArmDef monsterArmature(bool hedgehog) {
  ArmDef a;
  a.w = 150;
  a.h = 140;
  a.ax = 0.5;
  a.ay = 0.25;
  if (!hedgehog) {
    a.name = "monster_flower";
    a.parts["stem"] = {20, 64, [](cairo_t* cr, int w, int h) {
                         roundRect(cr, w / 2.0 - 6, 0, 12, h, 6);
                         paint(cr, hex(0x4fae3c), 3.5);
                       }};
    a.parts["leafB"] = {56, 28, [](cairo_t* cr, int w, int h) { leaf(cr, w, h, true); }};
    a.parts["leafF"] = {56, 28, [](cairo_t* cr, int w, int h) { leaf(cr, w, h, false); }};
    a.parts["head"] = {104, 104, [](cairo_t* cr, int w, int h) { flowerHead(cr, w, h, false); }};
    // The stem is the parent of all the rest and is anchored at its bottom edge, so turning it
    // sways the whole plant from the ground. Each leaf is anchored at its stalk end: the right
    // edge for the mirrored leafB, the left edge for leafF.
    a.bones = {
        {"stem", "", "stem", 0, -35, 0.5, 0.0, 0},
        {"leafB", "stem", "leafB", -4, 18, 1.0, 0.5, -1},
        {"leafF", "stem", "leafF", 4, 28, 0.0, 0.5, 1},
        {"head", "stem", "head", 0, 58, 0.5, 0.45, 2},
    };
    MoveDef stand{"stand", 1.4, true, {}};
    stand.tracks["stem"] = {{0, {{"rotation", -4}}}, {0.7, {{"rotation", 4}}}, {1.4, {{"rotation", -4}}}};
    // The head turns against the stem and stays nearly upright: at time 0 the stem's -4 and the
    // head's 6 add up to 2 degrees.
    stand.tracks["head"] = {{0, {{"rotation", 6}, {"scaleX", 1}}}, {0.7, {{"rotation", -6}, {"scaleX", 1.05}}},
                            {1.4, {{"rotation", 6}, {"scaleX", 1}}}};
    stand.tracks["leafF"] = {{0, {{"rotation", -10}}}, {0.7, {{"rotation", 10}}}, {1.4, {{"rotation", -10}}}};
    stand.tracks["leafB"] = {{0, {{"rotation", 10}}}, {0.7, {{"rotation", -10}}}, {1.4, {{"rotation", 10}}}};
    MoveDef attack{"attack", 0.7, false, {}};
    // Winds up to the right until 0.25, then strikes to the left at 0.45 while the head swells to
    // 1.35. The last keys are not the rest pose, so the plant stays leaning and enlarged when the
    // movement is over.
    attack.tracks["stem"] = {{0, {{"rotation", 0}}}, {0.25, {{"rotation", 18}}}, {0.45, {{"rotation", -35}}}, {0.7, {{"rotation", -25}}}};
    attack.tracks["head"] = {{0, {{"scaleX", 1}, {"scaleY", 1}}}, {0.25, {{"scaleX", 0.9}, {"scaleY", 0.9}}},
                             {0.45, {{"scaleX", 1.35}, {"scaleY", 1.35}}}, {0.7, {{"scaleX", 1.25}, {"scaleY", 1.25}}}};
    a.moves = {stand, attack};
  } else {
    a.name = "monster_hedgehog";
    // Drawn facing left, towards the runner who comes from the left.
    auto mirrored = [](void (*draw)(cairo_t*, int, int)) {
      // The inner function keeps its own copy of the pointer because it is called after mirrored
      // has returned. The flip stays set on the context, which does not matter to drawPose, as it
      // makes a new Canvas for each part.
      return [draw](cairo_t* cr, int w, int h) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
        draw(cr, w, h);
      };
    };
    a.parts["body"] = {130, 100, mirrored(hedgehogBody)};
    a.parts["head"] = {96, 64, mirrored(hedgehogHead)};
    a.parts["legF"] = {24, 26, [](cairo_t* cr, int w, int h) {
                        ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 3, h / 2.0 - 3);
                        paint(cr, hex(0x6b4128), 3);
                      }};
    // Both legs share one drawing but remain separate parts, because art is looked up by part
    // name.
    a.parts["legB"] = a.parts["legF"];
    // The body is the topmost bone, so unlike the roles the legs move and tilt along with it. The
    // head's anchor of 0.7 is near the neck, which the mirroring puts on the right side of the
    // image.
    a.bones = {
        {"body", "", "body", 6, 16, 0.5, 0.5, 1},
        {"legB", "body", "legB", 22, -36, 0.5, 0.5, 0},
        {"legF", "body", "legF", -22, -36, 0.5, 0.5, 2},
        {"head", "body", "head", -44, -2, 0.7, 0.5, 3},
    };
    MoveDef stand{"stand", 1.0, true, {}};
    stand.tracks["body"] = {{0, {{"scaleY", 1}, {"y", 0}}}, {0.5, {{"scaleY", 1.05}, {"y", 2}}}, {1.0, {{"scaleY", 1}, {"y", 0}}}};
    stand.tracks["head"] = {{0, {{"rotation", 5}}}, {0.5, {{"rotation", -5}}}, {1.0, {{"rotation", 5}}}};
    MoveDef attack{"attack", 0.6, false, {}};
    // A step back of 14 to the right, then a lunge to -40 on the left with the front dipping. It
    // ends at -30 rather than at the rest position.
    attack.tracks["body"] = {{0, {{"x", 0}, {"rotation", 0}}}, {0.2, {{"x", 14}, {"rotation", 10}}},
                             {0.4, {{"x", -40}, {"rotation", -20}}}, {0.6, {{"x", -30}, {"rotation", -10}}}};
    // scaleY is first set at 0.4, so sample starts it from 1 at time 0: halfway there, at 0.2, it
    // is 1.1.
    attack.tracks["head"] = {{0, {{"scaleX", 1}}}, {0.4, {{"scaleX", 1.3}, {"scaleY", 1.2}}}, {0.6, {{"scaleX", 1.2}, {"scaleY", 1.1}}}};
    a.moves = {stand, attack};
  }
  return a;
}

namespace {

// ---- boss: a big purple bear with bat wings and a crown ----

const Rgb kBossFur = hex(0x7a4fb0);

void bossBody(cairo_t* cr, int w, int h) {
  ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 5, h / 2.0 - 5);
  paint(cr, kBossFur, 5);
  // A light belly: the question is drawn over it.
  ellipse(cr, w / 2.0, h / 2.0 + 6, w / 2.0 - 26, h / 2.0 - 26);
  fillFlat(cr, hex(0xe9dcff));
}

void bossHead(cairo_t* cr, int w, int h) {
  // The centre sits 14 units below the middle to make room for the crown: in the 200 high image cy
  // is 114 and the crown's top point is at y = 18.
  const double cx = w / 2.0, cy = h / 2.0 + 14;
  for (int side : {-1, 1}) {
    // Ears and horns are drawn before the skull, which covers their lower ends. The crown follows
    // after the skull because it sits in front of it.
    circle(cr, cx + side * 52, cy - 44, 22);
    paint(cr, kBossFur, 5);
    circle(cr, cx + side * 52, cy - 44, 10);
    fillFlat(cr, hex(0xe9dcff));
    // Small horns.
    cairo_new_path(cr);
    cairo_move_to(cr, cx + side * 22, cy - 58);
    cairo_line_to(cr, cx + side * 30, cy - 86);
    cairo_line_to(cr, cx + side * 38, cy - 56);
    cairo_close_path(cr);
    paint(cr, hex(0xffe08a), 3.5);
  }
  circle(cr, cx, cy, 64);
  paint(cr, kBossFur, 5);
  ellipse(cr, cx, cy + 22, 32, 24);
  fillFlat(cr, hex(0xe9dcff));
  // Crown.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 30, cy - 56);
  cairo_line_to(cr, cx - 34, cy - 88);
  cairo_line_to(cr, cx - 14, cy - 72);
  cairo_line_to(cr, cx, cy - 96);
  cairo_line_to(cr, cx + 14, cy - 72);
  cairo_line_to(cr, cx + 34, cy - 88);
  cairo_line_to(cr, cx + 30, cy - 56);
  cairo_close_path(cr);
  paint(cr, hex(0xffc928), 4);
  circle(cr, cx, cy - 66, 6);
  fillFlat(cr, hex(0xff4f6d));
  // Grumpy-cute face.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + side * 36, cy - 20);
    cairo_line_to(cr, cx + side * 12, cy - 10);
    setColor(cr, hex(0x2b1740));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    ellipse(cr, cx + side * 22, cy, 7, 9);
    fillFlat(cr, hex(0x2b1740));
    // The glint is shifted 2 to the right in both eyes, not mirrored, so the light seems to come
    // from one side.
    circle(cr, cx + side * 22 + 2, cy - 3, 2.5);
    fillFlat(cr, {1, 1, 1});
  }
  ellipse(cr, cx, cy + 14, 10, 7);
  fillFlat(cr, hex(0x2b1740));
  cairo_new_path(cr);
  // With y pointing down, 207 to 333 degrees is the upper part of the circle, so the mouth curves
  // downwards at its ends.
  cairo_arc(cr, cx, cy + 40, 12, M_PI * 1.15, M_PI * 1.85);
  setColor(cr, hex(0x2b1740));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // One little fang.
  cairo_new_path(cr);
  cairo_move_to(cr, cx + 6, cy + 30);
  cairo_line_to(cr, cx + 12, cy + 30);
  cairo_line_to(cr, cx + 9, cy + 37);
  cairo_close_path(cr);
  fillFlat(cr, {1, 1, 1});
}

// Draws the wing with its root on the right edge and its tip on the left, as wingB needs it. The
// lower edge is made of separate curves meeting in points, which gives the scalloped look of a bat
// wing.
void bossWing(cairo_t* cr, int w, int h, bool back) {
  const Rgb c = back ? hex(0x4a2d78) : hex(0x5b3a91);
  cairo_new_path(cr);
  cairo_move_to(cr, w - 6, h * 0.35);
  cairo_curve_to(cr, w * 0.6, 4, w * 0.2, 4, 6, h * 0.2);
  cairo_curve_to(cr, w * 0.15, h * 0.45, w * 0.1, h * 0.6, 14, h * 0.8);
  cairo_curve_to(cr, w * 0.3, h * 0.62, w * 0.38, h * 0.7, w * 0.45, h * 0.9);
  cairo_curve_to(cr, w * 0.55, h * 0.7, w * 0.65, h * 0.7, w * 0.75, h * 0.85);
  cairo_curve_to(cr, w * 0.8, h * 0.6, w - 6, h * 0.55, w - 6, h * 0.35);
  cairo_close_path(cr);
  paint(cr, c, 4.5);
}

}  // namespace

ArmDef bossArmature() {
  ArmDef a;
  a.name = "sk_vuskglenmor_boss_bianfudamowang";
  a.w = 300;
  a.h = 360;
  a.ax = 0.5;
  a.ay = 0.62;
  a.parts["body"] = {210, 190, [](cairo_t* cr, int w, int h) { bossBody(cr, w, h); }};
  a.parts["head"] = {200, 200, [](cairo_t* cr, int w, int h) { bossHead(cr, w, h); }};
  a.parts["wingB"] = {170, 130, [](cairo_t* cr, int w, int h) { bossWing(cr, w, h, true); }};
  a.parts["wingF"] = {170, 130, [](cairo_t* cr, int w, int h) {
                        // Mirrors the drawing so that the root moves to the left edge. This
                        // belongs with the anchors in the bone list, 0.0 for wingF and 1.0 for
                        // wingB, which put both hinges at the body.
                        cairo_translate(cr, w, 0);
                        cairo_scale(cr, -1, 1);
                        bossWing(cr, w, h, false);
                      }};
  auto arm = [](cairo_t* cr, int w, int h) {
    roundRect(cr, w / 2.0 - 18, 4, 36, h - 14, 18);
    paint(cr, kBossFur, 4.5);
    circle(cr, w / 2.0, h - 20, 18);
    paint(cr, hex(0x9a72cf), 4);
  };
  a.parts["armB"] = {48, 100, arm};
  a.parts["armF"] = {48, 100, arm};
  auto leg = [](cairo_t* cr, int w, int h) {
    roundRect(cr, w / 2.0 - 22, 4, 44, h - 20, 18);
    paint(cr, kBossFur, 4.5);
    ellipse(cr, w / 2.0, h - 16, 28, 13);
    paint(cr, hex(0x5b3a91), 4);
  };
  a.parts["legB"] = {64, 80, leg};
  a.parts["legF"] = {64, 80, leg};
  // Wings have negative z and stay behind everything; the arms come in front of the body and the
  // head in front of the arms. Bones with equal z, such as the two arms, are painted in list
  // order. The legs hang from root, so they do not follow the body's bobbing.
  a.bones = {
      {"root", "", "", 0, 0, 0.5, 0.5, 0},
      {"body", "root", "body", 0, -95, 0.5, 0.5, 2},
      {"wingB", "body", "wingB", -70, 50, 1.0, 0.4, -2},
      {"wingF", "body", "wingF", 70, 50, 0.0, 0.4, -1},
      {"armB", "body", "armB", -92, 40, 0.5, 0.9, 3},
      {"armF", "body", "armF", 92, 40, 0.5, 0.9, 3},
      {"legB", "root", "legB", -50, -170, 0.5, 0.9, 1},
      {"legF", "root", "legF", 50, -170, 0.5, 0.9, 1},
      {"head", "body", "head", 0, 100, 0.5, 0.2, 4},
  };
  // Idle hover with flapping wings.
  MoveDef a1{"Animation1", 1.2, true, {}};
  // The wings are mirror images, so a symmetric flap needs opposite signs; the arms below work the
  // same way.
  a1.tracks["wingB"] = {{0, {{"rotation", -12}}}, {0.6, {{"rotation", 14}}}, {1.2, {{"rotation", -12}}}};
  a1.tracks["wingF"] = {{0, {{"rotation", 12}}}, {0.6, {{"rotation", -14}}}, {1.2, {{"rotation", 12}}}};
  a1.tracks["body"] = {{0, {{"y", 0}}}, {0.6, {{"y", 6}}}, {1.2, {{"y", 0}}}};
  a1.tracks["head"] = {{0, {{"rotation", -4}}}, {0.6, {{"rotation", 4}}}, {1.2, {{"rotation", -4}}}};
  a1.tracks["armB"] = {{0, {{"rotation", 10}}}, {0.6, {{"rotation", -6}}}, {1.2, {{"rotation", 10}}}};
  a1.tracks["armF"] = {{0, {{"rotation", -10}}}, {0.6, {{"rotation", 6}}}, {1.2, {{"rotation", -10}}}};
  // Hit: a flinch.
  MoveDef a2{"Animation2", 0.5, false, {}};
  // The whole figure is knocked 20 units to the right within 0.1 and takes the other 0.4 to
  // settle, so the hit is quick and the recovery slow.
  a2.tracks["root"] = {{0, {{"x", 0}, {"rotation", 0}}}, {0.1, {{"x", 20}, {"rotation", 8}}}, {0.5, {{"x", 0}, {"rotation", 0}}}};
  a2.tracks["head"] = {{0, {{"scaleX", 1}, {"scaleY", 1}}}, {0.1, {{"scaleX", 1.1}, {"scaleY", 0.9}}}, {0.5, {{"scaleX", 1}, {"scaleY", 1}}}};
  // Shake.
  MoveDef a3{"Animation3", 0.6, false, {}};
  // Swings between -12 and 12 in steps of 0.1, then takes 0.2 to come to rest. Meanwhile the arms
  // go up and stay near 140 degrees when the movement ends.
  a3.tracks["root"] = {{0, {{"x", 0}}}, {0.1, {{"x", -12}}}, {0.2, {{"x", 12}}}, {0.3, {{"x", -12}}}, {0.4, {{"x", 12}}}, {0.6, {{"x", 0}}}};
  a3.tracks["armB"] = {{0, {{"rotation", 0}}}, {0.3, {{"rotation", 150}}}, {0.6, {{"rotation", 140}}}};
  a3.tracks["armF"] = {{0, {{"rotation", 0}}}, {0.3, {{"rotation", -150}}}, {0.6, {{"rotation", -140}}}};
  // Defeated: dizzy wobble, wings drooping (loops).
  MoveDef a4{"Animation4", 1.0, true, {}};
  a4.tracks["root"] = {{0, {{"rotation", -6}}}, {0.5, {{"rotation", 6}}}, {1.0, {{"rotation", -6}}}};
  a4.tracks["head"] = {{0, {{"rotation", 12}}}, {0.5, {{"rotation", -12}}}, {1.0, {{"rotation", 12}}}};
  // The wings and arms have a single key each and so hold still; the swaying comes from root and
  // head, which turn in opposite directions.
  a4.tracks["wingB"] = {{0, {{"rotation", 30}}}};
  a4.tracks["wingF"] = {{0, {{"rotation", -30}}}};
  a4.tracks["armB"] = {{0, {{"rotation", 150}}}};
  a4.tracks["armF"] = {{0, {{"rotation", -150}}}};
  a.moves = {a1, a2, a3, a4};
  return a;
}

ArmDef giftArmature() {
  ArmDef a;
  a.name = "quil_effect_giftbox";
  a.w = 120;
  a.h = 110;
  a.parts["shadow"] = {110, 20, [](cairo_t* cr, int w, int h) {
                         ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 2, h / 2.0 - 2);
                         fillFlat(cr, hex(0x000000), 0.18);
                       }};
  a.parts["base"] = {100, 70, [](cairo_t* cr, int w, int h) {
                       roundRect(cr, 3, 3, w - 6, h - 6, 10);
                       paint(cr, hex(0xff5b7f), kOutline);
                       cairo_rectangle(cr, w / 2.0 - 9, 5, 18, h - 10);
                       fillFlat(cr, hex(0xffd84a));
                       for (int i = 0; i < 3; ++i) {
                         // The middle star would land at x = 50, right on the ribbon that runs
                         // from 41 to 59, so it is moved 14 further right. The centres come out at
                         // (16, 24), (64, 46) and (84, 24).
                         star(cr, 16 + i * 34 + (i == 1 ? 14 : 0), 24 + (i % 2) * 22, 6, 3);
                         fillFlat(cr, hex(0xffffff), 0.7);
                       }
                     }};
  a.parts["lid"] = {112, 30, [](cairo_t* cr, int w, int h) {
                      roundRect(cr, 3, 3, w - 6, h - 6, 8);
                      paint(cr, hex(0xff7a98), kOutline);
                      cairo_rectangle(cr, w / 2.0 - 9, 5, 18, h - 10);
                      fillFlat(cr, hex(0xffd84a));
                    }};
  a.parts["bow"] = {70, 40, [](cairo_t* cr, int w, int h) {
                      for (int side : {-1, 1}) {
                        ellipse(cr, w / 2.0 + side * 17, h / 2.0, 16, 12);
                        paint(cr, hex(0xffd84a), 3.5);
                      }
                      circle(cr, w / 2.0, h / 2.0, 8);
                      paint(cr, hex(0xffb830), 3);
                    }};
  // shadow, base and lid have no parent, so each can move and fade on its own when the box opens.
  // The bow belongs to the lid and follows both its motion and its opacity.
  a.bones = {
      {"shadow", "", "shadow", 0, -52, 0.5, 0.5, 0},
      {"base", "", "base", 0, -20, 0.5, 0.5, 1},
      {"lid", "", "lid", 0, 24, 0.5, 0.5, 2},
      {"bow", "lid", "bow", 0, 22, 0.5, 0.3, 3},
  };
  MoveDef close{"close", 1.6, true, {}};
  // The box rests for the first second, rattles until 1.4 and rests again until the loop restarts
  // at 1.6. The last key sets only y; rotation keeps the 0 it reached at 1.3.
  close.tracks["lid"] = {{0, {{"y", 0}, {"rotation", 0}}}, {1.0, {{"y", 0}, {"rotation", 0}}}, {1.1, {{"y", 6}, {"rotation", -5}}},
                         {1.2, {{"y", 0}, {"rotation", 5}}}, {1.3, {{"y", 4}, {"rotation", 0}}}, {1.4, {{"y", 0}}}};
  close.tracks["base"] = {{0, {{"scaleY", 1}}}, {1.0, {{"scaleY", 1}}}, {1.1, {{"scaleY", 0.94}}}, {1.25, {{"scaleY", 1.03}}}, {1.4, {{"scaleY", 1}}}};
  MoveDef open{"open", 0.6, false, {}};
  // Repeating opacity 255 at 0.3 delays the fade to the second half; without it the lid would
  // start fading at once. At 0.45 it is at 127.5.
  open.tracks["lid"] = {{0, {{"y", 0}, {"x", 0}, {"rotation", 0}, {"opacity", 255}}},
                        {0.3, {{"y", 60}, {"x", 30}, {"rotation", 40}, {"opacity", 255}}},
                        {0.6, {{"y", 40}, {"x", 60}, {"rotation", 80}, {"opacity", 0}}}};
  // The key at 0.15 leaves opacity out, which then runs between the 255 at 0 and the 255 at 0.35,
  // so the base fades only after that. Its scale stays at 1 from 0.35 on.
  open.tracks["base"] = {{0, {{"scaleX", 1}, {"scaleY", 1}, {"opacity", 255}}}, {0.15, {{"scaleX", 1.1}, {"scaleY", 0.9}}},
                         {0.35, {{"scaleX", 1}, {"scaleY", 1}, {"opacity", 255}}}, {0.6, {{"opacity", 0}}}};
  open.tracks["shadow"] = {{0, {{"opacity", 255}}}, {0.6, {{"opacity", 0}}}};
  a.moves = {close, open};
  return a;
}

// Registers the armatures, then the composite pictures made from them. A definition that disagrees
// with the manifest throws out of registerArmature, and nothing after it is registered.
void addCharacters(Registry& r) {
  for (int role = 1; role <= 5; ++role) registerArmature(r, roleArmature(role));
  registerArmature(r, monsterArmature(false));
  registerArmature(r, monsterArmature(true));
  registerArmature(r, bossArmature());
  registerArmature(r, giftArmature());

  // Carousel pictures, the title's running animals and the all-right bunny: the rest pose, large.
  struct Pic {
    const char* name;
    int role, w, h;
    double scale;
  };
  const Pic pics[] = {
      {"img/UI0_role1_penguin.png", Penguin, 260, 320, 1.55}, {"img/UI0_role2_bunny.png", Bunny, 260, 320, 1.55},
      {"img/UI0_role3_fox.png", Fox, 260, 320, 1.55},         {"img/UI0_role4_sheep.png", Sheep, 260, 320, 1.55},
      {"img/UI0_role5_bear.png", Bear, 260, 320, 1.55},       {"img/rolerabbit.png", Bunny, 170, 200, 1.0},
      {"img/rolepenguin.png", Penguin, 170, 200, 1.0},        {"img/rolefox.png", Fox, 170, 200, 1.0},
      {"img/rolebear.png", Bear, 170, 200, 1.0},              {"img/rolesheep.png", Sheep, 170, 200, 1.0},
  };
  for (const Pic& p : pics) {
    const int role = p.role;
    const double scale = p.scale;
    // The width decides the pose: pictures narrower than 200 show the role running, the others the
    // rest pose. A new entry in the table gets its pose the same way.
    const bool title = p.w < 200;
    // The values are captured as copies because pics is a local table that is gone once this
    // function returns. The armature is rebuilt when the picture is drawn.
    r.image(p.name, p.w, p.h, [role, scale, title](cairo_t* cr, int w, int h) {
      const ArmDef a = roleArmature(role);
      // The fox moves right by 10 * scale, 15.5 in the large picture, to make room for its long
      // tail. Time 0.1 is a quarter of the usual 0.4 cycle, with the body at the top of its hop;
      // the sheep's cycle is 0.5, so its legs are still slightly apart.
      drawPose(cr, a, w / 2.0 + (role == Fox ? 10 * scale : 0), h / 2.0 + 6 * scale, scale, title ? "move" : "",
               title ? 0.1 : 0);
    });
  }
  r.image("img/UI3_allrightbunny.png", 280, 300, [](cairo_t* cr, int w, int h) {
    for (int i = 0; i < 7; ++i) {
      star(cr, 30 + i * 37, 30 + (i % 2) * 26, 14, 6);
      paint(cr, i % 2 ? hex(0xffd23f) : hex(0xff8fb8), 3);
    }
    // At 0.3 the body is back to its normal size while the arms still hold their last keys of -150
    // and -140, which gives a cheering pose.
    drawPose(cr, roleArmature(Bunny), w / 2.0, h / 2.0 + 30, 1.4, "jump2", 0.3);
  });
}

}  // namespace resgen
