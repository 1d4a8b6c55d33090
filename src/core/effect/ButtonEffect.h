// `ButtonEffect`: the one feel every push button shares. A click first runs the click hook
// `buttonMusicFun` (empty in the core; the game sets it to play the click sound), then the
// button's own callback; while a finger holds the button it stands 0.1 larger than at rest.
#pragma once

#include <functional>
#include <memory>

namespace engine::ui {
class Widget;
}

namespace core {

class ButtonEffectTable {
 public:
  // Run before every click callback wired here, when set.
  std::function<void()> buttonMusicFun;

  // Wires a button: the resting scale is taken now (its current scale, or 1 for a button laid out
  // by the UI editor when `fromLayout`), the click runs the hook then `callback`, and the press
  // scaling is installed.
  void addClickEffect(const std::shared_ptr<engine::ui::Widget>& button, std::function<void()> callback,
                      bool fromLayout = false);
  // The press and release scaling alone, around the button's current scale.
  void addPRSEffect(const std::shared_ptr<engine::ui::Widget>& button);

  // A clean process state for tests.
  void reset() { buttonMusicFun = nullptr; }

 private:
  void installPress(engine::ui::Widget& button, float restingScale);
};

extern ButtonEffectTable ButtonEffect;

}  // namespace core
