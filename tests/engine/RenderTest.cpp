/*
 * Draws small scenes into a test harness and compares the resulting pixels, sizes, log entries and
 * cache counts with values worked out by hand. Test images are written as PNGs into the harness's
 * temporary directory and then found by bare name, so the tests that load them add that directory
 * to the search path first. Scenes are stepped before pixels are read, while label sizes and cache
 * counts are checked without drawing a frame. Points are given in design units with y growing
 * upwards, whereas image rectangles count y down from the top.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "support/Harness.h"
#include "support/PngFixture.h"

namespace {
using namespace engine;

struct Block {
  SDL_Rect rect;
  Color4B colour;
};

// Writes a PNG of coloured blocks (pixel rectangles from the top-left) into `dir`.
std::string writePng(const std::string& dir, const std::string& name, int w, int h, const std::vector<Block>& blocks) {
  // The new surface starts as all zero bytes, so any part no block covers stays transparent.
  // Blocks are filled without blending, so a later one replaces an earlier one where they overlap.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (const auto& b : blocks) SDL_FillRect(s, &b.rect, SDL_MapRGBA(s->format, b.colour.r, b.colour.g, b.colour.b, b.colour.a));
  return support::savePng(s, dir, name);
}

// Alpha is not compared. The checks are EXPECTs, so one wrong channel still lets the others, and
// the remaining probes, report.
void expectColour(Color4B got, Color4B want, int tolerance = 2) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
}

// kBlack doubles as the colour expected where nothing was drawn.
const Color4B kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kWhite(255, 255, 255), kBlack(0, 0, 0);

// A 32x32 image: blue left half, green right half.
std::string halves(support::Harness& h) {
  return writePng(h.tempDir(), "halves.png", 32, 32, {{{0, 0, 16, 32}, kBlue}, {{16, 0, 16, 32}, kGreen}});
}

TEST(Render, ScreenshotShowsLayerAndSpritePlacement) {
  support::Harness h;
  addSearchPath(h.tempDir());
  auto scene = h.run();
  scene->addChild(LayerColor::create(kRed));
  // halves() writes the file as well as naming it, so this line must come before the sprites below
  // that ask for "halves.png" directly.
  auto plain = Sprite::create(halves(h));
  EXPECT_EQ(plain->getContentSize(), Size(32, 32));
  plain->setPosition(100, 100);  // centred: covers 84..116 both ways
  auto big = Sprite::create("halves.png");
  big->setPosition(400, 300);
  big->setScale(2);  // 368..432, 268..332
  auto turned = Sprite::create("halves.png");
  turned->setPosition(700, 500);
  turned->setRotation(180);  // green now on the left
  auto mirrored = Sprite::create("halves.png");
  mirrored->setPosition(800, 500);
  mirrored->setFlippedX(true);
  for (auto& s : {plain, big, turned, mirrored}) scene->addChild(s);
  h.step();
  std::string shot = h.tempDir() + "/frame.png";
  ASSERT_TRUE(h.screenshot(shot));

  SDL_Surface* raw = IMG_Load(shot.c_str());
  ASSERT_NE(raw, nullptr);
  // ABGR8888 keeps red in the lowest byte of each 32-bit value, which is the order the shifts in
  // filePixel rely on.
  SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  ASSERT_EQ(img->w, 1024);
  ASSERT_EQ(img->h, 768);
  auto filePixel = [img](Vec2 p) {  // design point -> PNG pixel
    // Rows in the image run downwards, so a design y of 100 is read from row 767 - 100 = 667. The
    // pitch is in bytes and is divided by 4 to step in whole pixels.
    auto* px = static_cast<Uint32*>(img->pixels) + (767 - int(p.y)) * (img->pitch / 4) + int(p.x);
    return Color4B(*px & 0xff, (*px >> 8) & 0xff, (*px >> 16) & 0xff);
  };
  // Several probes sit just outside an edge: x 83 and 117 flank the plain sprite's 84..116, and x
  // 366 lies two units left of the doubled one's 368. A shift or a wrong scale of a few units
  // therefore shows up as a wrong colour.
  struct Probe {
    Vec2 at;
    Color4B want;
  } probes[] = {
      {{10, 10}, kRed},    {{90, 100}, kBlue},  {{110, 100}, kGreen}, {{83, 100}, kRed},    {{117, 100}, kRed},
      {{100, 117}, kRed},  {{370, 270}, kBlue}, {{430, 330}, kGreen}, {{366, 300}, kRed},   {{690, 500}, kGreen},
      {{710, 500}, kBlue}, {{790, 500}, kGreen}, {{810, 500}, kBlue},
  };
  for (const auto& p : probes) {
    SCOPED_TRACE(testing::Message() << "at " << p.at.x << "," << p.at.y);
    // The saved file and the harness's own pixel reading are both held to the same colour, so
    // neither can drift from the other.
    expectColour(filePixel(p.at), p.want);
    expectColour(h.pixel(p.at), p.want);
  }
  SDL_FreeSurface(img);
}

TEST(Render, ColourOpacityGradientAndNineSlice) {
  support::Harness h;
  addSearchPath(h.tempDir());
  auto scene = h.run();
  auto panel = Node::create();
  panel->setCascadeOpacityEnabled(true);
  // The opacity is set on the parent only and must reach the layer through cascading: white at 128
  // of 255 over black comes out as 128 grey.
  panel->setOpacity(128);
  panel->addChild(LayerColor::create(kWhite, 100, 100));
  scene->addChild(panel);
  auto grey = LayerColor::create(kWhite, 100, 100);
  grey->setPosition(100, 0);
  grey->setColor(Color3B{128, 128, 128});
  scene->addChild(grey);
  auto sky = LayerGradient::create(kRed, kBlue);
  sky->setContentSize(Size(100, 200));
  sky->setPosition(300, 0);
  scene->addChild(sky);
  // 30x30 image in 10-pixel blocks: red corners, green edges, blue middle.
  std::vector<Block> blocks;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      blocks.push_back({{c * 10, r * 10, 10, 10}, (r == 1 && c == 1) ? kBlue : (r == 1 || c == 1) ? kGreen : kRed});
  auto nine = Scale9Sprite::create(writePng(h.tempDir(), "nine.png", 30, 30, blocks), Rect(10, 10, 10, 10));
  nine->setPreferredSize(Size(200, 100));
  nine->setAnchorPoint({0, 0});
  nine->setPosition(500, 0);
  scene->addChild(nine);
  h.step();
  expectColour(h.pixel({50, 50}), Color4B(128, 128, 128), 3);
  expectColour(h.pixel({150, 50}), Color4B(128, 128, 128), 3);
  // Five units from either end of a 200 unit gradient the other colour has reached about 255 * 5 /
  // 200 = 6, well under the limit of 15.
  Color4B top = h.pixel({350, 195}), bottom = h.pixel({350, 5});
  EXPECT_GT(top.r, 240);
  EXPECT_LT(top.b, 15);
  EXPECT_GT(bottom.b, 240);
  EXPECT_LT(bottom.r, 15);
  // Corners keep their 10 units, so the blue middle spans 510..690. The probe at 520 tells slicing
  // from plain stretching, where the green left column would be about 67 units wide and still
  // cover it.
  struct Probe {
    Vec2 at;
    Color4B want;
  } probes[] = {
      {{505, 5}, kRed}, {{695, 95}, kRed}, {{600, 50}, kBlue}, {{505, 50}, kGreen}, {{600, 95}, kGreen}, {{520, 50}, kBlue},
  };
  for (const auto& p : probes) {
    SCOPED_TRACE(testing::Message() << "nine-slice at " << p.at.x << "," << p.at.y);
    expectColour(h.pixel(p.at), p.want);
  }
  // Insets reaching past the image are cut to it: still the image, stretched, never garbage.
  nine->setCapInsets(Rect(10, 10, 40, 40));
  h.step();
  expectColour(h.pixel({505, 5}), kRed);
  expectColour(h.pixel({600, 50}), kBlue);
}

TEST(Render, ClippingKeepsChildrenInsideTheBox) {
  support::Harness h;
  auto scene = h.run();
  auto window = Node::create();
  window->setContentSize(Size(100, 100));
  window->setPosition(100, 100);
  window->setClippingEnabled(true);
  auto inner = Node::create();
  // The window shows 100..200 and this box 120..180 on both axes. The green page would cover
  // 70..370, so green at 150, blue at 195 and black at 250 prove that both clips hold and that the
  // outer one returns after the inner.
  inner->setContentSize(Size(60, 60));
  inner->setPosition(20, 20);
  inner->setClippingEnabled(true);
  auto page = LayerColor::create(kGreen, 300, 300);
  page->setPosition(-50, -50);
  inner->addChild(page);
  window->addChild(LayerColor::create(kBlue, 300, 300));
  window->addChild(inner);
  scene->addChild(window);
  scene->addChild(LayerColor::create(kRed, 50, 50));  // after the clipped box: not clipped
  h.step();
  struct Probe {
    Vec2 at;
    Color4B want;
  } probes[] = {{{10, 10}, kRed}, {{105, 105}, kBlue}, {{150, 150}, kGreen}, {{195, 195}, kBlue},
                {{250, 150}, kBlack}, {{150, 250}, kBlack}, {{95, 150}, kBlack}};
  for (const auto& p : probes) {
    SCOPED_TRACE(testing::Message() << "at " << p.at.x << "," << p.at.y);
    expectColour(h.pixel(p.at), p.want);
  }
}

TEST(Render, MissingImageIsLoggedOnceAndDrawsNothing) {
  support::Harness h;
  std::vector<std::string> errors;
  // The sink writes into a local vector by reference, so the old sink has to be put back before
  // the test returns. That is why the first ASSERT, which can leave early, comes after the
  // restore.
  auto old = setLogSink([&](LogLevel l, std::string_view t) {
    if (l == LogLevel::Error) errors.emplace_back(t);
  });
  auto scene = h.run();
  auto a = Sprite::create("img/nothing_here.png");
  auto b = Sprite::create("img/nothing_here.png");
  auto c = Scale9Sprite::create("img/nothing_here.png");
  auto label = Label::create("x", "fonts/no_such_font.TTF", 20);
  for (auto& n : std::vector<std::shared_ptr<Node>>{a, b, c, label}) scene->addChild(n);
  h.step();
  setLogSink(old);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getContentSize(), Size());
  // Three nodes ask for the same absent image and yield one error between them; the absent font
  // adds none at this level.
  EXPECT_EQ(errors.size(), 1u);
  expectColour(h.pixel({512, 384}), kBlack);
  EXPECT_GT(label->getContentSize().width, 0);  // drawn in the default font instead
}

TEST(Render, TextureCacheDropsWhatNothingUses) {
  support::Harness h;
  addSearchPath(h.tempDir());
  std::string name = halves(h);
  auto kept = Sprite::create(name);
  auto other = Sprite::create(writePng(h.tempDir(), "other.png", 4, 4, {{{0, 0, 4, 4}, kRed}}));
  EXPECT_EQ(kept->getTexture(), Sprite::create(name)->getTexture());  // loaded once, shared
  EXPECT_EQ(textureCache().size(), 2u);
  // This sprite was the last user of other.png, while kept still holds its own texture, so the
  // cleanup must take exactly one of the two.
  other.reset();
  textureCache().removeUnusedTextures();
  EXPECT_EQ(textureCache().size(), 1u);
  EXPECT_TRUE(textureCache().hasTexture(name));
}

TEST(Label, MeasuresWrapsAlignsAndFallsBack) {
  support::Harness h;
  auto one = Label::create("Hello", "", 30);
  EXPECT_GT(one->getTextWidth(), 30);
  EXPECT_FLOAT_EQ(one->getContentSize().width, one->getTextWidth());
  EXPECT_FLOAT_EQ(Label::measureWidth("Hello", "", 30), one->getTextWidth());
  EXPECT_FLOAT_EQ(Label::create("Hello", "Microsoft Yahei", 30)->getTextWidth(), one->getTextWidth());

  // A width of 0 means no wrapping, leaving only the explicit newline to split the text. The
  // Chinese sentence has no spaces, so it reaches three lines only if lines may break between
  // characters.
  struct Case {
    const char* text;
    float width;
    std::size_t minLines;
  } cases[] = {
      {"the quick brown fox jumps over the lazy dog", 120, 3},
      {"小朋友们一起来做算术题吧看看谁答得又快又对", 100, 3},
      {"two\nlines", 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto l = Label::create(c.text, "", 24, Size(c.width, 0));
    EXPECT_GE(l->getLines().size(), c.minLines);
    if (c.width > 0) {
      EXPECT_LE(l->getTextWidth(), c.width);
      EXPECT_FLOAT_EQ(l->getContentSize().width, c.width);
    }
    std::string joined;
    for (auto& line : l->getLines()) joined += line;
    // Sizes are in bytes, and each line allows for one dropped space or newline: "two\nlines" has
    // 9 bytes, and its two lines give 8 + 2 = 10.
    EXPECT_GE(joined.size() + l->getLines().size(), std::string(c.text).size());  // nothing lost but spaces
  }

  auto scene = h.run();
  auto right = Label::create("I", "", 40, Size(200, 100), Label::HAlign::Right, Label::VAlign::Bottom);
  right->setAnchorPoint({0, 0});
  right->setTextColor(Color4B(255, 255, 0));
  scene->addChild(right);
  h.step();
  // Counts sampled points with strong red, which yellow text has and the black background lacks.
  // The upper bounds are exclusive.
  auto lit = [&](float x0, float x1, float y0, float y1) {
    int n = 0;
    for (float x = x0; x < x1; x += 1)
      for (float y = y0; y < y1; y += 2) n += h.pixel({x, y}).r > 128;
    return n;
  };
  EXPECT_GT(lit(170, 200, 0, 50), 0);
  EXPECT_EQ(lit(0, 150, 0, 100), 0);
  EXPECT_EQ(lit(170, 200, 60, 100), 0);
  EXPECT_LT(h.pixel({195, 20}).b + h.pixel({190, 20}).b, 40);  // yellow text, not white
}

}  // namespace

namespace {
TEST(Label, KeepsItsDesignSizeOnADenserScreen) {
  float normal = 0.f;
  {
    // The inner scope ends this harness before the denser one is created; only the measured width
    // outlives it.
    support::Harness h;
    normal = engine::Label::create("Hello 你好", "", 30)->getTextWidth();
  }
  support::Harness dense(2048, 1536);  // two pixels per design unit
  EXPECT_FLOAT_EQ(dense.director().getWinSize().width, 1024.f);
  auto l = engine::Label::create("Hello 你好", "", 30);
  // A width left in screen pixels would be about twice normal, far beyond a tolerance of 2 units.
  EXPECT_NEAR(l->getTextWidth(), normal, 2.f);
  EXPECT_NEAR(engine::Label::measureWidth("Hello 你好", "", 30), normal, 2.f);
  l->setPosition(512, 384);
  dense.run()->addChild(l);
  dense.step();
  int lit = 0;
  for (float x = 512 - normal / 2; x < 512 + normal / 2; x += 1) lit += dense.pixel({x, 384}).r > 128;
  EXPECT_GT(lit, 3);
}
}  // namespace
