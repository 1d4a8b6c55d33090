// The rest reminder: after the chosen minutes of play it tells the child to take a break. The
// tick that opens it has already frozen a run and stopped counting; its back button lets both go
// on again.
//
// Module "zolvi.view.remind.RemindDialog" gives a `DialogMaker` (minutes -> new dialog), so the
// tick can open it without this header.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/view/tip/VQTipNode.h"

namespace engine {
class Scale9Sprite;
}

namespace zolvi {

class RemindDialog : public core::VQTipNode {
 public:
  static constexpr const char* kModule = "zolvi.view.remind.RemindDialog";
  using DialogMaker = std::function<std::shared_ptr<core::VQTipNode>(int minutes)>;

  static std::shared_ptr<RemindDialog> create(int minutes = 10) { return engine::createNode<RemindDialog>(minutes); }
  bool init() override { return init(10); }
  bool init(int minutes);

  // Counting starts again, a run goes on, and the dialog is removed.
  void close();

  int minutes() const { return minutes_; }
  // The reminder's text for a number of minutes.
  static std::string textFor(int minutes);

 private:
  int minutes_ = 10;
  std::shared_ptr<engine::Scale9Sprite> frame_;
};

}  // namespace zolvi
