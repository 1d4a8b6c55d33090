// The rest reminder: after the chosen minutes of play it tells the child to take a break. The
// tick that opens it has already frozen a run and stopped counting; its back button lets both go
// on again. Should it ever leave the screen for good some other way (its scene torn down, a
// removal with cleanup), it lets play go on as its button would: nothing else could end the pause.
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

  ~RemindDialog() override;

  int minutes() const { return minutes_; }
  // The reminder's text for a number of minutes.
  static std::string textFor(int minutes);

 protected:
  void onEnter() override;
  void onCleanup() override;

 private:
  // Ends the rest pause once, by the button or by leaving the screen.
  void endPause(bool byButton);

  int minutes_ = 10;
  bool shown_ = false;
  bool ended_ = false;
  std::shared_ptr<engine::Scale9Sprite> frame_;
};

}  // namespace zolvi
