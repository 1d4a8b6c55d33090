// Runs the game: owns the one running scene, the surface frames are drawn to, and the frame step.
//
// A frame is a fixed 1/60 s step: frame services (network polling), platform events and their
// dispatch (touches, keys, background/foreground), global timers and the nodes' frame callbacks in
// registration order, actions, then drawing. Drawing presents a frame only when something on
// screen changed (a node's place or look, the children, a texture, what an action, armature, film
// or caret moved), so a screen at rest costs a walk of its scene 60 times a second and nothing
// more, while input, timers and frame callbacks keep their 60 Hz. A scene replacement asked for during a frame takes
// effect once the frame's callbacks and actions have run, the old scene's exit running before the
// new scene's enter; one asked for between frames takes effect when the next frame starts.
//
// The design surface is 768 units high and as wide as the window's aspect ratio makes it, with its
// origin at the bottom-left; it is scaled to the window without borders. A scene is laid out once,
// for the surface it was made on; when the window changes size under it, the scene is drawn scaled
// down where needed and centred in the window (touches carried back into its units), so nothing of
// it leaves the screen, and the next scene is laid out for the new size.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Scene;

struct DirectorOptions {
  // Offscreen software drawing instead of a window (tests, screenshots).
  bool headless = false;
  int width = 1024;
  int height = 768;
  std::string title = "Zolvi";
  // The options from the environment: ZOLVI_HEADLESS=1 chooses headless.
  static DirectorOptions fromEnvironment();
};

class Director {
 public:
  static constexpr float kDesignHeight = 768.f;
  static constexpr float kFrameSeconds = 1.f / 60.f;

  ~Director();

  // Opens the window or the offscreen surface. Calling it again with the same kind and size keeps
  // what is open; otherwise the old surface is closed (its textures dropped) and a new one opened.
  bool init(const DirectorOptions& options);
  bool isInitialised() const { return surface_ != nullptr; }
  bool isHeadless() const { return surface_ && surface_->isHeadless(); }

  // The first scene; when nothing runs and no frame is in progress it starts at once.
  void runWithScene(std::shared_ptr<Scene> scene);
  // Replaces the running scene whole, between frames.
  void replaceScene(std::shared_ptr<Scene> scene);
  // The same for a scene made only once the running one has exited and gone, with the pictures only
  // it showed: the two screens' pictures are never held at once, and a picture both show is read
  // again. A maker that makes nothing leaves an empty scene, and the log says so. The last request
  // of either kind before the frame's end is the one that takes effect.
  using SceneMaker = std::function<std::shared_ptr<Scene>()>;
  void replaceScene(SceneMaker make);
  std::shared_ptr<Scene> getRunningScene() const { return running_; }
  std::shared_ptr<Scene> runningScene() const { return running_; }

  // The surface in design units (768 high) that whoever asks lays out for: the running scene's
  // own size, or, while a new scene is being made or nothing runs, the window's.
  Size getWinSize() const { return layoutSize(); }
  Size getVisibleSize() const { return layoutSize(); }
  Vec2 getVisibleOrigin() const { return {0.f, 0.f}; }
  // The window in design units: 768 high, as wide as its aspect ratio makes it.
  Size getWindowSize() const { return designSize_; }
  // Pixels per design unit of the window.
  float getContentScale() const { return pixelsPerUnit_; }
  // Where a point of the running scene shows in the window's design units, and back. Both are the
  // identity while the scene fills the window it was laid out for.
  Vec2 sceneToWindow(Vec2 p) const { return {fitOffset_.x + p.x * fitScale_, fitOffset_.y + p.y * fitScale_}; }
  Vec2 windowToScene(Vec2 p) const { return {(p.x - fitOffset_.x) / fitScale_, (p.y - fitOffset_.y) / fitScale_}; }
  // Scene units per window design unit (1 unless the window is narrower than the running scene).
  float sceneScale() const { return fitScale_; }
  // A scene calls these around its own making, so that what it lays out reads the window's size.
  void beginSceneLayout() { ++layingOut_; }
  void endSceneLayout() {
    if (layingOut_ > 0) --layingOut_;
  }
  // Asks for a new size of the window, or of the offscreen frame (which cannot grow past the size
  // it was opened with). The change takes effect as a window resize does, by the next frame.
  bool resizeSurface(int width, int height);

  // One whole frame: update() then drawFrame().
  void step();
  // The frame's logic without drawing.
  void update();
  // Draws the running scene and presents it, unless the frame would show what is shown already.
  void drawFrame();
  // The next frame is drawn and presented even when nothing changed (benchmarks of drawing).
  void invalidate() { redraw_ = true; }
  // Frames presented since init or the last reset; the frames stepped are getFrameCount().
  unsigned long long getPresentedFrameCount() const { return presented_; }
  // Runs frames at 60 Hz until end() or the window closes; with a limit, also stops after that many
  // frames (0: no limit).
  void mainLoop(unsigned long long frameLimit = 0);
  void end() { ending_ = true; }
  bool isEnding() const { return ending_; }
  unsigned long long getFrameCount() const { return frames_; }

