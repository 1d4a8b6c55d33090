// Draws an arithmetic expression ("12+3*(4-2)") one handwritten image per character, optionally
// followed by "=" and its value, for the wrong-answer list and the notebooks. The texts of the
// notebooks come back from the save file, so any text is drawn as far as it can be: characters
// without an image are skipped, and a text that has no whole, non-negative value gets no "=" and
// no value. The value comes from the arithmetic evaluator; nothing is ever run as code.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"

namespace zolvi {

// The image-name pattern of a digit style: BlackF the black digits, anything else but Normal too.
std::string getPathByType(int style);

class QuestingNode : public engine::Node {
 public:
  struct type {
    static constexpr int BlackF = 1;
    static constexpr int Normal = 2;
  };

  struct Cfg {
    std::string str;
    int type = type::Normal;
    float gap = 1.f;
    engine::Color3B color = engine::Color3B::white();
    // Drawn height of every image; `scale` wins when both are given.
    std::optional<float> height;
    std::optional<float> scale;
    // Appends "=" and the value.
    bool showResult = false;
  };

  static std::shared_ptr<QuestingNode> create() { return engine::createNode<QuestingNode>(); }
  using engine::Node::init;

  // Empties the node, draws the expression and returns its drawn size (width, height of the last
  // image drawn); (0, 0) when nothing could be drawn.
  engine::Size setInfo(const Cfg& cfg);

  // The image name of one character in a pattern; nothing for a character that has no image.
  static std::optional<std::string> imageFor(const std::string& pattern, char c);
  // The value drawn after "=": the evaluator's value when it is a whole number from 0 up.
  static std::optional<long long> resultOf(const std::string& expression);

  const Cfg& cfg() const { return cfg_; }

 private:
  Cfg cfg_;
};

}  // namespace zolvi
