// Buttons, panels, captions and icons of every screen and dialog, and the core popups' own images.
// Panels keep their rounded corners inside the nine-slice insets the screens use, so they stretch
// cleanly; buttons have a visible base so they look pressable.

#include <cmath>

#include "Registry.h"

namespace resgen {

namespace {

const Rgb kInk = hex(0x4a3c5c);
const Rgb kWhite = hex(0xffffff);

// A soft panel: outer border, inner face, a light top band.
void panel(cairo_t* cr, int w, int h, Rgb face, Rgb border, double radius, double bw = 8) {
  // Half of the border lies outside the path, so the path is inset by bw / 2 plus a 2 pixel
  // margin. With w = 240 and bw = 9 it runs from 6.5 to 233.5, which leaves the border's outer
  // edge at 2. A smaller inset would cut the border at the canvas edge.
  roundRect(cr, bw / 2 + 2, bw / 2 + 2, w - bw - 4, h - bw - 4, radius);
  paintWith(cr, face, border, bw, 0.06);
  // The band starts 6 pixels inside the border and is 18% of the height, capped at 30: a 120 high
  // panel gets 21.6, a 200 high one would get 36 and is held to 30. Its radius shrinks by the same
  // bw + 6 so that its corners follow the outer ones, but not below 4. The literals are doubles
  // because std::min and std::max need both arguments of one type.
  roundRect(cr, bw + 6, bw + 6, w - 2 * bw - 12, std::min(30.0, h * 0.18), std::max(4.0, radius - bw - 6));
  fillFlat(cr, kWhite, 0.25);
}

// A pill or rounded button with a darker base under it, so it reads as something to press.
void button(cairo_t* cr, int w, int h, Rgb c, bool pressed = false, double radius = -1) {
  // A negative radius asks for the pill shape, which follows the height: h = 90 gives 41. Images
  // that need straight sides pass their own radius.
  if (radius < 0) radius = h / 2.0 - 4;
  const double base = pressed ? 2 : 7;
  roundRect(cr, 3, 3 + base, w - 6, h - 6 - base, radius);
  fillFlat(cr, darker(c, 0.45));
  // Only this y differs from the base's rectangle. The face must be drawn after the base, as it
  // covers all of the base but the strip below.
  roundRect(cr, 3, 3 + (pressed ? base : 0), w - 6, h - 6 - base, radius);
  paintWith(cr, pressed ? darker(c, 0.12) : c, darker(c, 0.5), 3.5, 0.22);
  // The highlight is placed from the face's own top edge, so it sinks with the face, and it is
  // half as strong when pressed.
  gloss(cr, w / 2.0, 3 + (pressed ? base : 0) + (h - base) * 0.22, w * 0.38, (h - base) * 0.14, pressed ? 0.25 : 0.5);
}

// The round counterpart of button: two discs of radius r - base / 2, one shifted down and one up.
// For 110 x 110 the raised face is centred at y 52 with radius 48 and the base at y 58. Whatever
// is drawn on a raised face should therefore be centred at h / 2 - 3, and on a pressed one at h /
// 2.
void roundButton(cairo_t* cr, int w, int h, Rgb c, bool pressed = false) {
  const double r = std::min(w, h) / 2.0 - 4;
  const double base = pressed ? 2 : 6;
  circle(cr, w / 2.0, h / 2.0 + base / 2, r - base / 2);
  fillFlat(cr, darker(c, 0.45));
  // Pressed, the two shifts cancel and the face sits exactly at h / 2. Raised, it sits base / 2 =
  // 3 above the middle.
  circle(cr, w / 2.0, h / 2.0 - base / 2 + (pressed ? base / 2 : 0), r - base / 2);
  paintWith(cr, pressed ? darker(c, 0.12) : c, darker(c, 0.5), 3.5, 0.22);
  gloss(cr, w / 2.0, h * 0.3, r * 0.6, r * 0.3, pressed ? 0.25 : 0.5);
}

// Centres one line of text and shrinks it a unit at a time until it fits w - 16, that is 8 pixels
// free on each side. A size of 0 or less starts from 72% of the height, so h = 56 starts at 40.32.
// A size passed in is only a starting point and can shrink too. Shrinking stops once the size is
// 10 or less, even if the text is still too wide.
void caption(cairo_t* cr, int w, int h, const std::string& t, Rgb fill, Rgb outline, double size = 0) {
  if (size <= 0) size = h * 0.72;
  while (size > 10 && textWidth(cr, t, size) > w - 16) size -= 1;
  // The outline is 16% of the final size, but at least 4, so text of size 25 or smaller keeps an
  // outline of 4.
  text(cr, t, w / 2.0, h / 2.0, size, fill, outline, std::max(4.0, size * 0.16));
}

// ---- icons drawn in a box centred at (cx, cy) of size s ----

void iconGear(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  // The teeth are the points of an eight-pointed star whose inner radius is close to its outer
  // one: at s = 68.2 about 24.6 against 31.4. Bringing the inner radius further in turns the gear
  // into a spiky star.
  star(cr, cx, cy, s * 0.46, s * 0.36, 8, -90);
  paintWith(cr, c, darker(c, 0.5), 3);
  // The hub is a dark disc painted on top, not a real hole, so the button below does not show
  // through.
  circle(cr, cx, cy, s * 0.15);
  fillFlat(cr, darker(c, 0.5));
}

void iconBook(cairo_t* cr, double cx, double cy, double s) {
  roundRect(cr, cx - s * 0.42, cy - s * 0.34, s * 0.84, s * 0.68, s * 0.08);
  paint(cr, hex(0x4fa3ff), 3);
  cairo_rectangle(cr, cx - 2, cy - s * 0.32, 4, s * 0.64);
  fillFlat(cr, hex(0x2d5f9e));
  // The text lines of both pages are gathered into one path, three rows of two, and filled once
  // after the loop. cairo_rectangle appends to the current path, so nothing inside the loop may
  // fill or restart it.
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, cx - s * 0.34, cy - s * 0.18 + i * s * 0.14, s * 0.26, 3);
    cairo_rectangle(cr, cx + s * 0.08, cy - s * 0.18 + i * s * 0.14, s * 0.26, 3);
  }
  fillFlat(cr, kWhite, 0.9);
  star(cr, cx + s * 0.3, cy - s * 0.32, s * 0.14, s * 0.06);
  paint(cr, hex(0xffd23f), 2);
}

void iconCross(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  // cairo_move_to starts a new subpath but keeps what the path already holds, so the path is
  // cleared first. Otherwise remains of an earlier shape would be stroked along with the cross.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.2, cy - s * 0.2);
  cairo_line_to(cr, cx + s * 0.2, cy + s * 0.2);
  cairo_move_to(cr, cx + s * 0.2, cy - s * 0.2);
  cairo_line_to(cr, cx - s * 0.2, cy + s * 0.2);
  setColor(cr, c);
  // The arms reach 0.2 of s from the centre, much less than the box. That is why callers on round
  // buttons pass the full width: at s = 80 each arm reaches 16 pixels each way and is 10.4 thick.
  cairo_set_line_width(cr, s * 0.13);
  cairo_stroke(cr);
}

