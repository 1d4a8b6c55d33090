// What a caller hands a popup through setInfo: the two optional answers a modal window can give.
// Either may be empty; a popup calls only the ones that are set.
#pragma once

#include <functional>

namespace core {

struct TipCfg {
  std::function<void()> okFun;
  std::function<void()> cancelFun;
};

}  // namespace core
