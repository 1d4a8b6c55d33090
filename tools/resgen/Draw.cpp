/*
 * Wraps cairo in the drawing helpers the art is built from: colours, a canvas that saves to PNG or
 * JPEG, shapes, paints, text and simple faces. Shape functions just add to the context's current
 * path, and a paint function such as paintWith() or fillFlat() then colours that path and clears
 * it, so each shape is built first and painted straight after. Text goes through a per-thread font
 * cache that opens the files named by setFontFiles(), which therefore has to run before the first
 * text is measured or drawn.
 */
#include "Draw.h"

#include <SDL_image.h>
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <mutex>
#include <stdexcept>

namespace resgen {

// Takes 0xRRGGBB and ignores the top byte: 0xff8000 becomes 1.0, about 0.5 and 0.
Rgb hex(uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// Moves towards a dark violet rather than black, so f = 1 gives that violet.
Rgb darker(Rgb c, double f) { return mix(c, {0.12, 0.08, 0.16}, f); }
Rgb lighter(Rgb c, double f) { return mix(c, {1, 1, 1}, f); }

Canvas::Canvas(int w, int h) : w_(w), h_(h) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cr_ = cairo_create(surface_);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::save(const std::string& file) const {
  // Cairo may still hold pending drawing, which must reach the pixels before they are read
  // directly.
  cairo_surface_flush(surface_);
  // The test is case-sensitive, so any name without a lower-case .jpg ending is written as PNG.
  const bool jpg = file.size() > 4 && file.compare(file.size() - 4, 4, ".jpg") == 0;
  if (!jpg) {
    if (cairo_surface_write_to_png(surface_, file.c_str()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error("cannot write " + file);
    return;
  }
  // JPEG has no alpha: flatten on white, then hand the pixels to SDL_image.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 24, SDL_PIXELFORMAT_RGB24);
  const unsigned char* src = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < h_; ++y) {
    auto* row = static_cast<unsigned char*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w_; ++x) {
      // ARGB32 is a native-endian 32-bit word, so the shifts below find the channels on any byte
      // order. Rows are stepped by stride and pitch because either side may pad them.
      uint32_t p = *reinterpret_cast<const uint32_t*>(src + y * stride + x * 4);
      unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;  // premultiplied
      // Premultiplied colour over white is the channel plus 255 - a. Half-transparent pure red has
      // a = 128 and r = 128, giving 128 + 127 = 255 for red and 127 for the others. A channel
      // never exceeds its alpha, so the sum stays within a byte.
      row[x * 3 + 0] = static_cast<unsigned char>(r + (255 - a));
      row[x * 3 + 1] = static_cast<unsigned char>(g + (255 - a));
      row[x * 3 + 2] = static_cast<unsigned char>(b + (255 - a));
    }
  }
  const int rc = IMG_SaveJPG(s, file.c_str(), 88);
  SDL_FreeSurface(s);
  if (rc != 0) throw std::runtime_error("cannot write " + file + ": " + SDL_GetError());
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Corners can't be larger than half the shorter side: a 100 x 30 box with r = 40 gets 15 and
  // turns into a pill.
  r = std::min(r, std::min(w, h) / 2);
  // Starts a separate sub-path, otherwise cairo would draw a line from the previous point to the
  // first arc. The arcs themselves are joined by such lines, which form the straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A zero radius would make the matrix impossible to invert and put the whole context into an
  // error state, hence the small minimum.
  cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // The path outlives the restore, but the scaling doesn't, so a later stroke has the same width
  // all round the ellipse.
  cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) { ellipse(cr, cx, cy, r, r); }

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotDeg) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner corners alternate, so five points give ten corners 36 degrees apart. With
    // rotDeg = 0 the first tip points right, and with -90 it points up.
    double a = (rotDeg + i * 180.0 / points) * M_PI / 180;
    double r = i % 2 ? inner : outer;
    if (i == 0)
      cairo_move_to(cr, cx + r * cos(a), cy + r * sin(a));
    else
      cairo_line_to(cr, cx + r * cos(a), cy + r * sin(a));
  }
  cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  // Starts at the bottom tip, runs up the left lobe to the notch at 0.35 * s above the centre, and
  // mirrors back down the right.
  cairo_move_to(cr, cx, cy + s * 0.9);
  cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 0.9, cx, cy - s * 0.35);
  cairo_curve_to(cr, cx + s * 0.9, cy - s * 0.9, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
  cairo_close_path(cr);
}

