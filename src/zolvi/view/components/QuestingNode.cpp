/*
 * Lays images out in a row from x = 0, one for each character that has one. The expression and the
 * answer go through the same placing step in setInfo, which shares one cursor, so the answer
 * continues where the expression ended. imageFor turns a character into an image name and resultOf
 * decides whether there is an answer to draw.
 */
#include "zolvi/view/components/QuestingNode.h"

#include <any>
#include <cmath>
#include <string>

#include "core/components/NumNode.h"
#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"
#include "engine/scene/Sprite.h"
#include "zolvi/model/ArithmeticEvaluator.h"

namespace zolvi {

std::string getPathByType(int style) {
  if (style == QuestingNode::type::Normal) return "img/handwrite2_number%s.png";
  return "img/handwrite_number%s.png";
}

std::optional<std::string> QuestingNode::imageFor(const std::string& pattern, char c) {
  const char* part = nullptr;
  std::string digit;
  switch (c) {
    case '+': part = "_add"; break;
    case '-': part = "_jian"; break;
    case '*': part = "_cheng"; break;
    case '/': part = "_chu"; break;
    case '(': part = "_leftkuohao"; break;
    case ')': part = "_rightkuohao"; break;
    case '=': part = "_denghao"; break;
    default:
      if (c < '0' || c > '9') return std::nullopt;
      // The string is declared outside the switch so that the pointer taken from it is still valid
      // at the call below.
      digit = std::string(1, c);
      part = digit.c_str();
  }
  return core::NumNode::imageName(pattern, part);
}

std::optional<long long> QuestingNode::resultOf(const std::string& expression) {
  const std::optional<double> value = ArithmeticEvaluator::evaluate(expression);
  // Refuses what digit images cannot show: 7/2 is 3.5 and 2-5 is -3, so both give nothing.
  if (!value || !std::isfinite(*value) || *value < 0 || *value != std::floor(*value)) return std::nullopt;
  // Up to this limit a double holds whole numbers exactly and the cast cannot overflow.
  if (*value > 1e15) return std::nullopt;
  return static_cast<long long>(*value);
}

engine::Size QuestingNode::setInfo(const Cfg& cfg) {
  cfg_ = cfg;
  // Clearing first lets one node be given a new expression without the old images staying
  // underneath.
  removeAllChildren();
  const std::string pattern = getPathByType(cfg.type);
  float cursor = 0.f;
  float drawnHeight = 0.f;
  bool drewAny = false;

  // Places one image centred `offset` right of the cursor and moves the cursor past it. A name
  // that finds no image draws nothing and takes no room.
  auto place = [&](const std::string& name, float offset) {
    auto image = engine::Sprite::create(name);
    const engine::Size own = image ? image->getContentSize() : engine::Size{};
    if (!image || own.width <= 0.f || own.height <= 0.f) return;
    float scale = 1.f;
    if (cfg.scale) {
      scale = *cfg.scale;
    } else if (cfg.height) {
      // An image 60 high with a wanted height of 30 gets the scale 0.5.
      scale = *cfg.height / own.height;
    }
    image->setColor(cfg.color);
    image->setScale(scale);
    image->setPosition(cursor + offset, 0.f);
    addChild(image);
    // The advance uses the scaled width: 40 wide at scale 0.5 with gap 1 moves the cursor from 0
    // to 21, so the next expression character is centred at 21 + 15 = 36. The offset itself is not
    // scaled.
    cursor += own.width * scale + cfg.gap;
    drawnHeight = own.height * scale;
    drewAny = true;
  };

  // Texts come from the save file too: a damaged one must not cost a frame.
  std::string text = cfg.str;
  if (text.size() > ArithmeticEvaluator::kMaxLength) {
    engine::printError("QuestingNode: expression of {} characters cut to {}", text.size(),
                       ArithmeticEvaluator::kMaxLength);
    text.resize(ArithmeticEvaluator::kMaxLength);
  }
  for (char c : text) {
    if (auto name = imageFor(pattern, c)) place(*name, 15.f);
  }

  if (cfg.showResult) {
    // Only a whole value from 0 up can be written in digit images; anything else stays unanswered.
    if (auto value = resultOf(cfg.str)) {
      place(*imageFor(pattern, '='), 30.f);
      // The value is whole and not negative, so its text holds digits only and each has an image
      // name to dereference.
      for (char c : std::to_string(*value)) place(*imageFor(pattern, c), 45.f);
    } else {
      engine::printError("QuestingNode: no value to show for \"{}\"", text);
    }
  }
  if (!drewAny) return {0.f, 0.f};
  // The cursor includes a gap after the last image, which is taken off: two images 20 wide with
  // gap 1 end at 42 and give a width of 41.
  return {cursor - cfg.gap, drawnHeight};
}

// The maker is wrapped in this exact std::function type because std::any gives its content back
// only under the type it was stored as.
ENGINE_MODULE("zolvi.view.components.QuestingNode", []() -> std::any {
  return std::function<std::shared_ptr<QuestingNode>()>([] { return QuestingNode::create(); });
});

}  // namespace zolvi