  // Queues a platform event (tests use this to tap and press keys); dispatched at the next frame.
  void postEvent(const InputEvent& e) { queue_.push_back(e); }

  // Runs at the start of every frame until removed. Returns a handle for removeFrameService.
  int addFrameService(std::function<void()> fn);
  void removeFrameService(int id);

  // Application events. Closing the window sends enter-background, then quits.
  void setOnEnterBackground(std::function<void()> fn) { onBackground_ = std::move(fn); }
  void setOnEnterForeground(std::function<void()> fn) { onForeground_ = std::move(fn); }
  void setOnBackKey(std::function<void()> fn) { onBackKey_ = std::move(fn); }
  // Every key pressed (Escape included), for whoever wants more than the back key.
  void setOnKey(std::function<void(SDL_Keycode)> fn) { onKey_ = std::move(fn); }
  // Runs as a replacement takes effect, before the old scene exits: (old scene or null, new
  // scene, not yet entered). What must stay on screen whatever the scene can move across here.
  // For a scene from a maker, the old one goes before the new one is made: what moves waits on a
  // stand-in scene meanwhile, so the hook runs twice, (old, stand-in) and (stand-in, new).
  void setOnSceneChange(std::function<void(Scene* from, Scene* to)> fn) { onSceneChange_ = std::move(fn); }

  // While a text target is set (a text field being edited), typed text goes to `onText`, and keys
  // for which `onKey` returns true (editing keys) go no further. Setting a target turns the
  // window's text input on; clearing it turns it off.
  void setTextInputTarget(std::function<void(const std::string&)> onText, std::function<bool(SDL_Keycode)> onKey);
  void clearTextInputTarget();
  bool hasTextInputTarget() const { return static_cast<bool>(onText_); }

  // Writes the last drawn frame as PNG (a frame not drawn because nothing changed shows the same).
  bool saveScreenshot(const std::string& path) const;
  // The colour of the last drawn frame at a point of the running scene.
  Color4B readPixel(Vec2 scenePoint) const;

  RenderSurface* surface() const { return surface_.get(); }
  Renderer& renderer() { return renderer_; }
  // The renderer textures are made for, opening a surface (from the environment) if none is open.
  SDL_Renderer* ensureRenderer();

  // A fresh state for the next test: the running and pending scenes leave (exit and cleanup), and
  // frame callbacks, actions, touch listeners, queued events, services, callbacks and cached
  // textures and fonts are dropped. The surface stays open.
  void reset();
  // reset() and closes the surface.
  void shutdown();

 private:
  void applyPendingScene();
  // The running scene exits and goes; so do the quads kept of it and the pictures only it held.
  void retireRunningScene();
  void releaseUnusedTextures(const char* when);
  void dispatch(const InputEvent& e);
  void updateDesignSize();
  void updateFit();
  Size layoutSize() const { return running_ && layingOut_ == 0 ? sceneSize_ : designSize_; }

  std::unique_ptr<RenderSurface> surface_;
  DirectorOptions options_;
  Renderer renderer_;
  std::shared_ptr<Scene> running_;
  std::shared_ptr<Scene> pending_;
  SceneMaker pendingMaker_;
  Size designSize_{1024.f, 768.f};
  // The size the running scene was laid out for, and how it is fitted into the window.
  Size sceneSize_{1024.f, 768.f};
  float fitScale_ = 1.f;
  Vec2 fitOffset_;
  bool fitted_ = false;
  int layingOut_ = 0;
  SDL_Point pixelSize_{0, 0};
  float pixelsPerUnit_ = 1.f;
  bool inFrame_ = false;
  bool ending_ = false;
  bool inBackground_ = false;
  unsigned long long frames_ = 0;
  unsigned long long presented_ = 0;
  bool redraw_ = true;
  unsigned drawnTextures_ = 0;
  std::vector<InputEvent> queue_;
  std::vector<InputEvent> events_;
  struct Service {
    int id;
    std::shared_ptr<std::function<void()>> fn;
  };
  std::vector<Service> services_;
  int nextService_ = 1;
  std::function<void()> onBackground_, onForeground_, onBackKey_;
  std::function<void(SDL_Keycode)> onKey_;
  std::function<void(Scene*, Scene*)> onSceneChange_;
  std::function<void(const std::string&)> onText_;
  std::function<bool(SDL_Keycode)> onTextKey_;
};

// The process-wide director.
Director& director();

}  // namespace engine
