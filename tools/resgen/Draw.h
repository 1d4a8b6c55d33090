#pragma once
// Drawing helpers over cairo for the stand-in art: colours, an image canvas that saves PNG or JPEG,
// rounded shapes filled with a soft vertical gradient and a darker outline, and text in the CJK font.
// Every art module draws through these so the whole game shares one flat, friendly look.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

namespace resgen {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

Rgb hex(uint32_t rgb);
Rgb mix(Rgb a, Rgb b, double t);
Rgb darker(Rgb c, double f = 0.35);   // towards black
Rgb lighter(Rgb c, double f = 0.35);  // towards white

// An ARGB image; y grows downwards, as in cairo.
class Canvas {
 public:
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return w_; }
  int height() const { return h_; }
  // Writes by the file's extension: ".jpg" as JPEG (flattened on white), anything else as PNG.
  void save(const std::string& file) const;

 private:
  int w_, h_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Path builders (they only add to the current path).
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5, double rotDeg = -90);
void heart(cairo_t* cr, double cx, double cy, double size);
void cloudShape(cairo_t* cr, double x, double y, double w, double h);

void setColor(cairo_t* cr, Rgb c, double a = 1.0);
// Fills the current path with a soft top-to-bottom gradient around `c`, then strokes it with a
// darker outline of `outline` width (0 for none). The path is consumed.
void paint(cairo_t* cr, Rgb c, double outline = 4, double shade = 0.18);
// Same with an explicit outline colour.
void paintWith(cairo_t* cr, Rgb fill, Rgb line, double outline, double shade = 0.18);
void fillFlat(cairo_t* cr, Rgb c, double a = 1.0);
// A soft white gloss highlight ellipse.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double a = 0.45);
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);

// Text, in the CJK font. `size` is the font's pixel size; the text is centred at (cx, cy).
void text(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, Rgb fill, Rgb outline,
          double outlineWidth = 6, bool bold = true);
// The same, thickened: the fill colour is also stroked, which gives the thin calligraphic font a
// bold, child-friendly weight.
void boldText(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, Rgb fill, Rgb outline,
              double outlineWidth, double weight);
double textWidth(cairo_t* cr, const std::string& utf8, double size, bool bold = true);
void setFontFiles(const std::string& bold, const std::string& regular);

// Cute face helpers: two eyes and a smile centred at (cx, cy), scaled by s.
void face(cairo_t* cr, double cx, double cy, double s, bool sleepy = false, bool open = false);
void blush(cairo_t* cr, double cx, double cy, double s);

// Runs a drawing in a saved state.
void scoped(cairo_t* cr, const std::function<void()>& f);

}  // namespace resgen
