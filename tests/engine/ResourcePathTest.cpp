/*
 * Checks the order in which search directories are tried, using small files in two temporary
 * directories whose places in the list decide which copy of a name is found.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/ResourcePath.h"
#include "support/Harness.h"

namespace {
namespace fs = std::filesystem;

TEST(ResourcePath, SearchOrderAdditionsAndRemoval) {
  support::Harness h;  // restores the default list afterwards
  fs::path root = h.tempDir();
  for (const char* dir : {"first", "second"}) {
    fs::create_directories(root / dir / "img");
    // Each a.png exists in both directories and holds text, since resolving only has to find a
    // file.
    std::ofstream(root / dir / "img" / "a.png") << dir;
  }
  std::ofstream(root / "second" / "img" / "b.png") << "b";
  std::string first = (root / "first").string(), second = (root / "second").string();

  EXPECT_EQ(engine::searchPaths(), (std::vector<std::string>{"res/"}));
  engine::addSearchPath(second);
  // The flag puts this directory ahead of the others, so its a.png wins although `second` was
  // added earlier.
  engine::addSearchPath(first, true);
  engine::addSearchPath(first);  // already there: no second entry
  EXPECT_EQ(engine::searchPaths().size(), 3u);
  EXPECT_EQ(engine::resolveResource("img/a.png"), (root / "first" / "img" / "a.png").string());
  EXPECT_EQ(engine::resolveResource("img/b.png"), (root / "second" / "img" / "b.png").string());
  EXPECT_EQ(engine::resolveResource("img/none.png"), "");
  EXPECT_EQ(engine::resolveResource(""), "");
  engine::removeSearchPath(first);
  EXPECT_EQ(engine::resolveResource("img/a.png"), (root / "second" / "img" / "a.png").string());
  std::string absolute = (root / "first" / "img" / "a.png").string();
  // An absolute path resolves to itself even though its directory has left the list.
  EXPECT_EQ(engine::resolveResource(absolute), absolute);
}

}  // namespace