void iconPlay(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_new_path(cr);
  // The triangle reaches further right (0.32) than left (0.22), which keeps its visual weight near
  // cx, since most of its area lies at the left edge.
  cairo_move_to(cr, cx - s * 0.22, cy - s * 0.3);
  cairo_line_to(cr, cx + s * 0.32, cy);
  cairo_line_to(cr, cx - s * 0.22, cy + s * 0.3);
  cairo_close_path(cr);
  paintWith(cr, c, darker(c, 0.4), 3, 0.05);
}

void iconArrowBack(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_new_path(cr);
  // The outline starts at the tip and runs round the upper half, the shaft and the lower half.
  // Each vertex above cy has a mirror below it, so a change to one needs the same change to the
  // other.
  cairo_move_to(cr, cx - s * 0.3, cy);
  cairo_line_to(cr, cx - s * 0.02, cy - s * 0.26);
  cairo_line_to(cr, cx - s * 0.02, cy - s * 0.1);
  cairo_line_to(cr, cx + s * 0.3, cy - s * 0.1);
  cairo_line_to(cr, cx + s * 0.3, cy + s * 0.1);
  cairo_line_to(cr, cx - s * 0.02, cy + s * 0.1);
  cairo_line_to(cr, cx - s * 0.02, cy + s * 0.26);
  cairo_close_path(cr);
  paintWith(cr, c, darker(c, 0.4), 3, 0.05);
}

void iconRetry(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_new_path(cr);
  // Angles grow clockwise on screen because y points down. The arc runs from 18 to 288 degrees,
  // three quarters of a circle, and leaves its gap at the upper right for the arrowhead. The path
  // must be empty here, as cairo_arc would otherwise draw a line from the current point to the
  // arc's start.
  cairo_arc(cr, cx, cy, s * 0.24, M_PI * 0.1, M_PI * 1.6);
  setColor(cr, c);
  cairo_set_line_width(cr, s * 0.12);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // This is the arc's end point, so the angle must stay equal to the end angle passed to
  // cairo_arc. At s = 80 it lies about 5.9 right of and 18.3 above the centre, and the head's tip
  // goes 12.8 further right, the way the arc is heading there.
  const double ax = cx + s * 0.24 * cos(M_PI * 1.6), ay = cy + s * 0.24 * sin(M_PI * 1.6);
  cairo_move_to(cr, ax + s * 0.16, ay - s * 0.02);
  cairo_line_to(cr, ax - s * 0.06, ay - s * 0.16);
  cairo_line_to(cr, ax - s * 0.04, ay + s * 0.14);
  cairo_close_path(cr);
  fillFlat(cr, c);
}

void iconHome(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_new_path(cr);
  // Roof and walls are one closed outline, with the eaves stepping in from 0.32 to 0.22 at the
  // same height, so no border line runs between them. The door is painted over it afterwards.
  cairo_move_to(cr, cx - s * 0.32, cy - s * 0.02);
  cairo_line_to(cr, cx, cy - s * 0.32);
  cairo_line_to(cr, cx + s * 0.32, cy - s * 0.02);
  cairo_line_to(cr, cx + s * 0.22, cy - s * 0.02);
  cairo_line_to(cr, cx + s * 0.22, cy + s * 0.28);
  cairo_line_to(cr, cx - s * 0.22, cy + s * 0.28);
  cairo_line_to(cr, cx - s * 0.22, cy - s * 0.02);
  cairo_close_path(cr);
  paintWith(cr, c, darker(c, 0.4), 3, 0.05);
  roundRect(cr, cx - s * 0.07, cy + s * 0.08, s * 0.14, s * 0.2, 3);
  fillFlat(cr, darker(c, 0.5));
}

void potion(cairo_t* cr, int w, int h, Rgb liquid) {
  const double cx = w / 2.0;
  // The cork comes first because the glass, which starts at 0.26 of the height, has to cover the
  // cork's lower end at 0.3.
  roundRect(cr, cx - w * 0.12, h * 0.1, w * 0.24, h * 0.2, 4);
  paint(cr, hex(0xc98b52), 3);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w * 0.14, h * 0.26);
  cairo_line_to(cr, cx + w * 0.14, h * 0.26);
  cairo_line_to(cr, cx + w * 0.14, h * 0.38);
  // The path still has a current point at the neck here, so cairo_arc joins the neck to the body
  // with a straight line. The sweep from -63 to 243 degrees goes round the bottom and leaves the
  // top open for the neck. Calling cairo_new_path before it would lose the neck.
  cairo_arc(cr, cx, h * 0.62, w * 0.34, -M_PI * 0.35, M_PI * 1.35);
  cairo_line_to(cr, cx - w * 0.14, h * 0.38);
  cairo_close_path(cr);
  paintWith(cr, hex(0xeaf6ff), hex(0x6a7ea0), 3.5, 0.05);
  // The liquid is a full disc a little smaller than the glass body: at 80 x 80 its radius is 21.6
  // inside 27.2, which leaves a rim of glass all round. The two bubbles go on top of it.
  circle(cr, cx, h * 0.64, w * 0.27);
  paint(cr, liquid, 0);
  circle(cr, cx - w * 0.1, h * 0.58, w * 0.06);
  fillFlat(cr, kWhite, 0.8);
  circle(cr, cx + w * 0.08, h * 0.72, w * 0.04);
  fillFlat(cr, kWhite, 0.6);
}

void rose(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0, cy = h * 0.4;
  cairo_new_path(cr);
  // The stem starts at the centre of the blossom and is drawn first, so the petals hide its upper
  // end.
  cairo_move_to(cr, cx, cy);
  cairo_curve_to(cr, cx - 3, h * 0.7, cx + 3, h * 0.8, cx, h - 4);
  setColor(cr, hex(0x3f9d3a));
  cairo_set_line_width(cr, w * 0.07);
  cairo_stroke(cr);
  ellipse(cr, cx + w * 0.14, h * 0.72, w * 0.14, w * 0.07);
  paint(cr, hex(0x5fc44a), 2.5);
  for (int i = 0; i < 5; ++i) {
    // Five petals 72 degrees apart, the first pointing straight up. Each petal's radius equals its
    // distance from the centre, so neighbours overlap without gaps: at w = 80 the centres are
    // about 16 apart and the radii 13.6. The yellow middle then covers the point where they meet.
    const double a = -M_PI / 2 + i * 2 * M_PI / 5;
    circle(cr, cx + cos(a) * w * 0.17, cy + sin(a) * w * 0.17, w * 0.17);
    paint(cr, hex(0xff4f79), 3);
  }
  circle(cr, cx, cy, w * 0.15);
  paint(cr, hex(0xffd54a), 3);
  star(cr, cx + w * 0.3, h * 0.14, w * 0.1, w * 0.04);
  fillFlat(cr, hex(0xffe66b));
}

