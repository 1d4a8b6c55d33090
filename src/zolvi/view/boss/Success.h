// The boss result after every level but the last: back to the level select, or straight on to
// the next level (the next map's first level after a fifth level).
#pragma once

#include <memory>

#include "zolvi/view/boss/BossResult.h"

namespace zolvi {

class Success : public BossResult {
 public:
  static std::shared_ptr<Success> create() { return engine::createNode<Success>(); }
  bool init() override;

  // The level after (mapN, mapY) that the next-level button starts.
  static void nextLevel(int& mapN, int& mapY);

 private:
  void onNext();
};

}  // namespace zolvi
