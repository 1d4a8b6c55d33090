// The waiting overlay ("waiting"): dims the screen and turns an animation in its middle until the
// work it waits for ends. It closes itself when the bus says so (hideWaiting) or reports a failed
// request (httpOperatingFailed, httpDataError, httpFailed).
#pragma once

#include <memory>

#include "core/manager/MessageManager.h"
#include "core/view/tip/VQTipNode.h"

namespace engine {
class Armature;
}

namespace core {

class WaitingDialog : public VQTipNode {
 public:
  static constexpr const char* kArmature = "changewaitting";

  static std::shared_ptr<WaitingDialog> create() { return engine::createNode<WaitingDialog>(); }
  bool init() override;
  void onEnter() override;

  engine::Armature* armature() const { return armature_.get(); }

 protected:
  void onCleanup() override;

 private:
  void onClose(MsgPayload&);
  std::shared_ptr<engine::Armature> armature_;
};

}  // namespace core
