// Opened TrueType fonts by file and point size. A label that names no font, or a font file that is
// not among the resources (such as a system font name), falls back to the CJK font found at build
// time, so Chinese text always shows.
#pragma once

#include <SDL2/SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace engine {

class FontCache {
 public:
  ~FontCache();
  // The font for a file (through the search paths) at a size; the default font when the file is
  // empty or missing; nullptr only when even the default cannot be opened (logged once).
  TTF_Font* font(const std::string& file, int size);
  // The path of the fallback font.
  static std::string defaultFontPath();
  void clear();

 private:
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::set<std::string> reported_;
};

FontCache& fontCache();

}  // namespace engine
