// The handwritten digit and operator glyph sets: large, clear and friendly, drawn with the
// calligraphic CJK font so they look written by hand.

#include <map>

#include "Manifest.h"
#include "Registry.h"

namespace resgen {

namespace {

std::string symbolText(const std::string& g) {
  static const std::map<std::string, std::string> ops = {{"_add", "+"},        {"_jian", "−"},       {"_cheng", "×"},
                                                         {"_chu", "÷"},        {"_leftkuohao", "("}, {"_rightkuohao", ")"},
                                                         {"_denghao", "="},    {"cha", "×"}};
  auto it = ops.find(g);
  return it == ops.end() ? g : it->second;
}

enum class Style { Black, Grey, Shine, White, Colour, Buy };

void drawGlyph(cairo_t* cr, int w, int h, const std::string& g, Style s, int index) {
  const std::string t = symbolText(g);
  const bool op = g[0] == '_' || g == "cha";
  const double size = h * (op ? 0.8 : 0.84);
  const double cx = w / 2.0, cy = h / 2.0;
  const double k = h / 100.0;
  static const uint32_t colours[] = {0xff5252, 0xff9f1a, 0xffd21f, 0x43c75a, 0x2fb4ff,
                                     0x5b6cff, 0xb45bff, 0xff5bb8, 0x26c6b5, 0xff7043, 0xff5252};
  switch (s) {
    case Style::Black:
      boldText(cr, t, cx, cy, size, hex(0x263a8f), hex(0xffffff), 12 * k, 5 * k);
      break;
    case Style::Grey:
      boldText(cr, t, cx, cy, size, hex(0xa3a6b4), hex(0xf2f2f6), 10 * k, 5 * k);
      break;
    case Style::Shine:
      // A golden ring that blinks around the normal glyph. Its middle is cut out as wide as the
      // normal glyph's white outline, so the navy strokes stay untouched whether the ring is
      // drawn behind them or over them.
      boldText(cr, t, cx, cy, size, hex(0xffc928), hex(0xffb300), 28 * k, 5 * k);
      boldText(cr, t, cx, cy, size, hex(0xffe46b), hex(0xffe46b), 20 * k, 5 * k);
      scoped(cr, [&] {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        boldText(cr, t, cx, cy, size, hex(0), hex(0), 12 * k, 5 * k);
      });
      break;
    case Style::White:
      // These are drawn small (a quarter of their size on the main menu's cream prop bar) and
      // tinted: a white body for the tint inside a broad dark rim that stands out on light panels.
      // The division sign's dots stand close to its bar: a thinner rim keeps them apart when the
      // notebooks draw these glyphs at a third of their size.
      if (g == "_chu") {
        boldText(cr, t, cx, cy, h * 0.9, hex(0xffffff), hex(0x2f2440), 7 * k, 3 * k);
      } else {
        boldText(cr, t, cx, cy, h * (op ? 0.86 : 0.94), hex(0xffffff), hex(0x2f2440), 20 * k, 4 * k);
      }
      break;
    case Style::Colour:
      boldText(cr, t, cx, cy, size, hex(colours[index % 11]), hex(0xffffff), 9 * k, 4 * k);
      break;
    case Style::Buy:
      boldText(cr, t, cx, cy, size, hex(0xff4b5c), hex(0xffffff), 10 * k, 4 * k);
      break;
  }
}

}  // namespace

void addGlyphs(Registry& r) {
  int i = 0;
  for (const auto& g : glyphSymbols()) {
    const int k = i++;
    // 80 x 100: a glyph's sides overlap its neighbours' by 17 units in the run's expressions.
    r.image("img/handwrite_number" + g + ".png", 80, 100, [g, k](cairo_t* cr, int w, int h) { drawGlyph(cr, w, h, g, Style::Black, k); });
    r.image("img/handwrite_number" + g + "G.png", 80, 100, [g, k](cairo_t* cr, int w, int h) { drawGlyph(cr, w, h, g, Style::Grey, k); });
    r.image("img/handwrite_number" + g + "shine.png", 80, 100, [g, k](cairo_t* cr, int w, int h) { drawGlyph(cr, w, h, g, Style::Shine, k); });
    r.image("img/handwrite2_number" + g + ".png", 64, 80, [g, k](cairo_t* cr, int w, int h) { drawGlyph(cr, w, h, g, Style::White, k); });
  }
  for (int d = 0; d <= 9; ++d) {
    const std::string g = std::to_string(d);
    r.image("img/handwrite3_number" + g + ".png", 52, 66, [g, d](cairo_t* cr, int w, int h) { drawGlyph(cr, w, h, g, Style::Colour, d); });
    r.image("img/UIbuy_" + g + ".png", 52, 66, [g, d](cairo_t* cr, int w, int h) { drawGlyph(cr, w, h, g, Style::Buy, d); });
  }
  r.image("img/handwrite3_numbercha.png", 46, 56, [](cairo_t* cr, int w, int h) { drawGlyph(cr, w, h, "cha", Style::Colour, 7); });
}

}  // namespace resgen
