// Inputs that the platform layer's readers of outside data (JSON and CBOR, layouts, armatures)
// once failed on, or that a fuzzer found: each row must be refused or clamped with a log line, and
// never crash, throw, hang a frame or recurse without bound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/scene/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "support/DeepData.h"
#include "support/Harness.h"

namespace {

using engine::Json;
using nlohmann::json;

struct Errors {
  std::vector<std::string> lines;
  engine::LogSink old;
  Errors() {
    old = engine::setLogSink([this](engine::LogLevel level, std::string_view t) {
      if (level == engine::LogLevel::Error) lines.emplace_back(t);
    });
  }
  ~Errors() { engine::setLogSink(old); }
  bool contains(const std::string& s) const {
    for (const auto& l : lines)
      if (l.find(s) != std::string::npos) return true;
    return false;
  }
};

using testsupport::deepList;
using testsupport::nested;

TEST(OutsideData, NestingIsBoundedInEveryDecoder) {
  struct Case {
    const char* what;
    std::string input;
    bool cbor;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"64 lists", nested(64, "[", "]"), false, true},
      {"65 lists", nested(65, "[", "]"), false, false},
      {"a reply [[[...]]] 100000 deep", nested(100000, "[", "]"), false, false},
      {"tables 5000 deep", nested(5000, "{\"a\":", "}", "1"), false, false},
      {"unclosed lists 100000 deep", std::string(100000, '['), false, false},
      {"CBOR: 64 lists", std::string(64, '\x81') + '\xf6', true, true},
      {"CBOR: 65 lists", std::string(65, '\x81') + '\xf6', true, false},
      {"CBOR: lists 100000 deep", std::string(100000, '\x81') + '\xf6', true, false},
      {"CBOR: a list declaring 2^64-2 items", std::string("\x9b\xff\xff\xff\xff\xff\xff\xff\xfe", 9), true, false},
      {"CBOR: a table declaring 2^64-1 pairs", std::string("\xbb\xff\xff\xff\xff\xff\xff\xff\xff", 9), true, false},
      {"CBOR: a text declaring 2^64-1 bytes", std::string("\x7b\xff\xff\xff\xff\xff\xff\xff\xff", 9), true, false},
      {"CBOR: bytes declaring 2^64-1 bytes", std::string("\x5b\xff\xff\xff\xff\xff\xff\xff\xff", 9), true, false},
  };
  for (const Case& c : cases) {
    Errors errors;
    std::optional<json> got;
    ASSERT_NO_THROW(got = c.cbor ? Json::decodeCbor(c.input) : Json::decode(c.input)) << c.what;
    EXPECT_EQ(got.has_value(), c.accepted) << c.what;
    EXPECT_EQ(errors.lines.size(), c.accepted ? 0u : 1u) << c.what;
    if (got) {
      EXPECT_EQ(Json::depth(*got), 64) << c.what;
    }
  }
  Errors errors;
  EXPECT_FALSE(Json::decode(nested(65, "[", "]")));
  EXPECT_TRUE(errors.contains("nested deeper than 64")) << errors.lines.front();
}

// Copies, dumps and logs of a tree walk it recursively: a tree deeper than the limit is refused
// before any of them starts.
TEST(OutsideData, DepthIsCountedWithoutRecursionAndEncodeRefusesDeepTrees) {
  const std::vector<std::pair<json, int>> depths = {
      {json(1), 0}, {json::array(), 1}, {json::object(), 1}, {json{{"a", {1, {2, {3}}}}}, 4}, {deepList(64), 64}};
  for (const auto& [tree, depth] : depths) EXPECT_EQ(Json::depth(tree), depth) << tree.dump();
  const json deep = deepList(200000);
  EXPECT_GT(Json::depth(deep), Json::kMaxDepth);
  EXPECT_FALSE(Json::withinDepth(deep));
  Errors errors;
  EXPECT_EQ(Json::encode(deep), "null");
  EXPECT_TRUE(errors.contains("nested deeper than 64"));
  EXPECT_EQ(Json::encode(deepList(64)), nested(64, "[", "]"));
}

