/*
 * Keeps one open font per resolved path and size and hands out raw pointers that the cache owns,
 * so they hold only until clear. An unreadable file falls back to the default font, and a problem
 * is logged once until clear empties reported_.
 */
#include "engine/render/FontCache.h"

#include "engine/base/Log.h"
#include "engine/render/ResourcePath.h"

#ifndef ZOLVI_CJK_FONT
#define ZOLVI_CJK_FONT ""
#endif

namespace engine {

FontCache::~FontCache() { clear(); }

std::string FontCache::defaultFontPath() { return ZOLVI_CJK_FONT; }

TTF_Font* FontCache::font(const std::string& file, int size) {
  if (size < 1) size = 1;
  std::string full = file.empty() ? std::string() : resolveResource(file);
  if (full.empty()) full = defaultFontPath();
  auto key = std::make_pair(full, size);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (reported_.insert("ttf").second) printError("font system unavailable: {}", TTF_GetError());
    return nullptr;
  }
  TTF_Font* f = TTF_OpenFont(full.c_str(), size);
  if (!f && full != defaultFontPath()) {
    if (reported_.insert(full).second) printError("font unreadable: {} ({})", full, TTF_GetError());
    // An empty name leads to the default path, for which this branch is not taken, so the
    // recursion ends after one step.
    return font("", size);
  }
  if (!f) {
    if (reported_.insert(full).second) printError("default font unreadable: {} ({})", full, TTF_GetError());
    return nullptr;
  }
  fonts_[key] = f;
  return f;
}

void FontCache::clear() {
  // After SDL_ttf has shut down, the fonts must not be closed any more.
  if (TTF_WasInit())
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
  fonts_.clear();
  reported_.clear();
}

FontCache& fontCache() {
  static FontCache* cache = new FontCache;  // outlives every label
  return *cache;
}

}  // namespace engine