void cloudShape(cairo_t* cr, double x, double y, double w, double h) {
  // A flat-bottomed cloud of overlapping bumps, inside the box (x, y, w, h).
  const double base = y + h * 0.78;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + w * 0.12, base);
  cairo_arc(cr, x + w * 0.16, y + h * 0.6, h * 0.2, M_PI * 0.5, M_PI * 1.5);
  cairo_arc(cr, x + w * 0.34, y + h * 0.42, h * 0.3, M_PI * 1.05, M_PI * 1.85);
  cairo_arc(cr, x + w * 0.58, y + h * 0.36, h * 0.34, M_PI * 1.1, M_PI * 1.9);
  // The end angle is smaller than the start, so cairo adds a full turn and sweeps round the right
  // side. It ends at 0.56 + 0.24 = 0.80 of the height, level with the first arc's start at 0.6 +
  // 0.2.
  cairo_arc(cr, x + w * 0.82, y + h * 0.56, h * 0.24, M_PI * 1.3, M_PI * 0.5);
  cairo_close_path(cr);
}

void setColor(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void paintWith(cairo_t* cr, Rgb fill, Rgb line, double outline, double shade) {
  double x1, y1, x2, y2;
  // Measures the current path so that the gradient spans exactly this shape, light at the top and
  // dark at the bottom. The path must already be there when this is called.
  cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y1, 0, y2);
  Rgb top = lighter(fill, shade), bot = darker(fill, shade * 0.7);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bot.r, bot.g, bot.b);
  cairo_set_source(cr, p);
  if (outline > 0) {
    // The fill keeps the path for the stroke, which then lies on top with half its width inside
    // the shape.
    cairo_fill_preserve(cr);
    setColor(cr, line);
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
  cairo_pattern_destroy(p);
}

void paint(cairo_t* cr, Rgb c, double outline, double shade) { paintWith(cr, c, darker(c, 0.45), outline, shade); }

void fillFlat(cairo_t* cr, Rgb c, double a) {
  setColor(cr, c, a);
  cairo_fill(cr);
}

// Adds its ellipse to the current path, so a shape still waiting to be painted would be filled
// with the highlight as well.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double a) {
  ellipse(cr, cx, cy, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, a);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

namespace {

std::string g_boldFile, g_regularFile;

// One FreeType library and face per thread: the generator draws on several threads at once.
struct ThreadFonts {
  FT_Library lib = nullptr;
  FT_Face face[2] = {nullptr, nullptr};
  cairo_font_face_t* cf[2] = {nullptr, nullptr};
  ~ThreadFonts() {
    for (int i = 0; i < 2; ++i)
      if (cf[i]) cairo_font_face_destroy(cf[i]);
    // The faces stay with cairo's font cache until the process ends.
  }
};

// Opens a face on a thread's first use and keeps it, so a later setFontFiles() has no effect on a
// face that thread already holds. The cache owns the result: callers must not destroy it.
cairo_font_face_t* fontFace(bool bold) {
  thread_local ThreadFonts tf;
  const int i = bold ? 0 : 1;
  if (!tf.cf[i]) {
    if (!tf.lib && FT_Init_FreeType(&tf.lib)) throw std::runtime_error("FreeType init failed");
    const std::string& file = bold ? g_boldFile : g_regularFile;
    if (FT_New_Face(tf.lib, file.c_str(), 0, &tf.face[i])) throw std::runtime_error("cannot open font " + file);
    tf.cf[i] = cairo_ft_font_face_create_for_ft_face(tf.face[i], 0);
  }
  return tf.cf[i];
}

}  // namespace

// The names are plain globals read by the drawing threads, so set them before those threads start.
// An empty regular name falls back to the bold file.
void setFontFiles(const std::string& bold, const std::string& regular) {
  g_boldFile = bold;
  g_regularFile = regular.empty() ? bold : regular;
}

