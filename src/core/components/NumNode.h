// A number drawn from one image per character: the handwritten digits of the menus and the run's
// counters. setInfo redraws it and returns the width it drew, so callers can line things up after
// it. The images sit on the node's horizontal axis, vertically centred, the first digit's left edge
// at x = 0 (a leading sign stands half left of the origin).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace core {

class NumNode : public engine::Node {
 public:
  // The digit styles; any other value draws the Normal set.
  struct type {
    static constexpr int BlackF = 1;
    static constexpr int Normal = 2;
    static constexpr int Colors = 3;
    static constexpr int BoderRW = 4;
  };
  static constexpr const char* kDefaultSign = "img/handwrite3_numbercha.png";

  // A number or a text; each character of its text form is one image.
  class Value {
   public:
    Value() : v_(0LL) {}
    Value(int n) : v_(static_cast<long long>(n)) {}
    Value(long n) : v_(static_cast<long long>(n)) {}
    Value(long long n) : v_(n) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    std::string toString() const;
    bool operator==(const Value&) const = default;

   private:
    std::variant<long long, double, std::string> v_;
  };

  struct Cfg {
    Value nums;
    std::optional<int> type;
    // An image-name pattern with one "%s", used instead of the style's.
    std::optional<std::string> typePath;
    engine::Color3B color = engine::Color3B::white();
    // Each digit image is scaled, both axes alike, to this height.
    std::optional<float> height;
    float gap = 1.f;
    // Draws the sign before the number.
    bool vix = false;
    std::optional<std::string> vixPath;
  };

  static std::shared_ptr<NumNode> create() { return engine::createNode<NumNode>(); }

  // Empties the node and draws the number; the drawn width in design units, or nothing (logged)
  // when the request names neither a style nor a pattern.
  std::optional<float> setInfo(const Cfg& cfg);
  // Removes every image.
  void clean();
  // The value last passed to setInfo, also a refused one.
  const Value& getNums() const { return num_; }
  // The images now drawn, sign first.
  const std::vector<std::shared_ptr<engine::Sprite>>& numst() const { return numst_; }

  // The pattern of a style.
  static std::string patternOf(int style);
  // The pattern with its "%s" replaced by the character (no formatting: the pattern is a plain name).
  static std::string imageName(const std::string& pattern, const std::string& character);

 private:
  std::vector<std::shared_ptr<engine::Sprite>> numst_;
  Value num_;
};

}  // namespace core