// Numbers a layout file gives are clamped into a range (logged); nesting is refused (logged); one
// drawn frame shows nothing undefined.
TEST(OutsideData, LayoutNumbersAreClampedAndNestingRefused) {
  support::Harness h;
  auto scene = h.run();
  struct Case {
    const char* what;
    std::string widget;  // one child of the root
    std::function<void(engine::ui::Widget&)> check;
  };
  using engine::ui::Widget;
  const std::vector<Case> cases = {
      {"a clipping panel at -1e12",
       R"({"type":"Panel","name":"w","clipping":true,"position":[-1e12,1e12],"size":[1e12,5]})",
       [](Widget& w) {
         EXPECT_EQ(w.getPosition().x, -100000.f);
         EXPECT_EQ(w.getPosition().y, 100000.f);
         EXPECT_EQ(w.getContentSize().width, 100000.f);
       }},
      {"a text areaSize of 1e11", R"({"type":"Text","name":"w","text":"字","areaSize":[1e11,1e11]})",
       [](Widget& w) { EXPECT_LE(dynamic_cast<engine::ui::Text&>(w).getTextAreaSize().width, 100000.f); }},
      {"a fontSize of 100000", R"({"type":"Text","name":"w","text":"abc","fontSize":100000})",
       [](Widget& w) { EXPECT_EQ(dynamic_cast<engine::ui::Text&>(w).getFontSize(), 256.f); }},
      {"a negative fontSize", R"({"type":"Text","name":"w","text":"abc","fontSize":-5})",
       [](Widget& w) { EXPECT_EQ(dynamic_cast<engine::ui::Text&>(w).getFontSize(), 1.f); }},
      {"a scale of 1e30", R"({"type":"Panel","name":"w","scale":[1e30,-1e30],"size":[10,10]})",
       [](Widget& w) {
         EXPECT_EQ(w.getScaleX(), 100.f);
         EXPECT_EQ(w.getScaleY(), -100.f);
       }},
      {"a rotation of 1e300", R"({"type":"Panel","name":"w","rotation":1e300,"size":[10,10]})",
       [](Widget& w) { EXPECT_EQ(w.getRotation(), 100000.f); }},
      {"a tag beyond int", R"({"type":"Panel","name":"w","tag":99999999999999,"zOrder":-99999999999999})",
       [](Widget& w) {
         EXPECT_EQ(w.getTag(), 1000000000);
         EXPECT_EQ(w.getLocalZOrder(), -1000000000);
       }},
  };
  for (const Case& c : cases) {
    Errors errors;
    auto root = engine::ui::LayoutReader::loadFromString(R"({"size":[100,100],"children":[)" + c.widget + "]}", c.what);
    ASSERT_TRUE(root) << c.what;
    auto* w = engine::ui::LayoutReader::seekWidgetByName(root.get(), "w");
    ASSERT_TRUE(w) << c.what;
    c.check(*w);
    EXPECT_TRUE(errors.contains("clamped")) << c.what;
    scene->addChild(root);
    h.step();
    root->removeFromParent();
  }
  Errors errors;
  EXPECT_FALSE(engine::ui::LayoutReader::loadFromString(nested(5000, "{\"size\":[1,1],\"children\":[", "]}", "{}")));
  EXPECT_TRUE(errors.contains("nested deeper than 64"));
}

// A panel many screens wide is cut to the screen before drawing, and what shows is what the whole
// panel would show there: a solid colour, and the middle of a gradient.
TEST(OutsideData, GiantQuadsAreCutToTheScreenAndDrawTheSame) {
  support::Harness h;
  auto scene = h.run();
  auto root = engine::ui::LayoutReader::loadFromString(R"({"size":[1024,768],"children":[
      {"type":"Panel","name":"solid","position":[-49000,-50000],"size":[50000,100000],"backgroundColor":[200,0,0,255]},
      {"type":"Panel","name":"ramp","position":[512,-49616],"size":[100000,100000],
       "gradientTop":[0,0,255,255],"gradientBottom":[255,0,0,255]}]})");
  ASSERT_TRUE(root);
  scene->addChild(root);
  h.step();
  if (const char* shots = std::getenv("ZOLVI_SHOTS")) h.screenshot(std::string(shots) + "/giant_panels.png");
  const engine::Color4B solid = h.pixel({300.f, 384.f});
  EXPECT_EQ(solid.r, 200);
  EXPECT_EQ(solid.b, 0);
  // The ramp's middle row (y = 384) is half way from red to blue.
  const engine::Color4B mid = h.pixel({800.f, 384.f});
  EXPECT_NEAR(mid.r, 128, 3);
  EXPECT_NEAR(mid.b, 128, 3);
  const engine::Color4B low = h.pixel({800.f, 10.f});
  EXPECT_NEAR(low.r, mid.r, 4);  // 768 of 100000 units: the ramp hardly changes on screen
}