double textWidth(cairo_t* cr, const std::string& s, double size, bool bold) {
  cairo_save(cr);
  cairo_set_font_face(cr, fontFace(bold));
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_restore(cr);
  return e.x_advance;
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill, Rgb outline,
          double outlineWidth, bool bold) {
  cairo_save(cr);
  cairo_set_font_face(cr, fontFace(bold));
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  const double x = cx - e.x_advance / 2;
  // Uses the font's ascent and descent, not the string's own ink, so captions of one size share a
  // baseline whatever their letters.
  const double y = cy + (fe.ascent - fe.descent) / 2 - size * 0.04;
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, s.c_str());
  const double weight = bold ? size * 0.05 : 0;
  if (outlineWidth > 0) {
    setColor(cr, outline);
    // Half of a stroke falls outside the glyph, and the fill's own thickening covers weight / 2 of
    // that. At size 40 the weight is 2, so an outline of 6 is stroked 8 wide: 4 outside, 1
    // covered, 3 visible.
    cairo_set_line_width(cr, outlineWidth + weight);
    cairo_stroke_preserve(cr);
  }
  setColor(cr, fill);
  if (weight > 0) {
    // Bold text is thickened further by a stroke in the fill colour.
    cairo_set_line_width(cr, weight);
    cairo_stroke_preserve(cr);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

void boldText(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill, Rgb outline,
              double outlineWidth, double weight) {
  cairo_save(cr);
  cairo_set_font_face(cr, fontFace(true));
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  // Centre on the ink, not on the advance: digits of a glyph set then sit alike in their images.
  const double x = cx - (e.x_bearing + e.width / 2), y = cy - (e.y_bearing + e.height / 2);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, s.c_str());
  if (outlineWidth > 0) {
    setColor(cr, outline);
    cairo_set_line_width(cr, outlineWidth + weight);
    cairo_stroke_preserve(cr);
  }
  setColor(cr, fill);
  cairo_set_line_width(cr, weight);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

void face(cairo_t* cr, double cx, double cy, double s, bool sleepy, bool open) {
  const Rgb ink = hex(0x2b2238);
  const double ex = 16 * s, ey = -4 * s;
  for (int side : {-1, 1}) {
    if (sleepy) {
      // An arc is joined to any point left on the path, so the path is cleared before each lid and
      // before the mouth.
      cairo_new_path(cr);
      cairo_arc(cr, cx + side * ex, cy + ey - 2 * s, 7 * s, M_PI * 0.15, M_PI * 0.85);
      setColor(cr, ink);
      cairo_set_line_width(cr, 3.2 * s);
      cairo_stroke(cr);
    } else {
      ellipse(cr, cx + side * ex, cy + ey, 5.5 * s, 7.5 * s);
      fillFlat(cr, ink);
      // The glint is shifted to the right in both eyes instead of being mirrored, as if lit from
      // one side.
      circle(cr, cx + side * ex + 1.8 * s, cy + ey - 3 * s, 2.2 * s);
      fillFlat(cr, {1, 1, 1});
    }
  }
  cairo_new_path(cr);
  if (open) {
    ellipse(cr, cx, cy + 11 * s, 7 * s, 6 * s);
    fillFlat(cr, hex(0x8a2a3c));
    // The tongue ends at 16.5 * s, just above the mouth's lower edge at 17 * s.
    ellipse(cr, cx, cy + 14 * s, 4 * s, 2.5 * s);
    fillFlat(cr, hex(0xff7a8a));
  } else {
    cairo_arc(cr, cx, cy + 5 * s, 7 * s, M_PI * 0.2, M_PI * 0.8);
    setColor(cr, ink);
    cairo_set_line_width(cr, 3 * s);
    cairo_stroke(cr);
  }
}

// Shares the centre and scale of face(), so passing the same values puts the cheeks outside and
// below the eyes.
void blush(cairo_t* cr, double cx, double cy, double s) {
  for (int side : {-1, 1}) {
    ellipse(cr, cx + side * 27 * s, cy + 6 * s, 7 * s, 4.5 * s);
    fillFlat(cr, hex(0xff7f9e), 0.55);
  }
}

// Colour, transform, clip and font changes made by f are undone, but a path it leaves behind
// remains, as cairo doesn't save the path.
void scoped(cairo_t* cr, const std::function<void()>& f) {
  cairo_save(cr);
  f();
  cairo_restore(cr);
}

}  // namespace resgen