void shoes(cairo_t* cr, int w, int h) {
  // Wings.
  for (int i = 0; i < 3; ++i) {
    // Each feather lies 6 further left and 7 lower than the one before and overlaps it. The shoe
    // is drawn afterwards and hides their right ends.
    ellipse(cr, w * 0.3 - i * 6, h * 0.36 + i * 7, w * 0.24, h * 0.08);
    paintWith(cr, kWhite, hex(0x8fb6d8), 3, 0.05);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.3, h * 0.38);
  cairo_line_to(cr, w * 0.58, h * 0.38);
  cairo_curve_to(cr, w * 0.62, h * 0.55, w * 0.92, h * 0.56, w * 0.92, h * 0.72);
  cairo_line_to(cr, w * 0.92, h * 0.8);
  cairo_line_to(cr, w * 0.24, h * 0.8);
  cairo_close_path(cr);
  paint(cr, hex(0x2fb4ff), 3.5);
  // The sole is a white strip laid over the lower edge of the finished shoe, so it must come after
  // the shoe's fill and outline.
  cairo_rectangle(cr, w * 0.24, h * 0.76, w * 0.68, h * 0.06);
  fillFlat(cr, kWhite);
  star(cr, w * 0.52, h * 0.62, w * 0.08, w * 0.035);
  paint(cr, hex(0xffd23f), 2);
}

void gem(cairo_t* cr, int w, int h) {
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.28, h * 0.2);
  cairo_line_to(cr, w * 0.72, h * 0.2);
  cairo_line_to(cr, w * 0.92, h * 0.4);
  cairo_line_to(cr, w * 0.5, h * 0.9);
  cairo_line_to(cr, w * 0.08, h * 0.4);
  cairo_close_path(cr);
  paint(cr, hex(0x3fd5ff), 3.5);
  // The facet lines need a path of their own, since they are stroked thin and white instead of
  // filled like the body. Their ends reuse the body's coordinates, so both have to change
  // together.
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.08, h * 0.4);
  cairo_line_to(cr, w * 0.92, h * 0.4);
  cairo_move_to(cr, w * 0.36, h * 0.2);
  cairo_line_to(cr, w * 0.5, h * 0.9);
  cairo_line_to(cr, w * 0.64, h * 0.2);
  // The girdle and the V go into one stroke because the white is translucent: cairo paints a
  // single stroke's overlaps once, while separate strokes would show brighter spots at the
  // crossings.
  setColor(cr, kWhite, 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void flower(cairo_t* cr, int w, int h, Rgb c) {
  // r serves both as the petals' distance from the centre and as their radius, so the flower
  // reaches 2r, or 40% of the shorter side. At 44 x 44 that is 17.6 of the available 22, which
  // leaves room for the outline.
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.2;
  for (int i = 0; i < 5; ++i) {
    const double a = -M_PI / 2 + i * 2 * M_PI / 5;
    circle(cr, cx + cos(a) * r, cy + sin(a) * r, r);
    paint(cr, c, 2.5);
  }
  circle(cr, cx, cy, r * 0.8);
  paint(cr, hex(0xffd54a), 2);
}

// State shows in three ways: green or grey track, knob right or left, and the label on the free
// side. At 150 x 76 the on state has its knob at x 112 and label at 51, the off state its knob at
// 38 and label at 99.
void toggle(cairo_t* cr, int w, int h, bool on, const std::string& label) {
  const Rgb c = on ? hex(0x5ccf5c) : hex(0xb9b4c4);
  roundRect(cr, 4, 6, w - 8, h - 12, (h - 12) / 2.0);
  paint(cr, c, 4);
  text(cr, label, on ? w * 0.34 : w * 0.66, h / 2.0, h * 0.42, kWhite, darker(c, 0.4), 4);
  // The knob's radius of h / 2 - 6 matches the end curve of the track, which is inset by 6 above
  // and below, so the knob fits into the rounded end.
  circle(cr, on ? w - h / 2.0 : h / 2.0, h / 2.0, h / 2.0 - 6);
  paintWith(cr, kWhite, darker(c, 0.45), 4, 0.1);
}

}  // namespace