// A label asked for a huge box or font draws a bounded page instead of a giant surface: fonts stop
// at 512 pixels and pages at 4096 each way; a size that is no number reads as the smallest font
// and a box that is no number as no box.
TEST(OutsideData, LabelPagesAndFontsAreBounded) {
  support::Harness h;
  auto scene = h.run();
  ASSERT_FLOAT_EQ(h.director().getContentScale(), 1.f);  // so pixels and units are one
  auto big = engine::Label::createWithTTF("字字字", "", 100000.f, engine::Size(1e9f, 1e9f));
  auto nan = engine::Label::createWithTTF("abc", "", std::nanf(""), engine::Size(std::nanf(""), -1.f));
  scene->addChild(big);
  scene->addChild(nan);
  h.step();

  const float capped = engine::Label::measureWidth("字字字", "", 512.f);
  ASSERT_GT(capped, 3 * 256.f) << "three glyphs of a 512-pixel font";
  EXPECT_FLOAT_EQ(engine::Label::measureWidth("字字字", "", 100000.f), capped);
  EXPECT_FLOAT_EQ(big->getTextWidth(), capped);
  EXPECT_EQ(big->getLines(), std::vector<std::string>{"字字字"}) << "a 4096-pixel line holds the three";
  ASSERT_TRUE(big->getTexture()) << "the page of a giant box is made at its ceiling";
  EXPECT_EQ(big->getTexture()->width(), 4096);
  EXPECT_EQ(big->getTexture()->height(), 4096);

  EXPECT_LT(engine::Label::measureWidth("abc", "", std::nanf("")), engine::Label::measureWidth("abc", "", 4.f));
  EXPECT_EQ(nan->getLines(), std::vector<std::string>{"abc"});
  const engine::Size size = nan->getContentSize();
  EXPECT_TRUE(std::isfinite(size.width) && std::isfinite(size.height));
  EXPECT_FLOAT_EQ(size.width, nan->getTextWidth()) << "no box: as wide as the text";
  EXPECT_GT(size.height, 0.f);
  EXPECT_LT(size.height, 10.f);
  if (nan->getTexture()) {
    EXPECT_LE(nan->getTexture()->width(), 10);
    EXPECT_LE(nan->getTexture()->height(), 10);
  }
}

const char* kArmatureFile = R"({"armatures":{"a":{
  "size":[10,10],
  "bones":[{"name":"b","x":1e300,"y":-1e300,"z":1e10,"scaleX":1e30,"rotation":1e300},
           {"name":"c","parent":"b","z":-1e10}],
  "movements":{
    "spin":{"loop":true,"duration":1e-30,"tracks":{"b":[{"t":0,"x":1},{"t":1e300,"x":1e300,"opacity":1e9}]}},
    "long":{"loop":false,"duration":1e300},
    "never":{"loop":true,"duration":-5}}}}})";

// Armature numbers are clamped (logged), and a looping movement of almost no duration ends its
// update at once with a bounded count of loop events.
TEST(OutsideData, ArmatureNumbersAreClampedAndUpdatesBounded) {
  support::Harness h;
  auto scene = h.run();
  Errors errors;
  ASSERT_TRUE(engine::armatureDataManager().loadFromString("ani/outside.json", kArmatureFile));
  auto data = engine::armatureDataManager().find("a");
  ASSERT_TRUE(data);
  ASSERT_EQ(data->bones.size(), 2u);
  EXPECT_EQ(data->bones[0].x, 100000.f);
  EXPECT_EQ(data->bones[0].y, -100000.f);
  EXPECT_EQ(data->bones[0].z, 1000000);
  EXPECT_EQ(data->bones[1].z, -1000000);
  EXPECT_EQ(data->bones[0].scaleX, 100.f);
  EXPECT_EQ(data->movement("spin")->duration, 1e-30f);
  EXPECT_EQ(data->movement("spin")->tracks[0].back().t, 3600.f);
  EXPECT_EQ(data->movement("spin")->tracks[0].back().pose.opacity, 255.f);
  EXPECT_EQ(data->movement("long")->duration, 3600.f);
  EXPECT_EQ(data->movement("never")->duration, 0.f);
  EXPECT_TRUE(errors.contains("\"z\" is outside"));
  EXPECT_TRUE(errors.contains("\"duration\" is outside"));

  auto a = engine::Armature::create("a");
  ASSERT_TRUE(a);
  int loops = 0;
  a->getAnimation()->setMovementEventCallFunc([&](engine::Armature*, engine::MovementEventType t, const std::string&) {
    if (t == engine::MovementEventType::LoopComplete) ++loops;
  });
  scene->addChild(a);
  for (const char* m : {"spin", "long", "never"}) {
    loops = 0;
    a->getAnimation()->play(m);
    h.step(3);  // returns: before, the first update after the start never ended
    EXPECT_LE(loops, 3 * 16) << m;
  }
  loops = 0;
  a->getAnimation()->play("spin");
  h.step(1);
  EXPECT_EQ(loops, 16) << "one update reports at most 16 loop ends";
  engine::armatureDataManager().clear();
}

}  // namespace
