/*
 * Calls the small core helpers with fixed input and compares the results: lookups in JSON lists,
 * text checks and UTF-8 counting, 32-bit digits and shifts, and folder sizes. The tests share no
 * state and can run in any order. Only the folder test touches the disk, and it clears its own
 * folder before and after.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/util/Bit.h"
#include "core/util/DirUtils.h"
#include "core/util/StringUtils.h"
#include "core/util/TableUtils.h"

namespace {

using nlohmann::json;

// Keys count from 1 and the property defaults to "id". Id 2 first occurs in the second element, so
// its key is 2, and desc "c" gives key 3.
TEST(TableUtils, FindsFirstMatchWithItsKeyAndNothingOtherwise) {
  json codes = json::array({{{"id", 1}, {"desc", "a"}}, {{"id", 2}, {"desc", "b"}}, {{"id", 2}, {"desc", "c"}}});
  auto hit = core::getItemByPropValue(codes, 2);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->element["desc"], "b");
  EXPECT_EQ(hit->key, 2);
  EXPECT_FALSE(core::getItemByPropValue(codes, 9));
  EXPECT_FALSE(core::getItemByPropValue(json(), 1));
  EXPECT_FALSE(core::getItemByPropValue(codes, "2"));  // kinds differ
  EXPECT_EQ(core::getItemByPropValue(codes, "c", "desc")->key, 3);

  // Two elements have id 2 and two of three remain, so only the first match is taken out.
  EXPECT_EQ(core::removeItemByPropValue(codes, 2).size(), 2u);
  EXPECT_EQ(core::removeItemByPropValue(json(), 2), json::array());
  EXPECT_EQ(core::getIndexByValue(json::array({5, 6, 6}), 6), 2);
  // Since positions start at 1, 0 is free to mean not found.
  EXPECT_EQ(core::getIndexByValue(json::array({5}), 7), 0);
  // Repeated values are listed once: ids 1, 2, 2 give 1 and 2.
  EXPECT_EQ(core::getPropListByPropDip(codes, "id"), json::parse(R"([{"id":1},{"id":2}])"));
  EXPECT_EQ(core::getListByPropValue(codes, 2, "id").size(), 2u);
}

TEST(StringUtils, ChecksTable) {
  struct Case {
    const char* text;
    bool num, phone, email;
  };
  // The two eleven-digit rows differ only in their first digit, and that alone decides whether the
  // text passes as a phone number.
  const Case cases[] = {
      {"123", true, false, false},       {"-7", true, false, false},    {"+", false, false, false},
      {"", false, false, false},         {"1a", false, false, false},   {"13812345678", true, true, false},
      {"23812345678", true, false, false}, {"a_b@x.cn", false, false, true}, {"a@x", false, false, false},
      {"a@x..cn", false, false, false},  {"a@b@x.cn", false, false, false}, {"a@a.b.c.d.e", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(core::checkIsNum(c.text), c.num);
    EXPECT_EQ(core::checkisPhoneNum(c.text), c.phone);
    EXPECT_EQ(core::checkIsEmail(c.text), c.email);
    EXPECT_EQ(core::checkIsPhoneOrEmail(c.text), c.phone || c.email);
  }
}

TEST(StringUtils, Utf8CountsAndPrefixes) {
  const std::string text = "荆屿abc";
  // Nine bytes but five characters: two of three bytes each and three of one.
  EXPECT_EQ(core::getStrNums(text), 5);
  EXPECT_EQ(core::getStrByCount(text, 3), "荆屿a");
  EXPECT_EQ(core::getStrByCount(text, 99), text);
  EXPECT_EQ(core::getStrByCount("", 2), "");
  // A character cut off at the end counts once and never reads past the text.
  const std::string cut = text.substr(0, 4);
  // Four bytes are the whole first character and the lead byte of the second, hence 2.
  EXPECT_EQ(core::getStrNums(cut), 2);
  EXPECT_EQ(core::getStrByCount(cut, 2), cut);
  EXPECT_DOUBLE_EQ(core::getTwoPointLength(0, 0, 3, 4), 5.0);
}

TEST(Bit, DigitsAndOperations) {
  // The lowest bit sits at index 31, so 5, binary 101, sets 31 and 29.
  auto d = core::bit::d2b(5);
  EXPECT_EQ(d[31], 1);
  EXPECT_EQ(d[30], 0);
  EXPECT_EQ(d[29], 1);
  EXPECT_EQ(core::bit::b2d(d), 5u);
  EXPECT_EQ(core::bit::b2d(core::bit::d2b(0xFFFFFFFFu)), 0xFFFFFFFFu);
  EXPECT_EQ(core::bit::_lshift(0x80000001u, 1), 2u);
  // A shift by 0 gives 0 here, not the unchanged value.
  EXPECT_EQ(core::bit::_rshift(8, 0), 0u);
  EXPECT_EQ(core::bit::_rshift(8, 32), 0u);
  EXPECT_EQ(core::bit::_rshift(8, 3), 1u);
  EXPECT_EQ(core::bit::_not(0), 0xFFFFFFFFu);
  EXPECT_EQ(core::bit::_xor(6, 3), 5u);
}

}  // namespace


namespace {

TEST(DirUtils, MakeSizeAndEmptyAFolderTree) {
  namespace fs = std::filesystem;
  // The process id keeps runs at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("zolvi-dirutils-" + std::to_string(::getpid()));
  fs::remove_all(root);
  ASSERT_TRUE(core::os::mkdir((root / "a/b/c").string()));
  // The temporary stream closes at the end of the statement, so all 5 bytes are on disk before
  // sizes are read.
  std::ofstream((root / "a/one.txt").string()) << "12345";
  std::ofstream((root / "a/b/c/two.txt").string()) << "123";
  EXPECT_EQ(core::os::getDirSize(root.string()), 8u);
  EXPECT_EQ(core::os::getDirSize((root / "missing").string()), 0u);
  core::os::rmdir(root.string());
  EXPECT_EQ(core::os::getDirSize(root.string()), 0u);
  EXPECT_TRUE(fs::is_directory(root / "a/b/c"));  // the folders stay
  fs::remove_all(root);
}

}  // namespace
