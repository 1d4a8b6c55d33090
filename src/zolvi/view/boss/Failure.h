// The boss result after a wrong answer to the boss: one button back to the level select.
#pragma once

#include <memory>

#include "zolvi/view/boss/BossResult.h"

namespace zolvi {

class Failure : public BossResult {
 public:
  static std::shared_ptr<Failure> create() { return engine::createNode<Failure>(); }
  bool init() override;
};

}  // namespace zolvi