// Registers every image as a path, a pixel size and a function that draws it for the w and h it is
// given. The drawers capture colours and strings by value, so they do not depend on this
// function's locals still existing when they run. Keep it that way when adding one: a reference to
// a loop variable or a palette colour could dangle.
void addUi(Registry& r) {
  const Rgb yellow = hex(0xffc52e), red = hex(0xff5a5f), green = hex(0x5ccf5c), blue = hex(0x4aa8ff),
            orange = hex(0xff9a2e), purple = hex(0xa36bff), cream = hex(0xfff6e0), brown = hex(0xc7844a);

  // Main menu.
  r.image("img/UI0_topitemframe.png", 200, 90, [](cairo_t* cr, int w, int h) {
    roundRect(cr, 4, 4, w - 8, h - 8, 30);
    paintWith(cr, hex(0xfff8ec), hex(0xe0a86a), 5, 0.05);
  });
  r.image("img/UI0_itemicon_Iredpotion.png", 80, 80, [](cairo_t* cr, int w, int h) { potion(cr, w, h, hex(0xff4d5e)); });
  r.image("img/UI0_itemicon_Ibluepotion.png", 80, 80, [](cairo_t* cr, int w, int h) { potion(cr, w, h, hex(0x3f8cff)); });
  r.image("img/UI0_itemicon_Irerose.png", 80, 80, [](cairo_t* cr, int w, int h) { rose(cr, w, h); });
  r.image("img/UI0c1_itemicon3.png", 60, 60, [](cairo_t* cr, int w, int h) { rose(cr, w, h); });
  r.image("img/UI0_itemicon_Iflyshoes.png", 80, 80, [](cairo_t* cr, int w, int h) { shoes(cr, w, h); });
  r.image("img/tvbq_mainui_ICON_mysetting.png", 110, 110, [blue](cairo_t* cr, int w, int h) {
    roundButton(cr, w, h, blue);
    // Icons on round buttons are centred 3 above the middle because that is where roundButton puts
    // a raised face (base of 6, shifted by half).
    iconGear(cr, w / 2.0, h / 2.0 - 3, w * 0.62, hex(0xffffff));
  });
  r.image("img/tvbq_mainui_ICON_mynotebook.png", 110, 110, [orange](cairo_t* cr, int w, int h) {
    roundButton(cr, w, h, orange);
    iconBook(cr, w / 2.0, h / 2.0 - 3, w * 0.62);
  });
  r.image("img/UIsetting_settingicon.png", 100, 100, [blue](cairo_t* cr, int w, int h) {
    roundButton(cr, w, h, blue);
    iconGear(cr, w / 2.0, h / 2.0 - 3, w * 0.62, hex(0xffffff));
  });
  // The radius of 24 replaces the pill's 36. It leaves a straight stretch on all four sides, so
  // the image can be stretched both ways without distorting a corner.
  r.image("img/UI_framebutton_yellow.png", 120, 80, [yellow](cairo_t* cr, int w, int h) { button(cr, w, h, yellow, false, 24); });
  r.image("img/UI_framebutton_red.png", 120, 80, [red](cairo_t* cr, int w, int h) { button(cr, w, h, red, false, 24); });
  r.image("img/UI0enter_button_jryx.png", 220, 64, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "进入游戏", hex(0xffffff), hex(0xb25a00)); });
  r.image("img/backorvelane.png", 90, 90, [green](cairo_t* cr, int w, int h) {
    roundButton(cr, w, h, green);
    iconHome(cr, w / 2.0, h / 2.0 - 3, w * 0.7, hex(0xffffff));
  });

  // Pause menu.
  struct Big {
    const char* name;
    const char* label;
    Rgb c;
    // Selects the icon in the drawer below: 0 retry, 1 play, 2 home. Any other value leaves the
    // white disc empty.
    int icon;
  };
  for (const Big& b : {Big{"img/UI1b_buttonretry.png", "重新开始", orange, 0}, Big{"img/UI1b_buttongoon.png", "继续游戏", green, 1},
                       Big{"img/UI1b_buttonback.png", "返回主页", blue, 2}}) {
    // The list's elements live only as long as the loop, so the drawer gets a copy. Copying the
    // two char pointers is enough because they point to string literals.
    const Big bb = b;
    r.image(bb.name, 300, 130, [bb](cairo_t* cr, int w, int h) {
      button(cr, w, h, bb.c);
      // The disc covers x 26 to 106, and the label is centred at 190 in the space to its right.
      // The -4 used for disc, icon and label follows the raised face of button, whose middle lies
      // 3.5 above the image's middle.
      circle(cr, 66, h / 2.0 - 4, 40);
      fillFlat(cr, hex(0xffffff), 0.9);
      if (bb.icon == 0) iconRetry(cr, 66, h / 2.0 - 4, 80, bb.c);
      // The triangle is set 2 further right than the other icons.
      if (bb.icon == 1) iconPlay(cr, 68, h / 2.0 - 4, 80, bb.c);
      if (bb.icon == 2) iconHome(cr, 66, h / 2.0 - 4, 80, bb.c);
      text(cr, bb.label, 190, h / 2.0 - 4, 42, hex(0xffffff), darker(bb.c, 0.5), 6);
    });
  }

  // Revive offer, score, boss results.
  r.image("img/UI2_frameBG.png", 240, 200, [cream](cairo_t* cr, int w, int h) { panel(cr, w, h, cream, hex(0xff9a52), 44, 9); });
  r.image("img/UI2_titlecharacter.png", 240, 72, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "温馨提示", hex(0xffffff), hex(0xe0622a)); });
  r.image("img/UI2_buttoncharacter1.png", 130, 56, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "复活", hex(0xffffff), hex(0xa3243f)); });
  r.image("img/UI2_buttoncharacter2.png", 130, 56, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "放弃", hex(0xffffff), hex(0xa66a00)); });
  r.image("img/UI3_allrightB.png", 260, 90, [green](cairo_t* cr, int w, int h) {
    button(cr, w, h, green);
    text(cr, "返回主页", w / 2.0, h / 2.0 - 4, 40, hex(0xffffff), darker(green, 0.5), 6);
  });
  r.image("img/UI0_frameBG1.png", 160, 120, [](cairo_t* cr, int w, int h) { panel(cr, w, h, hex(0xf0f8ff), hex(0x6fb3f2), 22, 7); });
  r.image("img/UI0_frameBG2.png", 120, 60, [green](cairo_t* cr, int w, int h) { button(cr, w, h, green, false, 20); });
  r.image("img/UI1c_charactor1.png", 180, 56, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "返回选关", hex(0xffffff), hex(0x2c7a2c)); });
  r.image("img/tvbq_2ui_wenzi1.png", 160, 56, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "下一关", hex(0xffffff), hex(0x2c7a2c)); });
  r.image("img/tvbq_2ui_wenzi2.png", 120, 56, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "选关", hex(0xffffff), hex(0x2c7a2c)); });
  // The boss results' pictures between their text and their buttons.
  r.image("img/UI1c_resultstars.png", 300, 130, [](cairo_t* cr, int w, int h) {
    for (int i = 0; i < 3; ++i) {
      // The middle star is full size and higher, the outer two are 78% and lower. At 300 x 130
      // they stand at x 60, 150 and 240, with y about 60 in the middle and 75 at the sides. They
      // overlap slightly, each covering the one drawn before it.
      const double big = i == 1 ? 1.0 : 0.78;
      star(cr, w * (0.2 + i * 0.3), h * (i == 1 ? 0.46 : 0.58), 58 * big, 26 * big);
      paintWith(cr, hex(0xffd23f), hex(0xd98b00), 5, 0.2);
    }
  });
  r.image("img/UI1c_resultcheer.png", 300, 130, [](cairo_t* cr, int w, int h) {
    for (int i = 0; i < 3; ++i) {
      const double big = i == 1 ? 1.0 : 0.78;
      star(cr, w * (0.2 + i * 0.3), h * (i == 1 ? 0.46 : 0.58), 58 * big, 26 * big);
      // Same layout as the three gold stars, but only the first is gold and the other two are
      // grey. Change positions and sizes in both drawers together, so that the two results line
      // up.
      if (i == 0) paintWith(cr, hex(0xffd23f), hex(0xd98b00), 5, 0.2);
      else paintWith(cr, hex(0xe4e0ea), hex(0xa8a0b8), 5, 0.1);
    }
  });
  // The drawer paints nothing, so the image keeps whatever a fresh canvas holds. Its parameters
  // are unnamed because none is used.
  r.image("img/wsk.png", 12, 12, [](cairo_t*, int, int) {});

  // Record panel.
  r.image("img/UI0_frameBG1_cloB.png", 80, 80, [red](cairo_t* cr, int w, int h) {
    roundButton(cr, w, h, red);
    iconCross(cr, w / 2.0, h / 2.0 - 3, w, hex(0xffffff));
  });
  r.image("img/UI0_character_1.png", 200, 56, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "一局最多答对", hex(0xff7a2e), hex(0xffffff)); });
  r.image("img/UI0_character_1b.png", 200, 56, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "答题总数", hex(0x3f8cff), hex(0xffffff)); });
  // As wide as the record panel stretches it, so the word keeps its shape there.
  r.image("img/UI3_character2b.png", 112, 56, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "题", hex(0x6b4a8c), hex(0xffffff)); });
  // These three arrays are read with the same index, so their order must match, and the loop's
  // bound of 7 must equal their length. The short names go on the narrow tabs and the long ones on
  // the 200 wide captions.
  const char* kinds[] = {"加法", "减法", "乘法", "除法", "加减混合", "乘除混合", "四则混合"};
  const char* shortKinds[] = {"加法", "减法", "乘法", "除法", "加减", "乘除", "四则"};
  const uint32_t kindColours[] = {0xff6b6b, 0x4aa8ff, 0xff9a2e, 0x5ccf5c, 0xb46bff, 0xff6bb5, 0x26b5a8};
  for (int i = 0; i < 7; ++i) {
    const std::string k = kinds[i], sk = shortKinds[i];
    const Rgb c = hex(kindColours[i]);
    // Adding i to 'a' gives an int, so the cast is needed to append a letter: i = 4 gives
    // img/UI0_character_6e.png. The tabs below count from 1 instead, so the same kind has the tab
    // images 5 and 5b.
    r.image(std::string("img/UI0_character_6") + char('a' + i) + ".png", 200, 52,
            [k, c](cairo_t* cr, int w, int h) { caption(cr, w, h, k, c, hex(0xffffff)); });
    // 120 wide: at the panel's scale of 0.8 neighbouring tabs stand clear of each other.
    r.image("img/UIwrong_title" + std::to_string(i + 1) + ".png", 120, 64, [sk, c](cairo_t* cr, int w, int h) {
      button(cr, w, h, c, false, 20);
      text(cr, sk, w / 2.0, h / 2.0 - 4, 32, hex(0xffffff), darker(c, 0.5), 5);
    });
    // The second look of the same tab: pressed, in a much lighter tint, with dark text outlined in
    // white. Its word is centred at h / 2 and not 4 above, because the pressed face spans 5 to 61
    // of the 64 rows while the raised one spans 3 to 54.
    r.image("img/UIwrong_title" + std::to_string(i + 1) + "b.png", 120, 64, [sk, c](cairo_t* cr, int w, int h) {
      button(cr, w, h, lighter(c, 0.65), true, 20);
      text(cr, sk, w / 2.0, h / 2.0, 32, darker(c, 0.3), hex(0xffffff), 4);
    });
  }
  r.image("img/UI0_chooseBG.png", 200, 52, [](cairo_t* cr, int w, int h) {
    roundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
    paintWith(cr, hex(0xfff3f6), hex(0xf2a7bb), 3, 0.03);
  });
  r.image("img/UI_redflower.png", 44, 44, [](cairo_t* cr, int w, int h) { flower(cr, w, h, hex(0xff4f6d)); });
  r.image("img/UI2_frame_backbutton.png", 90, 90, [orange](cairo_t* cr, int w, int h) {
    roundButton(cr, w, h, orange);
    iconArrowBack(cr, w / 2.0, h / 2.0 - 3, w * 0.8, hex(0xffffff));
  });
  // The same two images are registered under both folders from one drawer each, so the copies
  // cannot drift apart. The folder is used only to build the path, and the drawers do not capture
  // it.
  for (const std::string& folder : {std::string("img/"), std::string("coreres/")}) {
    r.image(folder + "ui00_all_bg1.png", 140, 160, [](cairo_t* cr, int w, int h) { panel(cr, w, h, hex(0xfffaf0), hex(0x8fc0ee), 24, 7); });
    r.image(folder + "ui00_all_buttonW_close.png", 70, 70, [red](cairo_t* cr, int w, int h) {
      roundButton(cr, w, h, red);
      iconCross(cr, w / 2.0, h / 2.0 - 3, w, hex(0xffffff));
    });
  }

  // Settings.
  r.image("img/cy_zongshezhi_kuang.png", 960, 680, [](cairo_t* cr, int w, int h) {
    panel(cr, w, h, hex(0xfff4dc), hex(0xd98b45), 70, 14);
    roundRect(cr, 40, 40, w - 80, h - 80, 50);
    setColor(cr, hex(0xf0c890), 0.6);
    cairo_set_line_width(cr, 3);
    // Dashes of 14 with gaps of 10. The dash pattern stays set on the context, so anything stroked
    // later in this drawer would be dashed too. The panel and its solid border therefore come
    // first.
    cairo_set_dash(cr, (const double[]){14, 10}, 2, 0);
    cairo_stroke(cr);
  });
  r.image("img/cy_zongshezhi_guanbi.png", 84, 84, [red](cairo_t* cr, int w, int h) {
    roundButton(cr, w, h, red);
    iconCross(cr, w / 2.0, h / 2.0 - 3, w, hex(0xffffff));
  });
  // The tabs stand behind the frame with their lower part hidden: the word sits in the upper part.
  for (int k = 0; k < 2; ++k) {
    const std::string label = k == 0 ? "游戏设置" : "公司介绍";
    const std::string stem = k == 0 ? "img/cy_zongshezhi_yxsz" : "img/cy_zongshezhi_gsjs";
    r.image(stem + "1.png", 230, 84, [label](cairo_t* cr, int w, int h) {
      // The shape is made 30 taller than needed so that its lower corners fall outside the image.
      // It ends at y 118 with a radius of 30, so the curves begin at 88, below the 84 rows, and
      // the sides run straight off the bottom edge.
      roundRect(cr, 4, 4, w - 8, h + 30, 30);
      paintWith(cr, hex(0xffd27a), hex(0xd98b45), 5, 0.15);
      text(cr, label, w / 2.0, h / 2.0 - 10, 36, hex(0xffffff), hex(0xb2611c), 6);
    });
    // The same tab in a stronger orange with darker outlines. Shape and text position must equal
    // those of the first version, or the tab would jump when one image replaces the other.
    r.image(stem + "2.png", 230, 84, [label](cairo_t* cr, int w, int h) {
      roundRect(cr, 4, 4, w - 8, h + 30, 30);
      paintWith(cr, hex(0xff9a2e), hex(0xb2611c), 5, 0.15);
      text(cr, label, w / 2.0, h / 2.0 - 10, 36, hex(0xffffff), hex(0x8a4210), 6);
    });
  }
  r.image("img/cy_zongshezhi_yinxiao.png", 300, 90, [](cairo_t* cr, int, int h) {
    // A speaker with sound waves.
    cairo_new_path(cr);
    // The outline is symmetric about y 45, the middle of the 90 high image, and the waves below
    // use the same y as their centre.
    cairo_move_to(cr, 20, 34);
    cairo_line_to(cr, 36, 34);
    cairo_line_to(cr, 56, 16);
    cairo_line_to(cr, 56, 74);
    cairo_line_to(cr, 36, 56);
    cairo_line_to(cr, 20, 56);
    cairo_close_path(cr);
    paint(cr, hex(0x4aa8ff), 4);
    for (int i = 0; i < 2; ++i) {
      // Each wave needs an empty path, otherwise cairo_arc would add a line from an earlier point
      // to its start. The radii are 14 and 26, and each arc covers 45 degrees above and below the
      // horizontal.
      cairo_new_path(cr);
      cairo_arc(cr, 58, 45, 14 + i * 12, -M_PI / 4, M_PI / 4);
      setColor(cr, hex(0x4aa8ff));
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
    }
    text(cr, "音效", 190, h / 2.0, 52, hex(0x4aa8ff), hex(0xffffff), 8);
  });
  r.image("img/cy_zongshezhi_yinyue.png", 300, 90, [](cairo_t* cr, int, int h) {
    // Both note heads are meant to be painted by the one call that follows. This depends on circle
    // adding to the path: if it restarted the path, only the second head would appear.
    circle(cr, 30, 62, 12);
    circle(cr, 64, 54, 12);
    paint(cr, hex(0xff6bb5), 4);
    cairo_new_path(cr);
    // One open line forms left stem, beam and right stem. The stems stand 10 right of the heads'
    // centres (30 and 64), inside their radius of 12, so stem and head join.
    cairo_move_to(cr, 40, 62);
    cairo_line_to(cr, 40, 20);
    cairo_line_to(cr, 74, 12);
    cairo_line_to(cr, 74, 54);
    setColor(cr, hex(0xff6bb5));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    text(cr, "音乐", 190, h / 2.0, 52, hex(0xff6bb5), hex(0xffffff), 8);
  });
  // The numbers do not follow the state: 1 and 2 are the on images, 4 and 3 the off ones. Both
  // pairs are drawn alike, so a change to one should be made to the other as well.
  r.image("img/cy_zongshezhi_ui1.png", 150, 76, [](cairo_t* cr, int w, int h) { toggle(cr, w, h, true, "开"); });
  r.image("img/cy_zongshezhi_ui4.png", 150, 76, [](cairo_t* cr, int w, int h) { toggle(cr, w, h, false, "关"); });
  r.image("img/cy_zongshezhi_ui2.png", 150, 76, [](cairo_t* cr, int w, int h) { toggle(cr, w, h, true, "开"); });
  r.image("img/cy_zongshezhi_ui3.png", 150, 76, [](cairo_t* cr, int w, int h) { toggle(cr, w, h, false, "关"); });
  r.image("img/cy_zongshezhi_xxtx.png", 750, 100, [](cairo_t* cr, int w, int h) {
    roundRect(cr, 4, 8, w - 8, h - 16, (h - 16) / 2.0);
    paintWith(cr, hex(0xfffaf0), hex(0xe0b07a), 4, 0.04);
    text(cr, "休息提醒", 150, h / 2.0, 44, hex(0x5ccf5c), hex(0xffffff), 7);
    // The three choices, where the marker lands (x 373, 505, 660; 11 above the middle).
    const double xs[] = {373, 505, 660};
    const char* labels[] = {"10分", "20分", "30分"};
    for (int i = 0; i < 3; ++i) text(cr, labels[i], xs[i], h / 2.0 - 11, 34, hex(0x6b4a8c), hex(0xffffff), 5);
  });
  r.image("img/cy_zongshezhi_ui5.png", 110, 70, [](cairo_t* cr, int w, int h) {
    roundRect(cr, 5, 5, w - 10, h - 10, (h - 10) / 2.0);
    setColor(cr, hex(0xff9a2e), 0.25);
    // Fills without clearing the path, so the stroke below can outline the same shape; cairo_fill
    // would leave it nothing to stroke. The fill is only 25% opaque, which keeps the text under
    // the marker readable.
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xff7a00));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    circle(cr, w - 14, 14, 11);
    paint(cr, hex(0x5ccf5c), 3);
  });

  // The run's control layer and words.
  r.image("img/UI_timebar1.png", 777, 21, [](cairo_t* cr, int w, int h) {
    roundRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
    // The colour runs across the full width: red at the left end, yellow at 35% (about x 272 of
    // 777), green at the right end.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.35, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 1.0, 0.82, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.36, 0.82, 0.36);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // cairo_set_source takes its own reference to the pattern, so this gives back the one held
    // here. Without it the pattern would leak.
    cairo_pattern_destroy(p);
    roundRect(cr, 8, 3, w - 16, 5, 2.5);
    fillFlat(cr, hex(0xffffff), 0.45);
  });
  r.image("img/UI_timebar2.png", 800, 44, [](cairo_t* cr, int w, int h) {
    // The radius of 19 is half the shape's height of 38, which gives fully round ends. This frame
    // is 23 larger each way than the bar above, so a centred bar has 11.5 around it.
    roundRect(cr, 3, 3, w - 6, h - 6, 19);
    paintWith(cr, hex(0x5a3e2a), hex(0xffffff), 5, 0.1);
  });
  r.image("img/UI_frame_botton2_cancel.png", 90, 90, [red](cairo_t* cr, int w, int h) {
    roundButton(cr, w, h, red);
    // Backspace key.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.22, h * 0.46);
    cairo_line_to(cr, w * 0.38, h * 0.28);
    cairo_line_to(cr, w * 0.76, h * 0.28);
    cairo_line_to(cr, w * 0.76, h * 0.64);
    cairo_line_to(cr, w * 0.38, h * 0.64);
    cairo_close_path(cr);
    paintWith(cr, hex(0xffffff), darker(hex(0xff5a5f), 0.4), 3, 0.02);
    // The cross sits in the wide part of the key, at the key's own middle height (0.46, between
    // 0.28 and 0.64). Its box is 0.55 of the width, so the arms reach about 10 pixels on a 90
    // pixel button and stay inside the key.
    iconCross(cr, w * 0.56, h * 0.46, w * 0.55, hex(0xff5a5f));
  });
  r.image("img/gamewords_answer_right.png", 320, 110, [](cairo_t* cr, int w, int h) {
    for (int i = 0; i < 2; ++i) {
      star(cr, 24 + i * (w - 48), h / 2.0 - 14 + i * 20, 18, 8);
      paint(cr, hex(0xffd23f), 3);
    }
    // Passing w - 60 moves the word's centre from 160 to 130 and limits its width to 244, so it
    // ends by x 252. That keeps it clear of the right star, which is centred at 296 with a radius
    // of 18.
    caption(cr, w - 60, h, "答对啦！", hex(0x46c24a), hex(0xffffff), 74);
  });
  r.image("img/gamewords_answer_wrong.png", 320, 110, [](cairo_t* cr, int w, int h) {
    caption(cr, w, h, "答错了", hex(0xff5252), hex(0xffffff), 74);
  });
  r.image("img/gameeffect_playerdelay.png", 80, 90, [](cairo_t* cr, int w, int h) {
    // An hourglass in a red bubble: the brake potion holds the clock.
    circle(cr, w / 2.0, h / 2.0 - 4, w / 2.0 - 4);
    paintWith(cr, hex(0xffe3e6), hex(0xff4d5e), 4, 0.03);
    cairo_new_path(cr);
    // The corners are joined in crossing order, top left, top right, bottom left, bottom right.
    // The outline therefore crosses itself in the middle and one path gives both halves of the
    // glass.
    cairo_move_to(cr, w * 0.3, h * 0.22);
    cairo_line_to(cr, w * 0.7, h * 0.22);
    cairo_line_to(cr, w * 0.3, h * 0.68);
    cairo_line_to(cr, w * 0.7, h * 0.68);
    cairo_close_path(cr);
    paint(cr, hex(0xffb84d), 3);
    cairo_new_path(cr);
    // The bubble's tail, a small triangle below the disc. The disc is raised by 4 and ends at y
    // 77, and the tail takes up rows 82 to 88.
    cairo_move_to(cr, w / 2.0 - 6, h - 8);
    cairo_line_to(cr, w / 2.0 + 6, h - 8);
    cairo_line_to(cr, w / 2.0, h - 2);
    cairo_close_path(cr);
    fillFlat(cr, hex(0xff4d5e));
  });
  r.image("img/gameeffect_monsterdelay.png", 80, 90, [](cairo_t* cr, int w, int h) {
    // A sleepy snail in a blue bubble: the slow potion slows the monster.
    circle(cr, w / 2.0, h / 2.0 - 4, w / 2.0 - 4);
    paintWith(cr, hex(0xe3f0ff), hex(0x3f8cff), 4, 0.03);
    ellipse(cr, w * 0.5, h * 0.58, w * 0.3, h * 0.1);
    paint(cr, hex(0xa7e37a), 3);
    circle(cr, w * 0.46, h * 0.42, w * 0.18);
    paint(cr, hex(0xff9ec7), 3);
    // Clearing the path lets the spiral start cleanly at the right of the shell, without a line
    // leading into it. The sweep stops at 288 degrees, so the curl stays open.
    cairo_new_path(cr);
    cairo_arc(cr, w * 0.46, h * 0.42, w * 0.08, 0, M_PI * 1.6);
    setColor(cr, hex(0xd0508a));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    text(cr, "z", w * 0.78, h * 0.26, 18, hex(0x3f8cff), hex(0xffffff), 3);
  });
  r.image("img/prop_diamond.png", 60, 60, [](cairo_t* cr, int w, int h) { gem(cr, w, h); });
  r.image("img/prop_cion.png", 56, 56, [](cairo_t* cr, int w, int h) { gem(cr, w, h); });
  r.image("img/sk_vuskglenmor_boss_xionggongji.png", 110, 110, [](cairo_t* cr, int w, int h) {
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 4, w / 2.0, h / 2.0, w / 2.0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.8, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.8, 0.2, 0.6);
    // The glow is fully transparent at the radius w / 2. A cairo gradient continues its last stop
    // beyond its end, so the corners stay transparent as well even though cairo_paint covers the
    // whole canvas. A last stop with some alpha would show as a square.
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.6, 0.1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    star(cr, w / 2.0, h / 2.0, w * 0.36, w * 0.16);
    paint(cr, hex(0xffd23f), 4);
    face(cr, w / 2.0, h / 2.0 + 2, 0.55);
  });

  // Our own layout parts: keypad, bars, captions, score and wrong-list frames.
  const uint32_t keyColours[] = {0x4aa8ff, 0xff6b6b, 0xff9a2e, 0xffc52e, 0x5ccf5c, 0x26b5a8, 0x4aa8ff, 0xa36bff, 0xff6bb5, 0xff6b6b};
  for (int d = 0; d <= 9; ++d) {
    const Rgb c = hex(keyColours[d]);
    const std::string t = std::to_string(d);
    for (int pressed = 0; pressed < 2; ++pressed) {
      // Two images per digit: for 7 they are img/UI_key7.png and img/UI_key7_p.png.
      r.image("img/UI_key" + t + (pressed ? "_p" : "") + ".png", 96, 96, [c, t, pressed](cairo_t* cr, int w, int h) {
        roundButton(cr, w, h, c, pressed != 0);
        // The digit moves with the face: 3 above the middle when raised and exactly in the middle
        // when pressed, as roundButton places it.
        text(cr, t, w / 2.0, h / 2.0 - (pressed ? 0 : 3), 62, hex(0xffffff), darker(c, 0.5), 7);
      });
    }
  }
  r.image("img/UI_bottombar.png", 240, 130, [](cairo_t* cr, int w, int h) {
    // Extending the shape 40 past the bottom hides its lower corners. It ends at y 174 with a
    // radius of 40, so the curves begin at 134, outside the 130 rows, and the bar meets the lower
    // edge with straight sides.
    roundRect(cr, 4, 4, w - 8, h + 40, 40);
    paintWith(cr, hex(0xfff8ec), hex(0xe0a86a), 6, 0.05);
  });
  r.image("img/UI_bottomcentre.png", 300, 120, [](cairo_t* cr, int w, int h) {
    roundRect(cr, 4, 4, w - 8, h - 8, 36);
    paintWith(cr, hex(0xffffff), hex(0x8fc0ee), 5, 0.04);
  });
  r.image("img/UI_topbar.png", 240, 64, [](cairo_t* cr, int w, int h) {
    roundRect(cr, 4, 4, w - 8, h - 8, 26);
    paintWith(cr, hex(0xfff8ec), hex(0xe0a86a), 5, 0.05);
  });
  r.image("img/UI_pausebtn.png", 84, 84, [orange](cairo_t* cr, int w, int h) {
    roundButton(cr, w, h, orange);
    // Both bars are filled by one call, which needs roundRect to add to the path; if it restarted
    // the path, the first bar would be lost.
    roundRect(cr, w * 0.34, h * 0.28, w * 0.1, h * 0.36, 3);
    roundRect(cr, w * 0.56, h * 0.28, w * 0.1, h * 0.36, 3);
    fillFlat(cr, hex(0xffffff));
  });
  r.image("img/UI_pausebtn_p.png", 84, 84, [orange](cairo_t* cr, int w, int h) {
    roundButton(cr, w, h, orange, true);
    // The bars start at 0.31 of the height instead of 0.28, about 2.5 pixels lower at 84, to
    // follow the face, which sinks 3 when pressed.
    roundRect(cr, w * 0.34, h * 0.31, w * 0.1, h * 0.36, 3);
    roundRect(cr, w * 0.56, h * 0.31, w * 0.1, h * 0.36, 3);
    fillFlat(cr, hex(0xffffff));
  });
  r.image("img/UI_caption_questions.png", 110, 48, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "题数", hex(0x3f8cff), hex(0xffffff)); });
  r.image("img/UI_caption_right.png", 140, 48, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "正确率", hex(0x46c24a), hex(0xffffff)); });
  r.image("img/UI_propbutton.png", 100, 100, [](cairo_t* cr, int w, int h) { roundButton(cr, w, h, hex(0xfff2c2)); });
  r.image("img/UI_propbutton_p.png", 100, 100, [](cairo_t* cr, int w, int h) { roundButton(cr, w, h, hex(0xfff2c2), true); });
  r.image("img/UI3_scoreframe.png", 640, 480, [cream](cairo_t* cr, int w, int h) { panel(cr, w, h, cream, hex(0xff9a52), 60, 12); });
  r.image("img/UI3_caption_total.png", 130, 50, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "答题数", hex(0x3f8cff), hex(0xffffff)); });
  r.image("img/UI3_caption_rate.png", 130, 50, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "正确率", hex(0x46c24a), hex(0xffffff)); });
  r.image("img/UI3_caption_best.png", 230, 50, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "一局最多答对", hex(0xff7a2e), hex(0xffffff)); });
  r.image("img/UI3_caption_thisrun.png", 180, 50, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "本局答对", hex(0x263a8f), hex(0xffffff)); });
  // Units after the score's numbers, in the numbers' colour: label, then number and unit as one.
  r.image("img/UI3_unit_questions.png", 56, 50, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "题", hex(0x72961c), hex(0xffffff), 34); });
  r.image("img/UI3_unit_percent.png", 56, 50, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "%", hex(0x72961c), hex(0xffffff), 34); });
  r.image("img/UI3_errorlistbutton.png", 260, 90, [orange](cairo_t* cr, int w, int h) {
    button(cr, w, h, orange);
    text(cr, "看看错题", w / 2.0, h / 2.0 - 4, 40, hex(0xffffff), darker(orange, 0.5), 6);
  });
  r.image("img/UI3_errorframe.png", 720, 560, [](cairo_t* cr, int w, int h) { panel(cr, w, h, hex(0xf4fbff), hex(0x6fb3f2), 60, 12); });
  r.image("img/UI3_backmenubutton.png", 260, 90, [blue](cairo_t* cr, int w, int h) {
    button(cr, w, h, blue);
    text(cr, "回到主页", w / 2.0, h / 2.0 - 4, 40, hex(0xffffff), darker(blue, 0.5), 6);
  });
  r.image("img/UI3_errortitle.png", 260, 76, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "错题本", hex(0xff6b6b), hex(0xffffff)); });

  // The title's promotion panel.
  r.image("img/cy_zongtuijian_kuang.png", 880, 720, [](cairo_t* cr, int w, int h) { panel(cr, w, h, hex(0xf2fbff), hex(0x4aa8ff), 70, 14); });
  r.image("img/cy_zongtuijian_guanbi.png", 84, 84, [red](cairo_t* cr, int w, int h) {
    roundButton(cr, w, h, red);
    iconCross(cr, w / 2.0, h / 2.0 - 3, w, hex(0xffffff));
  });
  // The header stands behind the frame, 20 below its top edge, with only its upper part showing:
  // a tab whose word sits in the top 64 rows, clear of the frame.
  r.image("img/cy_zongtuijian_tile0.png", 300, 170, [purple](cairo_t* cr, int w, int h) {
    // As with the other tabs, the extra height pushes the lower corners out of view: the curves
    // would begin at y 174 and the image ends at 170.
    roundRect(cr, 30, 4, w - 60, h + 30, 30);
    paintWith(cr, purple, darker(purple, 0.5), 5, 0.15);
    text(cr, "更多好玩的", w / 2.0, 34, 40, hex(0xffffff), darker(purple, 0.5), 6);
  });
  const uint32_t tileColours[] = {0xff6b6b, 0x4aa8ff, 0x5ccf5c, 0xff9a2e};
  const char* tileNames[] = {"识字", "拼音", "英语", "画画"};
  for (int i = 1; i <= 8; ++i) {
    // Only the first four tiles have a name and a colour. The conditions below also guard the
    // array reads, since index i - 1 would run past the four entries from tile 5 on. Those later
    // tiles are grey and share one label.
    const bool app = i <= 4;
    const Rgb c = app ? hex(tileColours[i - 1]) : hex(0xc9c3d6);
    const std::string label = app ? tileNames[i - 1] : "敬请期待";
    const int k = i;
    r.image("img/cy_zongtuijian_tile" + std::to_string(i) + ".png", 170, 170, [c, label, app, k](cairo_t* cr, int w, int h) {
      button(cr, w, h, c, false, 36);
      if (app) {
        // Odd tiles get a six-pointed star and even ones a five-pointed one, so neighbours differ.
        star(cr, w / 2.0, h * 0.38, 36, 16, 5 + k % 2);
        paint(cr, hex(0xfff3a0), 4);
      }
      // Named tiles put their word under the star, at 72% of the height. The others have no star,
      // so their longer label is centred on the raised face and set smaller, 28 instead of 34.
      text(cr, label, w / 2.0, app ? h * 0.72 : h / 2.0 - 4, app ? 34 : 28, hex(0xffffff), darker(c, 0.5), 5);
    });
  }

  // The core popups' own folder.
  r.image("coreres/ui00_all_promptB.png", 140, 120, [](cairo_t* cr, int w, int h) { panel(cr, w, h, hex(0xfffaf0), hex(0xffb35c), 34, 8); });
  r.image("coreres/ui00_all_promptB1.png", 220, 70, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "提示", hex(0xff8a2e), hex(0xffffff)); });
  r.image("coreres/orvelanelogin2_framebg.png", 160, 180, [](cairo_t* cr, int w, int h) { panel(cr, w, h, hex(0xf4fbff), hex(0x4aa8ff), 50, 9); });
  r.image("coreres/orvelanelogin2_hello.png", 320, 76, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "家长验证", hex(0x3f8cff), hex(0xffffff)); });
  r.image("coreres/orvelanelogin2_frameclose.png", 76, 76, [red](cairo_t* cr, int w, int h) {
    roundButton(cr, w, h, red);
    iconCross(cr, w / 2.0, h / 2.0 - 3, w, hex(0xffffff));
  });
  r.image("coreres/map_buttomchatframe.png", 90, 70, [](cairo_t* cr, int w, int h) {
    roundRect(cr, 4, 4, w - 8, h - 8, 16);
    paintWith(cr, hex(0xffffff), hex(0x9ab0c8), 4, 0.0);
  });
  r.image("coreres/ui00_all_buttonA1.png", 120, 70, [blue](cairo_t* cr, int w, int h) { button(cr, w, h, blue, false, 24); });
  r.image("coreres/ui00_all_buttonA2.png", 120, 70, [green](cairo_t* cr, int w, int h) { button(cr, w, h, green, false, 24); });
  r.image("coreres/ui_title_buttonD3.png", 130, 56, [](cairo_t* cr, int w, int h) { caption(cr, w, h, "确定", hex(0xffffff), hex(0x2c7a2c)); });
  (void)brown;
}

}  // namespace resgen
