/*
 * Draws a value as a row of sprites, one per character of its text. setInfo detaches the previous
 * row, chooses an image-name pattern and walks the characters with a pen that marks the left edge
 * of the next image. numst_ remembers the sprites so that clean can take them off before the next
 * draw.
 */
#include "core/components/NumNode.h"

#include <fmt/format.h>

#include <any>

#include "core/util/Utf8Chars.h"
#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"

namespace core {

std::string NumNode::Value::toString() const {
  if (auto* n = std::get_if<long long>(&v_)) return std::to_string(*n);
  // At most 14 significant digits, without trailing zeros: 2.0 gives "2", and 0.1 + 0.2 gives
  // "0.3".
  if (auto* d = std::get_if<double>(&v_)) return fmt::format("{:.14g}", *d);
  return std::get<std::string>(v_);
}

std::string NumNode::patternOf(int style) {
  switch (style) {
    case type::BlackF: return "img/handwrite_number%s.png";
    case type::Colors: return "img/handwrite3_number%s.png";
    case type::BoderRW: return "img/UIbuy_%s.png";
    case type::Normal:
    default: return "img/handwrite2_number%s.png";
  }
}

std::string NumNode::imageName(const std::string& pattern, const std::string& character) {
  std::string out = pattern;
  auto at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, character);
  return out;
}

void NumNode::clean() {
  for (auto it = numst_.rbegin(); it != numst_.rend(); ++it) (*it)->removeFromParent();
  numst_.clear();
}

std::optional<float> NumNode::setInfo(const Cfg& cfg) {
  clean();
  num_ = cfg.nums;
  if (!cfg.type && !cfg.typePath) {
    engine::printError("type and typePath 至少一个不为空");
    return std::nullopt;
  }
  // When both are given, typePath wins over the style.
  const std::string pattern = cfg.typePath ? *cfg.typePath : patternOf(*cfg.type);
  const float gap = cfg.gap;
  float scale = 1.f;
  float pen = 0.f;

  if (cfg.vix) {
    auto sign = engine::Sprite::create(cfg.vixPath ? *cfg.vixPath : std::string(kDefaultSign));
    sign->setAnchorPoint({0.5f, 0.5f});
    sign->setPosition(0.f, 0.f);
    addChild(sign);
    numst_.push_back(sign);
    // The sign is centred on x = 0, so only half of it takes room on the right: a sign 40 wide
    // with gap 1 puts the first digit at 21.
    pen = sign->getContentSize().width / 2.f + gap;
  }

  for (const auto& c : utf8Characters(cfg.nums.toString())) {
    auto digit = engine::Sprite::create(imageName(pattern, c));
    digit->setColor(cfg.color);
    digit->setAnchorPoint({0.f, 0.5f});
    digit->setPosition(pen, 0.f);
    const engine::Size size = digit->getContentSize();
    if (cfg.height) {
      // A missing image has no height to scale from; it keeps the last scale and adds no width.
      if (size.height > 0.f) scale = *cfg.height / size.height;
      digit->setScale(scale);
    }
    addChild(digit);
    numst_.push_back(digit);
    pen += size.width * scale + gap;
  }
  // Takes back the gap after the last image: two digits 20 wide with gap 1 leave the pen at 42 and
  // return 41.
  return pen - gap;
}

ENGINE_MODULE("core.components.NumNode", []() -> std::any {
  return static_cast<std::shared_ptr<NumNode> (*)()>(&NumNode::create);
});

}  // namespace core
