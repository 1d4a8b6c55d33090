// Pictures that the world and the scenery lay side by side by their width (road pieces, ladder
// bricks, tiled scenery strips) missing, empty or too narrow to cover anything: each is a clear
// error, the run is still built, and the world stays bounded however long it scrolls. (A game
// started from a folder without its res/ once laid zero-width road for ever.)
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "engine/render/ResourcePath.h"
#include "support/CapturedLog.h"
#include "support/PngFixture.h"
#include "support/TempDir.h"

namespace {

using zolvi::ZolviTemp;
using zolvitest::RunFixture;

enum class Kind { Absent, Empty, OnePixelWide };

struct Case {
  const char* name;
  Kind kind;
  int map;
  int level;
};
// ctest lists each case by its name, not by the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// What the world and each map's scenery lay by width.
std::vector<std::string> widthLaidImages(int map) {
  const std::string m = "img/map" + std::to_string(map);
  std::vector<std::string> out;
  for (const char* piece : {"start", "middle1", "middle2", "middle3", "middle4", "end"})
    out.push_back(m + "_road_" + piece + ".png");
  out.push_back(m + "_prop_brick2.png");
  out.push_back(m + "_roadB.png");
  if (map == 1)
    for (int i = 1; i <= 3; ++i) out.push_back(m + "_road_sea" + std::to_string(i) + ".png");
  if (map == 3) out.push_back(m + "_rollhill.png");
  if (map == 4) out.push_back(m + "_roadtopleaves.png");
  if (map == 6) out.push_back(m + "_roadC.png");
  return out;
}

class MissingImages : public RunFixture, public ::testing::WithParamInterface<Case> {
 protected:
  void TearDown() override {
    RunFixture::TearDown();
    engine::resetSearchPaths();
  }
  // A folder searched before res/ that holds the width-laid pictures in their broken form; for
  // Absent it is the only folder searched, so that no picture at all is found.
  void breakImages(const Case& c) {
    const std::string root = folder.str() + "/";
    std::filesystem::create_directories(folder.path() / "img");
    if (c.kind == Kind::Absent) {
      engine::setSearchPaths({root});
      return;
    }
    for (const std::string& image : widthLaidImages(c.map)) {
      const std::string path = root + image;
      if (c.kind == Kind::Empty) {
        std::ofstream(path, std::ios::binary).flush();
      } else {
        ASSERT_TRUE(support::writeSolidPng(path, 1, 240, {120, 90, 60, 255})) << path;
      }
    }
    engine::addSearchPath(root, true);
  }

  testsupport::TempDir folder;
  testsupport::CapturedLog log;
};

TEST_P(MissingImages, TheRunIsBuiltAndItsWorldStaysBounded) {
  const Case c = GetParam();
  breakImages(c);
  ZolviTemp.mapN = c.map;
  ZolviTemp.mapY = c.level;
  zolvi::ZolviGlobal.questManager = zolvi::NewquestionManager::create();
  auto scene = h.run();
  // The world alone, as the run scene makes it (without pictures no runner can be made).
  auto world = zolvi::EndlessMapLayer::create();
  ASSERT_TRUE(world) << "no world was made";
  scene->addChild(world);
  EXPECT_TRUE(log.has("the road stops here")) << log.all();
  const std::size_t made = world->buildings.size();
  // A long scroll, as the runner would drive it: four units a frame.
  for (int frame = 1; frame <= 3000; ++frame) world->amendMapX(-4.0 * frame);
  // Narrow ladder bricks still come one a frame while the ladder row is open; nothing more.
  EXPECT_LT(world->buildings.size(), made + (c.kind == Kind::OnePixelWide ? 3000 : 400))
      << "the world kept laying pieces";
  // The error is said once per kind of piece, not in every frame.
  EXPECT_LE(log.count("the road stops here") + log.count("the ladder row stops here"), 40) << log.all();

  if (c.kind == Kind::Absent) return;
  // With everything else in place the whole run scene is built, scenery included, and runs.
  world->removeFromParent();
  log.lines.clear();
  startRun({c.map, c.level, 1});
  step(600);
  EXPECT_LT(zolvi::ZolviGlobal.tgLayer.lock()->mapLayer->buildings.size(), 1000u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMap, MissingImages,
    ::testing::Values(Case{"absent_map1", Kind::Absent, 1, 1}, Case{"absent_map5", Kind::Absent, 5, 3},
                      Case{"empty_map2", Kind::Empty, 2, 2}, Case{"empty_map7", Kind::Empty, 7, 4},
                      Case{"narrow_map1", Kind::OnePixelWide, 1, 1}, Case{"narrow_map3", Kind::OnePixelWide, 3, 5},
                      Case{"narrow_map4", Kind::OnePixelWide, 4, 1}, Case{"narrow_map6", Kind::OnePixelWide, 6, 2}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
