// The boss result after the last level of the last map: one button back to the level select.
#pragma once

#include <memory>

#include "zolvi/view/boss/BossResult.h"

namespace zolvi {

class Current : public BossResult {
 public:
  static std::shared_ptr<Current> create() { return engine::createNode<Current>(); }
  bool init() override;
};

}  // namespace zolvi
