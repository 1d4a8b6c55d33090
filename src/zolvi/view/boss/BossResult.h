// What the three boss results share: a framed panel over the run with one line of text and one
// or two buttons at its foot, each with a caption image, every one leaving the run scene.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/view/tip/VQTipNode.h"

namespace engine {
class Scale9Sprite;
}
namespace engine::ui {
class Button;
}

namespace zolvi {

class BossResult : public core::VQTipNode {
 public:
  bool init() override;

 protected:
  // The frame with its text line and, between the text and the buttons, a picture that says at a
  // glance how the fight went.
  void buildFrame(const std::string& text, const std::string& picture);
  // A button `widthShare` of the frame's width, centred at `xShare` of it, a quarter of the way up.
  std::shared_ptr<engine::ui::Button> addButton(const std::string& name, float widthShare, float xShare,
                                                const std::string& caption, std::function<void()> onClick);
  // Replaces the running scene with a new one of the module (logged when it gives none).
  static void goToScene(const std::string& module);

  std::shared_ptr<engine::Scale9Sprite> frame_;
};

}  // namespace zolvi
