// A kept picture is blended into a software target by pixman instead of by SDL: on both kinds of
// target the game draws on (the offscreen ARGB surface and a window's RGB surface), what it leaves
// must be what SDL's copy of the same texture leaves, faded, tinted, clipped or half off the target.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/KeptPicture.h"

namespace {
using engine::KeptPicture;

// Soft colour that fades to nothing at the corners, and a hard opaque band, as the kept shapes are.
SDL_Surface* picture(int w, int h, bool opaque = false) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
      const double d = std::sqrt(dx * dx + dy * dy) * 2.0;
      Uint32 a = static_cast<Uint32>(std::clamp(255.0 * (1.2 - d) / 0.6, 0.0, 255.0));
      if (opaque || (y >= h / 3 && y < h / 3 + 6)) a = 255;
      const Uint32 r = 40u + static_cast<Uint32>(200 * x / w), g = 30u + static_cast<Uint32>(200 * y / h), b = 170u;
      px[y * (s->pitch / 4) + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  return s;
}

SDL_Surface* target(Uint32 format) {
  SDL_Surface* t = SDL_CreateRGBSurfaceWithFormat(0, 200, 150, 32, format);
  // A backdrop of its own colour in every row, so a picture drawn a pixel off shows.
  for (int y = 0; y < t->h; ++y)
    for (int x = 0; x < t->w; ++x)
      static_cast<Uint32*>(t->pixels)[y * (t->pitch / 4) + x] =
          SDL_MapRGBA(t->format, static_cast<Uint8>(x), static_cast<Uint8>(90 + y / 2), 160, 255);
  return t;
}

int mostDifference(const SDL_Surface* a, const SDL_Surface* b) {
  int most = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      Uint8 c1[4], c2[4];
      const Uint32 p1 = static_cast<const Uint32*>(a->pixels)[y * (a->pitch / 4) + x];
      const Uint32 p2 = static_cast<const Uint32*>(b->pixels)[y * (b->pitch / 4) + x];
      SDL_GetRGBA(p1, a->format, &c1[0], &c1[1], &c1[2], &c1[3]);
      SDL_GetRGBA(p2, b->format, &c2[0], &c2[1], &c2[2], &c2[3]);
      for (int i = 0; i < 4; ++i) most = std::max(most, std::abs(c1[i] - c2[i]));
    }
  return most;
}

TEST(KeptPicture, LeavesWhatSDLsCopyOfTheSameTextureLeaves) {
  struct Case {
    const char* name;
    int x, y;
    SDL_Rect clip;
    SDL_Color colour;
    bool blend;
  } cases[] = {
      // Copied without blending only where the picture is known to be opaque.
      {"blended", 30, 20, {0, 0, 200, 150}, {255, 255, 255, 255}, true},
      {"faded", 30, 20, {0, 0, 200, 150}, {255, 255, 255, 120}, true},
      {"tinted and faded", 30, 20, {0, 0, 200, 150}, {200, 120, 60, 200}, true},
      {"tinted", 30, 20, {0, 0, 200, 150}, {90, 255, 180, 255}, true},
      {"copied without blending", 30, 20, {0, 0, 200, 150}, {255, 255, 255, 255}, false},
      {"clipped", 30, 20, {50, 40, 60, 45}, {255, 255, 255, 255}, true},
      {"half off the target", -40, 100, {0, 0, 200, 150}, {255, 255, 255, 180}, true},
      {"wholly off the target", 210, 20, {0, 0, 200, 150}, {255, 255, 255, 255}, true},
  };
  const struct {
    const char* name;
    Uint32 format;
  } formats[] = {{"ARGB8888 (offscreen)", SDL_PIXELFORMAT_ARGB8888}, {"RGB888 (window)", SDL_PIXELFORMAT_RGB888}};
  SDL_Surface* soft = picture(120, 90);
  SDL_Surface* opaque = picture(120, 90, true);
  auto keptSoft = KeptPicture::fromArgb(soft->pixels, soft->pitch, soft->w, soft->h);
  auto keptOpaque = KeptPicture::fromArgb(opaque->pixels, opaque->pitch, opaque->w, opaque->h);
  ASSERT_NE(keptSoft, nullptr);
  ASSERT_NE(keptOpaque, nullptr);
  const auto& kept = keptSoft;
  EXPECT_EQ(kept->width(), 120);
  EXPECT_EQ(kept->height(), 90);
  for (const auto& f : formats)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(f.name) + ", " + c.name);
      SDL_Surface* src = c.blend ? soft : opaque;
      SDL_Surface* bySdl = target(f.format);
      SDL_Surface* byPixman = target(f.format);
      SDL_Renderer* r = SDL_CreateSoftwareRenderer(bySdl);
      ASSERT_NE(r, nullptr);
      SDL_Texture* t = SDL_CreateTextureFromSurface(r, src);
      ASSERT_NE(t, nullptr);
      SDL_SetTextureBlendMode(t, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetTextureColorMod(t, c.colour.r, c.colour.g, c.colour.b);
      SDL_SetTextureAlphaMod(t, c.colour.a);
      SDL_RenderSetClipRect(r, &c.clip);
      const SDL_Rect at{c.x, c.y, src->w, src->h};
      SDL_RenderCopy(r, t, nullptr, &at);
      SDL_RenderFlush(r);
      EXPECT_TRUE(KeptPicture::canDrawOn(byPixman));
      EXPECT_TRUE((c.blend ? keptSoft : keptOpaque)->drawOn(byPixman, c.x, c.y, c.clip, c.colour, c.blend));
      // The blends round each in their own way: a few levels a channel.
      EXPECT_LE(mostDifference(bySdl, byPixman), 3);
      SDL_DestroyTexture(t);
      SDL_DestroyRenderer(r);
      SDL_FreeSurface(bySdl);
      SDL_FreeSurface(byPixman);
    }
  SDL_FreeSurface(soft);
  SDL_FreeSurface(opaque);
}

TEST(KeptPicture, RefusesWhatItCannotDrawOn) {
  EXPECT_EQ(KeptPicture::fromArgb(nullptr, 0, 4, 4), nullptr);
  Uint32 px[4] = {};
  EXPECT_EQ(KeptPicture::fromArgb(px, 8, 0, 2), nullptr);
  EXPECT_EQ(KeptPicture::fromArgb(px, 4, 2, 2), nullptr);  // a row shorter than its width
  auto kept = KeptPicture::fromArgb(px, 8, 2, 2);
  ASSERT_NE(kept, nullptr);
  EXPECT_FALSE(KeptPicture::canDrawOn(nullptr));
  SDL_Surface* rgb565 = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
  EXPECT_FALSE(KeptPicture::canDrawOn(rgb565));
  EXPECT_FALSE(kept->drawOn(rgb565, 0, 0, SDL_Rect{0, 0, 8, 8}, SDL_Color{255, 255, 255, 255}, true));
  SDL_FreeSurface(rgb565);
}

}  // namespace
