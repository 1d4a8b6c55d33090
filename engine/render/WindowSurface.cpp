#include "engine/render/WindowSurface.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

// A GPU the kernel drives shows as a render node. Without one, GL is Mesa's software rasteriser,
// which costs several times the CPU of SDL's own software renderer for the same scrolling frame
// (README, "Renderers on a machine without a GPU") and loads LLVM besides.
bool hasRenderNode() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

// True when an accelerated renderer is drawn by the CPU after all (a render node without a
// driver, a virtual X server): its GL names a software rasteriser.
bool drawsInSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned kGlRenderer = 0x1F01;
  const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!name) return false;
  const std::string n = name;
  return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
         n.find("Software Rasterizer") != std::string::npos || n.find("swrast") != std::string::npos;
}

}  // namespace

SDL_Point WindowSurface::fitToScreen(int width, int height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {width, height};
  return fitInside(width, height, usable.w, usable.h);
}

SDL_Point WindowSurface::fitInside(int width, int height, int maxWidth, int maxHeight) {
  if (width <= 0 || height <= 0 || (width <= maxWidth && height <= maxHeight)) return {width, height};
  // Room for the window's frame, which is not known before the window exists.
  const double room = 0.94;
  const double scale = std::min(room * maxWidth / width, room * maxHeight / height);
  return {std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}

bool WindowSurface::resize(int width, int height) {
  if (!window_) return false;
  SDL_SetWindowSize(window_, width, height);
  return true;
}

WindowSurface::WindowSurface(const std::string& title, int width, int height) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    printError("video unavailable: {}", SDL_GetError());
    return;
  }
  const SDL_Point fitted = fitToScreen(width, height);
  if (fitted.x != width || fitted.y != height)
    printInfo("a {}x{} window would not fit the screen; opening {}x{}", width, height, fitted.x, fitted.y);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, fitted.x, fitted.y,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    printError("window failed: {}", SDL_GetError());
    return;
  }
  // SDL would put a software renderer's picture on the window through a GL texture, loading GL
  // to draw nothing with it; X11 shared memory shows it for a fraction of the cost. (An
  // environment variable of the same name still decides.)
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // SDL_RENDER_DRIVER, when set, is the user's choice and SDL honours it.
  const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (chosen || hasRenderNode()) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ && !chosen && drawsInSoftware(renderer_)) {
      printInfo("GL is drawn by the CPU here; SDL's software renderer does the same for less");
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    } else if (!renderer_) {
      printInfo("no accelerated renderer ({}), drawing in software", SDL_GetError());
    }
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) printError("renderer failed: {}", SDL_GetError());
}

WindowSurface::~WindowSurface() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

SDL_Surface* WindowSurface::softwarePixels() const {
  // SDL's software renderer draws into the window's own surface (made anew after a resize, and
  // then by whichever of the two asks first).
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
  return SDL_GetWindowSurface(window_);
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
