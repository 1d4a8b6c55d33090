/*
 * Checks the XXTEA cipher at two levels: the word functions that work in place, and the string
 * functions that add a length word and zero fill around them. It covers a known vector, round
 * trips over many lengths and keys, stored files compared byte for byte, and damaged input, which
 * must give no value rather than wrong text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/crypto/Xxtea.h"

namespace {

using engine::Xxtea;

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, not
// an error, so callers check for that.
std::string readBinary(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(Xxtea, StandardBlockVector) {
  // The published first vector of the block cipher: zero key, two zero words.
  const std::uint32_t key[4] = {0, 0, 0, 0};
  std::uint32_t v[2] = {0, 0};
  Xxtea::encryptWords(v, key);
  EXPECT_EQ(v[0], 0x053704abu);
  EXPECT_EQ(v[1], 0x575d8c80u);
  Xxtea::decryptWords(v, key);
  EXPECT_EQ(v[0], 0u);
  EXPECT_EQ(v[1], 0u);
}

TEST(Xxtea, RoundTripsEveryLengthAndKey) {
  // The fixed seed produces the same texts on each run, so a failure can be repeated.
  std::mt19937 gen(20240601);
  const std::vector<std::string> keys = {"", "k", "testkey01234", "0123456789abcdef", "a key longer than sixteen bytes"};
  for (const std::string& key : keys) {
    for (std::size_t len = 0; len <= 300; ++len) {
      std::string plain(len, '\0');
      for (char& c : plain) c = static_cast<char>(gen() & 0xff);
      std::string cipher = Xxtea::encrypt(plain, key);
      // The text is rounded up to whole words, at least one, plus one word for its length. 5 bytes
      // take 2 + 1 words, so 12 bytes; an empty text takes 1 + 1, so 8.
      const std::size_t words = (len == 0 ? 1 : (len + 3) / 4) + 1;
      ASSERT_EQ(cipher.size(), words * 4) << "len " << len;
      auto back = Xxtea::decrypt(cipher, key);
      ASSERT_TRUE(back.has_value()) << "len " << len << " key '" << key << "'";
      ASSERT_EQ(*back, plain) << "len " << len;
    }
  }
}

TEST(Xxtea, OnlyTheFirstSixteenKeyBytesCount) {
  std::string cipher = Xxtea::encrypt("some text", "0123456789abcdefEXTRA");
  EXPECT_EQ(cipher, Xxtea::encrypt("some text", "0123456789abcdef"));
  // The changed character is the sixteenth, the last one that still counts.
  EXPECT_NE(cipher, Xxtea::encrypt("some text", "0123456789abcdeX"));
}

// Files written once and kept: if the byte layout ever changes, old save files would stop loading.
TEST(Xxtea, KnownAnswerFiles) {
  const std::string dir = std::string(ZOLVI_TEST_DATA_DIR) + "/xxtea/";
  auto cases = nlohmann::json::parse(readBinary(dir + "cases.json"));
  // Keeps the test from passing on a list that has lost its cases.
  ASSERT_GE(cases.size(), 5u);
  for (const auto& c : cases) {
    const std::string file = c["file"], key = c["key"], plain = c["plain"];
    const std::string stored = readBinary(dir + file);
    ASSERT_FALSE(stored.empty()) << file;
    auto back = Xxtea::decrypt(stored, key);
    ASSERT_TRUE(back.has_value()) << file;
    EXPECT_EQ(*back, plain) << file;
    // Encrypting has to give the very same bytes, so the output must depend on nothing but text
    // and key.
    EXPECT_EQ(Xxtea::encrypt(plain, key), stored) << file;
  }
}

TEST(Xxtea, BadInputDecryptsToNothing) {
  const std::string key = "testkey01234";
  const std::string good = Xxtea::encrypt("hello, world and more", key);
  std::string flipped = good;
  flipped[3] = static_cast<char>(flipped[3] ^ 0x40);

  // Well-formed ciphers whose stored length cannot be right.
  auto craft = [&](std::vector<std::uint32_t> words) {
    // The 12-character key is filled with zeros to 16 bytes, so that it equals what the string
    // functions make of `key`. Calling encryptWords directly lets the last word claim any length.
    std::uint32_t k[4];
    std::memcpy(k, "testkey01234\0\0\0\0", 16);
    Xxtea::encryptWords(words, k);
    std::string out(words.size() * 4, '\0');
    std::memcpy(out.data(), words.data(), out.size());
    return out;
  };

  struct Case {
    const char* what;
    std::string cipher;
    std::string key;
  };
  // The crafted rows decrypt properly but fail the length checks. {0x61626364, 100} has 4 data
  // bytes and claims 100. {1, 2, 3} has 8 and claims 3, which would need one word. {0xffffff61, 1}
  // claims one byte, but the three after it are ff, not zero.
  const std::vector<Case> cases = {
      {"empty", "", key},
      {"one word", std::string(4, 'x'), key},
      {"not whole words", good.substr(0, good.size() - 1), key},
      {"a word cut off", good.substr(0, good.size() - 4), key},
      {"a byte changed", flipped, key},
      {"wrong key", good, "testkey01235"},
      {"length beyond the data", craft({0x61626364, 100}), key},
      {"length too short for the data", craft({1, 2, 3}), key},
      {"fill not zero", craft({0xffffff61, 1}), key},
  };
  for (const Case& c : cases) EXPECT_FALSE(Xxtea::decrypt(c.cipher, c.key).has_value()) << c.what;
}

}  // namespace
