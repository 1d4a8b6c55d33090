/*
 * Checks that Json::encode and Json::decode undo each other, and that neither throws on bad input:
 * decode answers with an empty optional and one error line, encode still yields text that decodes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/json/Json.h"

namespace {

using engine::Json;

TEST(Json, RoundTripKeepsTypesAndText) {
  const nlohmann::json tree = {{"b", false}, {"n", 0}, {"f", 2.5}, {"s", "错误代码：17"}, {"l", {1, "x", nullptr}}};
  const std::string text = Json::encode(tree);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  auto back = Json::decode(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, tree);
}

TEST(Json, MalformedTextGivesNothingAndOneErrorLine) {
  std::vector<std::string> errors;
  auto previous = engine::setLogSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  // The length is given for the bytes that hold \x00, since a string built from the bare literal
  // would end before it.
  const std::vector<std::string> bad = {"", "{", "[1,", "nul", "{\"a\":1} trailing", std::string("\xff\xfe\x00\x01", 4),
                                        "\"\xc3\x28\""};
  for (const std::string& text : bad) {
    errors.clear();
    EXPECT_FALSE(Json::decode(text).has_value()) << text;
    ASSERT_EQ(errors.size(), 1u) << text;
    // The reason names a place, never the text, which may be a player's data.
    if (text.size() > 3) {
      EXPECT_EQ(errors[0].find(text), std::string::npos);
    }
  }
  engine::setLogSink(previous);
}

TEST(Json, EncodeSurvivesBrokenUtf8) {
  // The byte 0xff never occurs in UTF-8, and nlohmann's dump throws on it by default, so encode
  // has to deal with it.
  nlohmann::json tree = {{"s", std::string("ok\xff")}};
  std::string text;
  EXPECT_NO_THROW(text = Json::encode(tree));
  EXPECT_TRUE(Json::decode(text).has_value());
}

}  // namespace
