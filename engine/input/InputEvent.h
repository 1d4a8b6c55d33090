// One platform event in the engine's terms, queued by the window (or by a test) and dispatched by
// the director at the start of a frame. Touch positions are in design units.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <string>
#include <utility>

#include "engine/scene/Geometry.h"

namespace engine {

struct InputEvent {
  enum class Type {
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCancelled,
    Key,
    EnterBackground,
    EnterForeground,
    Resized,
    Quit,
    // Text typed (after the platform's input method), UTF-8.
    TextInput
  };
  Type type = Type::Key;
  Vec2 position;
  SDL_Keycode key = SDLK_UNKNOWN;
  int touchId = 0;
  std::string text;

  static InputEvent touch(Type t, Vec2 p, int id = 0) {
    InputEvent e;
    e.type = t;
    e.position = p;
    e.touchId = id;
    return e;
  }
  static InputEvent keyPress(SDL_Keycode k) {
    InputEvent e;
    e.type = Type::Key;
    e.key = k;
    return e;
  }
  static InputEvent textInput(std::string typed) {
    InputEvent e;
    e.type = Type::TextInput;
    e.text = std::move(typed);
    return e;
  }
  static InputEvent app(Type t) {
    InputEvent e;
    e.type = t;
    return e;
  }
};

}  // namespace engine
