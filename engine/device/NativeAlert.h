// The platform's own alert: a title, a text and a row of buttons; the button the player chooses
// comes back by its index. In a window it is the system's message box; in a headless run, or with
// no window to stand on, it is logged and answered with the first button. The answer always comes
// on the next timer step, never from inside showAlert, as it would from a phone's host app.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

struct AlertRequest {
  std::string title;
  std::string text;
  std::vector<std::string> buttons;  // at least one; an empty list shows "OK"
};

using AlertAnswer = std::function<void(int buttonIndex)>;
// Shows the alert and gives the index chosen (tests put one in to play the player).
using AlertPresenter = std::function<int(const AlertRequest&)>;

void showAlert(const std::string& title, const std::string& text, std::vector<std::string> buttons,
               AlertAnswer onAnswer);

// Replaces the way alerts are shown; an empty function restores the platform's own.
void setAlertPresenter(AlertPresenter presenter);
// The window the message box stands on; nullptr: the window that has the focus, if any.
void setAlertWindow(SDL_Window* window);

}  // namespace engine
