// On a software target whose pixels the renderer reaches, images are kept as pixman's pictures and
// drawn by pixman alone; SDL holds one pixel of each. Every way a quad of an image is drawn must look
// as SDL's own triangles draw the same image held by SDL.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/KeptPicture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "support/Harness.h"
#include "support/PngFixture.h"

namespace {
using namespace engine;
using support::sprite;
using support::channelDifference;

// A picture like the game's: colours that change smoothly across it, opaque in the middle and
// fading to transparent over its rim. (Sampled its own way, a turn may show a texel's neighbour.)
std::string writeImage(const std::string& dir, const std::string& name, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int rim = std::min({x, y, w - 1 - x, h - 1 - y});
      const Uint32 a = rim >= 40 ? 255u : static_cast<Uint32>(rim * 255 / 40);
      const Uint32 r = static_cast<Uint32>(40 + 200 * x / w), g = static_cast<Uint32>(30 + 220 * y / h);
      const Uint32 b = static_cast<Uint32>(60 + 120 * (x + y) / (w + h));
      px[y * (s->pitch / 4) + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  return support::savePng(s, dir, name);
}

TEST(PictureTextures, EveryWayAnImageIsDrawnLooksAsSDLDrawsIt) {
  const std::string image = "pt_image.png";
  struct Case {
    const char* name;
    std::function<void(Scene&)> build;
    bool mapped;  // scaled, turned or mirrored: pixman samples its own way, a texel off here and there
  } cases[] = {
      {"plain, tinted and faded", [&](Scene& s) {
         s.addChild(sprite(image, 200, 300));
         auto tinted = sprite(image, 420, 300);
         tinted->setColor(Color3B{255, 120, 40});
         s.addChild(tinted);
         auto faded = sprite(image, 640, 300);
         faded->setOpacity(110);
         s.addChild(faded);
         auto both = sprite(image, 860, 300);
         both->setColor(Color3B{90, 200, 255});
         both->setOpacity(160);
         s.addChild(both);
       }, false},
      {"half off the screen and inside a clip", [&](Scene& s) {
         s.addChild(sprite(image, 10, 600));
         auto box = Node::create();
         box->setContentSize(Size(90, 70));
         box->setPosition(400, 200);
         box->setClippingEnabled(true);
         box->addChild(sprite(image, 30, 40));
         s.addChild(box);
       }, false},
      {"a panel of nine slices", [&](Scene& s) {
         auto panel = Scale9Sprite::create(image, Rect(20, 20, 40, 30));
         panel->setPreferredSize(Size(330, 170));
         panel->setPosition(500, 380);
         s.addChild(panel);
       }, true},
      {"scaled up, scaled down and mirrored", [&](Scene& s) {
         auto big = sprite(image, 260, 330);
         big->setScale(2.5f);
         s.addChild(big);
         auto small = sprite(image, 620, 330);
         small->setScale(0.6f);
         s.addChild(small);
         auto mirrored = sprite(image, 860, 330);
         mirrored->setFlippedX(true);
         mirrored->setScale(1.5f);
         s.addChild(mirrored);
       }, true},
      // Read from the screen's corner, their maps would need offsets beyond pixman's fixed point.
      {"squeezed into slivers by the screen's far edges", [&](Scene& s) {
         // x, y, scale x, scale y: one along the bottom, one along the right-hand edge.
         const float slivers[2][4] = {{512.f, 12.f, 6.f, 0.02f}, {1010.f, 384.f, 0.02f, 7.f}};
         for (const auto& v : slivers) {
           auto q = sprite(image, v[0], v[1]);
           q->setScaleX(v[2]);
           q->setScaleY(v[3]);
           s.addChild(q);
         }
       }, true},
      {"turned, still and faded", [&](Scene& s) {
         auto a = sprite(image, 300, 380);
         a->setRotation(23.f);
         a->setScale(2.f);
         s.addChild(a);
         auto b = sprite(image, 700, 380);
         b->setRotation(-71.f);
         b->setOpacity(150);
         s.addChild(b);
       }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::Harness h;
    addSearchPath(h.tempDir());
    writeImage(h.tempDir(), image, 120, 100);
    Renderer& r = h.director().renderer();
    auto draw = [&](bool pictures, const std::string& shot) {
      textureCache().removeAllTextures();
      setTexturesAsPictures(pictures);
      // SDL's own: every quad as its triangles.
      r.setFastPaths(pictures);
      auto scene = Scene::create();
      scene->addChild(LayerColor::create(Color4B(30, 90, 160, 255)));
      c.build(*scene);
      h.director().replaceScene(scene);
      for (int i = 0; i < 3; ++i) {
        h.director().invalidate();
        h.step();
      }
      // The image is held as SDL holds it, or as a picture with one pixel standing for it at SDL.
      std::shared_ptr<Texture> t = textureCache().addImage(image);
      EXPECT_TRUE(t && t->sdl());
      if (t && t->sdl()) {
        int w = 0, h2 = 0;
        SDL_QueryTexture(t->sdl(), nullptr, nullptr, &w, &h2);
        EXPECT_EQ(texturePicture(t->sdl()) != nullptr, pictures);
        EXPECT_EQ(w * h2, pictures ? 1 : 120 * 100);
      }
      return support::shoot(h, shot);
    };
    const support::Picture sdl = draw(false, "sdl.png");
    const support::Picture pixman = draw(true, "pixman.png");
    r.setFastPaths(true);
    ASSERT_FALSE(sdl.pixels.empty());
    ASSERT_EQ(sdl.pixels.size(), pixman.pixels.size());
    int drawn = 0, most = 0, far = 0;
    for (std::size_t i = 0; i < sdl.pixels.size(); ++i) {
      if (sdl.pixels[i] == pixman.pixels[i] && sdl.pixels[i] == 0xFF1E5AA0u) continue;
      ++drawn;
      const int d = channelDifference(sdl.pixels[i], pixman.pixels[i]);
      most = std::max(most, d);
      far += d > 8;
    }
    EXPECT_GT(drawn, 2000);
    // Copies differ only by rounding; mapped ones now and then by a texel's neighbour.
    EXPECT_LE(most, c.mapped ? 12 : 3);
    if (c.mapped) {
      EXPECT_LE(far, drawn / 100);
    }
  }
}

}  // namespace
