// A framed panel: a nine-slice frame, an optional title image centred near its top and a close
// button in its top-right corner that runs the close callback. It starts as large as the screen;
// setViewSize gives it its own size and centres it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/base/BaseNode.h"
#include "engine/scene/Geometry.h"

namespace engine {
class Scale9Sprite;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

namespace core {

class VQNode : public BaseNode {
 public:
  static constexpr const char* kDefaultFrame = "img/ui00_all_bg1.png";
  static constexpr const char* kDefaultClose = "img/ui00_all_buttonW_close.png";
  static constexpr engine::Rect kDefaultInsets{30, 80, 10, 10};

  // Empty names take the defaults; an empty title shows none.
  static std::shared_ptr<VQNode> create(const std::string& titleImg = "", const std::string& frameImg = "",
                                        const engine::Rect& frameInsets = kDefaultInsets,
                                        const std::string& closeImg = "") {
    return engine::createNode<VQNode>(titleImg, frameImg, frameInsets, closeImg);
  }
  bool init() override { return init("", "", kDefaultInsets, ""); }
  bool init(const std::string& titleImg, const std::string& frameImg, const engine::Rect& frameInsets,
            const std::string& closeImg);

  void onClose(std::function<void()> fn) { onClose_ = std::move(fn); }
  void showCloseBtn(bool visible);
  // Replaces the frame (kept behind everything else on the panel, at the panel's size).
  void setBgImg(const std::string& image, const engine::Rect& insets);
  // Replaces the close button's image; the button keeps its place and action and is shown.
  void setCloseBtn(const std::string& image);
  void setTitleStr(const std::string& image);
  // Places a node at the panel's own position plus (x, y), for nodes standing beside the panel.
  void setLocalP(engine::Node& child, float x, float y);
  // Sizes the panel and lays it out; centred on the screen unless `centre` is false.
  void setViewSize(float width, float height, bool centre = true);
  void setViewSize(const engine::Size& size, bool centre = true) { setViewSize(size.width, size.height, centre); }

  engine::Scale9Sprite* frame() const { return frame_.get(); }
  engine::Sprite* title() const { return title_.get(); }
  engine::ui::Button* closeButton() const { return close_.get(); }

 private:
  void placeDecor();

  std::shared_ptr<engine::Scale9Sprite> frame_;
  std::shared_ptr<engine::Sprite> title_;
  std::shared_ptr<engine::ui::Button> close_;
  std::function<void()> onClose_;
};

}  // namespace core
