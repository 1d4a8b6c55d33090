// An action that happens at once, on its first step: the base of calls, show, hide and remove.
#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

class ActionInstant : public ActionInterval {
 protected:
  ActionInstant() : ActionInterval(0.f) {}
};

}  // namespace engine
