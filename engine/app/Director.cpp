#include "engine/app/Director.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/action/ActionRunner.h"
#include "engine/base/ErrorHook.h"
#include "engine/device/Platform.h"
#include "engine/base/Log.h"
#include "engine/base/Timers.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/FontCache.h"
#include "engine/render/KeptPicture.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WindowSurface.h"
#include "engine/scene/Scene.h"
#include "engine/scene/UpdateRegistry.h"

namespace engine {

DirectorOptions DirectorOptions::fromEnvironment() {
  DirectorOptions o;
  o.headless = headlessRun();
  return o;
}

Director::~Director() { shutdown(); }

bool Director::init(const DirectorOptions& options) {
  // Drawn in software into pixels the renderer reaches, images are kept as pixman's pictures.
  auto keepPictures = [this] { setTexturesAsPictures(surface_ && KeptPicture::canDrawOn(surface_->softwarePixels())); };
  if (surface_ && surface_->isHeadless() == options.headless && options_.width == options.width &&
      options_.height == options.height) {
    keepPictures();
    return true;
  }
  if (surface_) {
    // Textures and fonts of the old renderer go first; any still held elsewhere become inert.
    textureCache().removeAllTextures();
    surface_.reset();
    bumpRendererGeneration();
  }
  options_ = options;
  static bool imageInit = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
  (void)imageInit;
  if (options.headless) {
    auto s = std::make_unique<OffscreenSurface>(options.width, options.height);
    if (s->ok()) surface_ = std::move(s);
  } else {
    auto s = std::make_unique<WindowSurface>(options.title, options.width, options.height);
    if (s->ok()) surface_ = std::move(s);
  }
  renderer_.setTarget(surface_ ? surface_->renderer() : nullptr);
  keepPictures();
  redraw_ = true;
  updateDesignSize();
  return surface_ != nullptr;
}

// May open a surface as a side effect, and returns nullptr if that fails.
SDL_Renderer* Director::ensureRenderer() {
  if (!surface_) init(DirectorOptions::fromEnvironment());
  return surface_ ? surface_->renderer() : nullptr;
}

SDL_Renderer* activeRenderer() { return director().ensureRenderer(); }

void Director::updateDesignSize() {
  SDL_Point px = surface_ ? surface_->pixelSize() : SDL_Point{options_.width, options_.height};
  pixelSize_ = px;
  if (px.x <= 0 || px.y <= 0) return;  // a minimised window: keep what was shown
  pixelsPerUnit_ = static_cast<float>(px.y) / kDesignHeight;
  designSize_ = Size(static_cast<float>(px.x) / pixelsPerUnit_, kDesignHeight);
  updateFit();
}

void Director::updateFit() {
  fitScale_ = 1.f;
  fitOffset_ = Vec2();
  fitted_ = false;
  if (!running_ || sceneSize_.width <= 0.f || sceneSize_.height <= 0.f) return;
  // Within a hundredth of a unit the scene fills the window as it was laid out to.
  if (std::fabs(sceneSize_.width - designSize_.width) < 0.01f && std::fabs(sceneSize_.height - designSize_.height) < 0.01f)
    return;
  // Whole on screen: as large as the window allows, never larger than laid out (a picture grown
  // past its design would only blur), centred.
  fitScale_ = std::min({designSize_.width / sceneSize_.width, designSize_.height / sceneSize_.height, 1.f});
  fitOffset_ = Vec2((designSize_.width - sceneSize_.width * fitScale_) / 2.f,
                    (designSize_.height - sceneSize_.height * fitScale_) / 2.f);
  fitted_ = true;
  redraw_ = true;
}

bool Director::resizeSurface(int width, int height) {
  if (width <= 0 || height <= 0) {
    printError("resize to {}x{}: not a size", width, height);
    return false;
  }
  if (!surface_) {
    options_.width = width;
    options_.height = height;
    updateDesignSize();
    return true;
  }
  if (!surface_->resize(width, height)) return false;
  if (surface_->isHeadless()) updateDesignSize();  // a window reports its new size with an event
  return true;
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
  if (!running_ && !inFrame_) {
    pending_ = std::move(scene);
    applyPendingScene();
  } else {
    replaceScene(std::move(scene));
  }
}

void Director::replaceScene(std::shared_ptr<Scene> scene) {
  if (!scene) {
    printError("replaceScene: no scene");
    return;
  }
  pendingMaker_ = nullptr;
  pending_ = std::move(scene);
}

void Director::replaceScene(SceneMaker make) {
  if (!make) {
    printError("replaceScene: no scene maker");
    return;
  }
  pending_.reset();
  pendingMaker_ = std::move(make);
}

void Director::retireRunningScene() {
  if (running_) {
    running_->onExit();
    running_->cleanup();
  }
  // What the old scene asked for in its frames is its record; the new one's making is not.
  textureCache().endRecording();
  if (!running_) return;
  running_.reset();
  // The old scene's quads are gone with it: so are the textures kept of them.
  renderer_.dropCached();
}

void Director::releaseUnusedTextures(const char* when) {
  const std::size_t bytesBefore = textureCache().bytes();
  const std::size_t released = textureCache().removeUnusedTextures();
  if (released == 0) return;
  constexpr double kMiB = 1024.0 * 1024.0;
  const std::size_t bytesAfter = textureCache().bytes();
  print("{}: {} textures released ({:.1f} MiB), {} kept ({:.1f} MiB)", when, released,
        static_cast<double>(bytesBefore - bytesAfter) / kMiB, textureCache().size(),
        static_cast<double>(bytesAfter) / kMiB);
}

void Director::applyPendingScene() {
  if (!pending_ && !pendingMaker_) return;
  std::shared_ptr<Scene> next = std::move(pending_);
  pending_.reset();
  SceneMaker make = std::move(pendingMaker_);
  pendingMaker_ = nullptr;
  auto sceneChange = [this](Scene* from, Scene* to) {
    if (!onSceneChange_) return;
    auto fn = onSceneChange_;
    guarded("scene change", [&] { fn(from, to); });
  };
  const bool replacing = running_ != nullptr;
  if (make) {
    // The old scene and every picture only it held go first, so its pictures and the new one's
    // are never in memory together.
    std::shared_ptr<Scene> standIn;
    if (replacing) {
      standIn = Scene::create();
      sceneChange(running_.get(), standIn.get());
    }
    retireRunningScene();
    if (replacing) releaseUnusedTextures("scene left");
    guarded("scene making", [&] { next = make(); });
    if (!next) {
      printError("replaceScene: the maker made no scene; an empty one runs");
      next = Scene::create();
    }
    sceneChange(standIn.get(), next.get());
  } else {
    sceneChange(running_.get(), next.get());
    retireRunningScene();
  }
  running_ = next;
  // A scene keeps the size it was laid out for; one that never said (made without init) fills the window.
  if (running_->getContentSize().width <= 0.f || running_->getContentSize().height <= 0.f)
    running_->setContentSize(designSize_);
  sceneSize_ = running_->getContentSize();
  updateFit();
  running_->onEnter();
  if (replacing) {
    // The old scene is gone (unless something still holds it) and the new one has made what it
    // shows, in its making or its enter: pictures only the old one showed go back now. A scene
    // handed over already made keeps every picture it shares with the old. Going back loads them
    // again.
    releaseUnusedTextures("scene replaced");
#ifdef __GLIBC__
    // Freed pictures, and what decoding the new ones took for a while, sit in the middle of the
    // heap, where the allocator keeps them for itself; between scenes is the moment to hand their
    // pages back (once, never in a play frame).
    malloc_trim(0);
#endif
  }
}

int Director::addFrameService(std::function<void()> fn) {
  int id = nextService_++;
  // The function is shared so that update() can hold it while it runs, even if the list changes
  // under it.
  services_.push_back(Service{id, std::make_shared<std::function<void()>>(std::move(fn))});
  return id;
}

void Director::removeFrameService(int id) {
  services_.erase(std::remove_if(services_.begin(), services_.end(), [id](const Service& s) { return s.id == id; }),
                  services_.end());
}

void Director::step() {
  update();
  drawFrame();
}

void Director::update() {
  applyPendingScene();
  inFrame_ = true;
  // Goes by index and reads the size each time, because a service may add others and so move the
  // vector's storage; the added ones run in this same frame.
  for (std::size_t i = 0; i < services_.size(); ++i) {
    auto fn = services_[i].fn;  // a service may remove itself
    guarded("frame service", [&] { (*fn)(); });
  }
  if (surface_) surface_->pollEvents(queue_);
  // Events posted by handlers land in queue_ and wait for the next frame, while the loop reads
  // events_.
  events_.swap(queue_);
  for (const InputEvent& e : events_) dispatch(e);
  events_.clear();
  // The step is fixed, not measured, so the game slows down when frames come late instead of
  // taking larger steps.
  timers().update(kFrameSeconds);
  updateRegistry().update(kFrameSeconds);
  actionRunner().update(kFrameSeconds);
  inFrame_ = false;
  // A scene asked for during this frame is entered here, so the drawing that follows already shows
  // it.
  applyPendingScene();
  ++frames_;
}

void Director::dispatch(const InputEvent& e) {
  using T = InputEvent::Type;
  auto call = [](const std::function<void()>& f) {
    if (!f) return;
    auto copy = f;
    guarded("app event", copy);
  };
  switch (e.type) {
    case T::TouchBegan:
    case T::TouchMoved:
    case T::TouchEnded:
    case T::TouchCancelled: {
      std::shared_ptr<Scene> scene = running_;
      InputEvent inScene = e;
      inScene.position = windowToScene(e.position);
      // A press on the bands beside a fitted scene touches nothing of it.
      if (fitted_ && e.type == T::TouchBegan &&
          !Rect(0.f, 0.f, sceneSize_.width, sceneSize_.height).containsPoint(inScene.position))
        break;
      touchDispatcher().dispatch(inScene, scene.get());
      break;
    }
    case T::TextInput:
      if (onText_) {
        auto copy = onText_;
        copy(e.text);
      }
      break;
    case T::Key:
      if (onTextKey_) {
        auto copy = onTextKey_;
        if (copy(e.key)) break;
      }
      if (onKey_) {
        auto copy = onKey_;
        guarded("key", [&] { copy(e.key); });
      }
      if (e.key == SDLK_ESCAPE || e.key == SDLK_AC_BACK) call(onBackKey_);
      break;
    // The play-time report counts on background and foreground coming in pairs, and the desktop
    // sends a restore after a maximise too: only a change of state goes through.
    case T::EnterBackground:
      if (inBackground_) break;
      inBackground_ = true;
      touchDispatcher().cancelAll();
      call(onBackground_);
      break;
    case T::EnterForeground:
      if (!inBackground_) break;
      inBackground_ = false;
      call(onForeground_);
      break;
    case T::Resized:
      updateDesignSize();
      break;
    case T::Quit:
      if (ending_) break;  // closing the window sends both a close and a quit
      touchDispatcher().cancelAll();
      if (!inBackground_) {
        inBackground_ = true;
        call(onBackground_);
      }
      end();
      break;
  }
}

void Director::drawFrame() {
  if (!surface_) return;
  SDL_Point px = surface_->pixelSize();
  if (px.x != pixelSize_.x || px.y != pixelSize_.y) updateDesignSize();
  if (surface_->takeRedrawRequest()) redraw_ = true;
  renderer_.begin(pixelsPerUnit_, px.y);
  if (running_) {
    Node::beginTraversal();
    int order = 0;
    if (fitted_) {
      // The scene in its place in the window, and nothing of it on the bands beside it.
      const Affine fit{fitScale_, 0.f, 0.f, fitScale_, fitOffset_.x, fitOffset_.y};
      renderer_.pushClip(Rect(fitOffset_.x, fitOffset_.y, sceneSize_.width * fitScale_, sceneSize_.height * fitScale_));
      running_->visit(&renderer_, fit, Color4B(), false, false, order);
      renderer_.popClip();
    } else {
      running_->visit(&renderer_, Affine::identity(), Color4B(), false, false, order);
    }
  }
  renderer_.end();
  const unsigned textures = textureContentsGeneration();
  if (!redraw_ && textures == drawnTextures_ && !renderer_.frameChanged()) return;
  // A picture spoilt or a texture's pixels changed under the same triangles: the whole frame again.
  renderer_.setTargetPixels(surface_->softwarePixels());
  renderer_.submit(redraw_ || textures != drawnTextures_);
  surface_->present();
  ++presented_;
  redraw_ = false;
  drawnTextures_ = textures;
}

void Director::mainLoop(unsigned long long frameLimit) {
  if (!surface_) init(DirectorOptions::fromEnvironment());
  const double frameMs = 1000.0 / 60.0;
  double next = static_cast<double>(SDL_GetTicks64());
  unsigned long long stepped = 0;
  while (!ending_ && (frameLimit == 0 || stepped < frameLimit)) {
    double now = static_cast<double>(SDL_GetTicks64());
    if (now + 0.5 < next) {
      // vsync paces most screens; this keeps the game at 60 steps a second on faster ones.
      SDL_Delay(static_cast<Uint32>(std::max(1.0, next - now - 0.5)));
      continue;
    }
    step();
    ++stepped;
    // Moves on by a fixed 16.67 ms rather than from now, so a late frame is made up by the next
    // ones and the average rate holds.
    next += frameMs;
    // A lag of up to 250 ms, about 15 steps, is still caught up; a longer one is dropped.
    if (now - next > 250.0) next = now;  // after a stall, do not race to catch up
  }
}

bool Director::saveScreenshot(const std::string& path) const {
  if (!surface_) {
    printError("screenshot {}: nothing is open", path);
    return false;
  }
  return surface_->savePng(path);
}

Color4B Director::readPixel(Vec2 scenePoint) const {
  if (!surface_) return Color4B(0, 0, 0, 0);
  const Vec2 p = sceneToWindow(scenePoint);
  SDL_Point px = surface_->pixelSize();
  int x = static_cast<int>(p.x * pixelsPerUnit_);
  int y = px.y - 1 - static_cast<int>(p.y * pixelsPerUnit_);
  x = std::clamp(x, 0, px.x - 1);
  y = std::clamp(y, 0, px.y - 1);
  SDL_Color c = surface_->readPixel(x, y);
  return Color4B(c.r, c.g, c.b, c.a);
}

void Director::setTextInputTarget(std::function<void(const std::string&)> onText,
                                  std::function<bool(SDL_Keycode)> onKey) {
  onText_ = std::move(onText);
  onTextKey_ = std::move(onKey);
  if (surface_ && !surface_->isHeadless()) SDL_StartTextInput();
}

void Director::clearTextInputTarget() {
  // Noted before the callbacks are cleared, so that SDL's text input is stopped only if a target
  // was set.
  bool had = onText_ || onTextKey_;
  onText_ = nullptr;
  onTextKey_ = nullptr;
  if (had && surface_ && !surface_->isHeadless()) SDL_StopTextInput();
}

void Director::reset() {
  pending_.reset();
  pendingMaker_ = nullptr;
  if (running_) {
    std::shared_ptr<Scene> old = std::move(running_);
    running_.reset();
    old->onExit();
    old->cleanup();
  }
  layingOut_ = 0;
  updateFit();
  updateRegistry().clear();
  actionRunner().clear();
  touchDispatcher().clear();
  queue_.clear();
  events_.clear();
  services_.clear();
  onBackground_ = onForeground_ = onBackKey_ = nullptr;
  onKey_ = nullptr;
  onSceneChange_ = nullptr;
  clearTextInputTarget();
  ending_ = false;
  inBackground_ = false;
  inFrame_ = false;
  frames_ = 0;
  presented_ = 0;
  redraw_ = true;
  renderer_.dropCached();
  textureCache().removeAllTextures();
  fontCache().clear();
}

void Director::shutdown() {
  // Comes before the surface is closed, so that cached textures and fonts are dropped while their
  // renderer still exists.
  reset();
  surface_.reset();
  bumpRendererGeneration();
  renderer_.setTarget(nullptr);
  // The platform layer opened SDL, so it is the one to close it.
  SDL_Quit();
}

Director& director() {
  // Never destroyed: nodes freed at exit still reach the registries.
  static Director* d = new Director;
  return *d;
}

}  // namespace engine
