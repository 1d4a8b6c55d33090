#include "engine/render/WindowSurface.h"

#include "engine/base/Log.h"

namespace engine {

WindowSurface::WindowSurface(const std::string& title, int width, int height) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    printError("video unavailable: {}", SDL_GetError());
    return;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    printError("window failed: {}", SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    printInfo("no accelerated renderer ({}), drawing in software", SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) printError("renderer failed: {}", SDL_GetError());
}

WindowSurface::~WindowSurface() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

SDL_Point WindowSurface::pixelSize() const {
  SDL_Point p{0, 0};
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &p.x, &p.y);
  return p;
}

SDL_Point WindowSurface::inputSize() const {
  SDL_Point p{0, 0};
  if (window_) SDL_GetWindowSize(window_, &p.x, &p.y);
  return p;
}

void WindowSurface::present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

void WindowSurface::pollEvents(std::vector<InputEvent>& out) {
  SDL_Point in = inputSize();
  auto toDesign = [&](int x, int y) {
    // Design units: 768 high, origin bottom-left; the width follows the window's aspect ratio.
    float scale = in.y > 0 ? 768.f / static_cast<float>(in.y) : 1.f;
    return Vec2(static_cast<float>(x) * scale, static_cast<float>(in.y - y) * scale);
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        out.push_back(InputEvent::app(InputEvent::Type::Quit));
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        redraw_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          redraw_ = true;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          out.push_back(InputEvent::app(InputEvent::Type::EnterBackground));
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
          out.push_back(InputEvent::app(InputEvent::Type::EnterForeground));
        else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
          out.push_back(InputEvent::app(InputEvent::Type::Quit));
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          out.push_back(InputEvent::app(InputEvent::Type::Resized));
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
          mouseDown_ = true;
          out.push_back(InputEvent::touch(InputEvent::Type::TouchBegan, toDesign(e.button.x, e.button.y)));
        }
        break;
      case SDL_MOUSEMOTION:
        if (mouseDown_) out.push_back(InputEvent::touch(InputEvent::Type::TouchMoved, toDesign(e.motion.x, e.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          out.push_back(InputEvent::touch(InputEvent::Type::TouchEnded, toDesign(e.button.x, e.button.y)));
        }
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat) out.push_back(InputEvent::keyPress(e.key.keysym.sym));
        break;
      case SDL_TEXTINPUT:
        out.push_back(InputEvent::textInput(e.text.text));
        break;
      default:
        break;
    }
  }
}

}  // namespace engine
