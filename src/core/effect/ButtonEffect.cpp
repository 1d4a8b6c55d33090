/*
 * Wires widgets so that a press enlarges them and a click runs a shared hook before the button's
 * own callback. addClickEffect and addPRSEffect fix the resting scale once and pass it to
 * installPress, whose listener sets absolute scales from it, so repeated presses do not add up.
 */
#include "core/effect/ButtonEffect.h"

#include <any>

#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"
#include "engine/ui/Widget.h"

namespace core {

ButtonEffectTable ButtonEffect;

void ButtonEffectTable::addClickEffect(const std::shared_ptr<engine::ui::Widget>& button,
                                       std::function<void()> callback, bool fromLayout) {
  if (!button) {
    engine::printError("ButtonEffect:addClickEffect: no button");
    return;
  }
  const float resting = fromLayout ? 1.f : button->getScale();
  // The hook is looked up at click time through this, so a buttonMusicFun set later also reaches
  // buttons wired earlier.
  button->addClickEventListener([this, callback = std::move(callback)](engine::ui::Widget*) {
    // Copies: the hook or the callback may replace themselves while they run.
    if (auto hook = buttonMusicFun) hook();
    if (auto cb = callback) cb();
  });
  installPress(*button, resting);
}

void ButtonEffectTable::addPRSEffect(const std::shared_ptr<engine::ui::Widget>& button) {
  if (!button) {
    engine::printError("ButtonEffect:addPRSEffect: no button");
    return;
  }
  installPress(*button, button->getScale());
}

void ButtonEffectTable::installPress(engine::ui::Widget& button, float restingScale) {
  using Type = engine::ui::Widget::TouchEventType;
  button.addTouchEventListener([restingScale](engine::ui::Widget* w, Type type) {
    if (type == Type::Began) {
      w->setScale(restingScale + 0.1f);
    } else if (type == Type::Ended || type == Type::Canceled) {
      // Canceled restores the scale too; otherwise an interrupted press would leave the button
      // enlarged.
      w->setScale(restingScale);
    }
  });
}

ENGINE_MODULE("core.effect.ButtonEffect", []() -> std::any { return &ButtonEffect; });

}  // namespace core
