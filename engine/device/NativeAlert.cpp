/*
 * Turns an alert request into one button index and delivers it later. showAlert fills in a missing
 * button list, asks the installed presenter or else present(), brings an index out of range back
 * to the last button, and hands the result to a timer. present() blocks while the message box is
 * open and falls back to the first button when no box can be shown.
 */
#include "engine/device/NativeAlert.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/base/Timers.h"
#include "engine/device/Platform.h"

namespace engine {
namespace {

AlertPresenter& presenter() {
  static AlertPresenter p;
  return p;
}

SDL_Window*& parentWindow() {
  static SDL_Window* w = nullptr;
  return w;
}

// Needs at least one button, which showAlert makes sure of before it calls present().
int answerHeadless(const AlertRequest& r, const char* why) {
  printLog("alert", "{}: \"{}\" \"{}\" -> \"{}\"", why, r.title, r.text, r.buttons.front());
  return 0;
}

SDL_Window* windowToStandOn() {
  // Checked first, so even a window given through setAlertWindow is not used while SDL video is
  // down.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
  if (parentWindow()) return parentWindow();
  if (SDL_Window* w = SDL_GetKeyboardFocus()) return w;
  return SDL_GetMouseFocus();
}

int present(const AlertRequest& r) {
  if (headlessRun()) return answerHeadless(r, "headless");
  SDL_Window* window = windowToStandOn();
  if (!window) return answerHeadless(r, "no window");

  std::vector<SDL_MessageBoxButtonData> buttons;
  for (std::size_t i = 0; i < r.buttons.size(); ++i) {
    Uint32 flags = 0;
    // A single button gets both flags, so Return and Escape both choose it; with three, Return
    // takes index 0 and Escape index 2.
    if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (i + 1 == r.buttons.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons.push_back({flags, static_cast<int>(i), r.buttons[i].c_str()});
  }
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  data.window = window;
  data.title = r.title.c_str();
  data.message = r.text.c_str();
  data.numbuttons = static_cast<int>(buttons.size());
  data.buttons = buttons.data();
  int chosen = -1;
  if (SDL_ShowMessageBox(&data, &chosen) != 0) {
    printError("alert: cannot show a message box ({})", SDL_GetError());
    return answerHeadless(r, "no message box");
  }
  // Closed by the window manager without a button: the same as the escape key.
  if (chosen < 0) chosen = static_cast<int>(r.buttons.size()) - 1;
  return chosen;
}

}  // namespace

void showAlert(const std::string& title, const std::string& text, std::vector<std::string> buttons,
               AlertAnswer onAnswer) {
  AlertRequest request{title, text, std::move(buttons)};
  if (request.buttons.empty()) request.buttons.push_back("OK");
  int chosen = presenter() ? presenter()(request) : present(request);
  int last = static_cast<int>(request.buttons.size()) - 1;
  if (chosen < 0 || chosen > last) {
    printError("alert: answer {} is not one of the {} buttons; taking the last", chosen, last + 1);
    chosen = last;
  }
  if (!onAnswer) return;
  // The index is captured by value, since showAlert has returned by the time the timer runs the
  // answer.
  timers().once(0.0, [onAnswer = std::move(onAnswer), chosen] { onAnswer(chosen); });
}

void setAlertPresenter(AlertPresenter p) { presenter() = std::move(p); }

void setAlertWindow(SDL_Window* window) { parentWindow() = window; }

}  // namespace engine
