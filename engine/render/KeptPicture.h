// A picture the renderer keeps (a turned or scaled quad drawn once) in the form pixman blends
// fastest: premultiplied ARGB in memory of its own. Drawn straight into the pixels of a software
// target, it costs a fraction of SDL's blit of the same texture: pixman skips what is transparent
// and blends the rest several pixels at a time, opacity included.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

typedef union pixman_image pixman_image_t;

namespace engine {

class KeptPicture {
 public:
  // From w x h pixels of SDL_PIXELFORMAT_ARGB8888, not premultiplied (what a target texture holds);
  // `pitch` in bytes. Null when w or h is not positive or pixman refuses.
  static std::unique_ptr<KeptPicture> fromArgb(const void* pixels, int pitch, int w, int h);
  ~KeptPicture();
  KeptPicture(const KeptPicture&) = delete;
  KeptPicture& operator=(const KeptPicture&) = delete;

  // True for the targets it can draw on: 32-bit ARGB8888 or RGB888 surfaces that need no lock.
  static bool canDrawOn(const SDL_Surface* target);
  // Draws the picture with its top-left at (x, y) of `target`, only inside `clip`, its colours
  // and opacity multiplied by `colour` as SDL's colour and alpha modulation would; `blend` false
  // replaces the target's pixels (a picture known to be opaque). False when the target is not one
  // it can draw on.
  bool drawOn(SDL_Surface* target, int x, int y, const SDL_Rect& clip, SDL_Color colour, bool blend) const;

  // A map of the plane, x' = a x + b y + c, y' = d x + e y + f.
  struct Map {
    double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
  };
  // Draws the picture turned, tilted or scaled however `toPicture` says: it takes a point of the
  // target (pixels from its top-left) to the point of the picture shown there, each pixel showing the
  // texel its centre falls on. Only `box` of the target, and of it only `clip`, is drawn; colour and
  // opacity as drawOn does, always blended.
  // With `part`, only its texels are shown, and the map takes the target to texels of the part
  // (from its top-left): a piece of a larger image never shows its neighbours.
  bool drawMapped(SDL_Surface* target, const Map& toPicture, const SDL_Rect& box, const SDL_Rect& clip,
                  SDL_Color colour, const SDL_Rect* part = nullptr) const;
  // A new picture of w x h holding this one mapped as drawMapped draws it (its box from (x, y) of
  // the target), untinted; null when pixman refuses.
  std::unique_ptr<KeptPicture> mapped(const Map& toPicture, int x, int y, int w, int h,
                                      const SDL_Rect* part = nullptr) const;

  int width() const { return w_; }
  int height() const { return h_; }

 private:
  KeptPicture() = default;
  static std::unique_ptr<KeptPicture> blank(int w, int h);
  // Blends `area` of the target from the picture's (sx, sy) on, as SDL's colour and alpha
  // modulation and its blend (or plain copy) would.
  bool compose(pixman_image_t* from, SDL_Surface* target, const SDL_Rect& area, int sx, int sy, SDL_Color colour,
               bool blend) const;
  // The picture, or the part of it (null: it is not within the picture), as an image of its own
  // that shares the pixels; unref'd by the caller.
  pixman_image_t* view(const SDL_Rect* part) const;
  int w_ = 0, h_ = 0;
  std::vector<std::uint32_t> pixels_;
  pixman_image_t* image_ = nullptr;
};

}  // namespace engine
