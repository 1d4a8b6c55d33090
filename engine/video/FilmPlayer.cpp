/*
 * Runs a film as a set of states moved on by a frame tick, while a subclass opens, advances and
 * closes the actual film. Calls such as play and stop change state_ at once but only queue their
 * events. The tick advances the clock first and then delivers the queue.
 */
#include "engine/video/FilmPlayer.h"

#include "engine/app/Director.h"
#include "engine/base/ErrorHook.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/ResourcePath.h"
#include "engine/video/LibavFilmPlayer.h"

namespace engine {
namespace {
FilmPlayer::Factory& factory() {
  // Allocated on first use and never deleted, so it stays valid even while other static objects
  // are being destroyed.
  static FilmPlayer::Factory* f = new FilmPlayer::Factory;
  return *f;
}
}  // namespace

std::shared_ptr<FilmPlayer> FilmPlayer::create() {
  if (auto& f = factory()) return f();
  return LibavFilmPlayer::create();
}

void FilmPlayer::setFactory(Factory f) { factory() = std::move(f); }

FilmPlayer::~FilmPlayer() = default;

bool FilmPlayer::init() {
  Size win = director().getWinSize();
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(win);
  setPosition(win.width / 2.f, win.height / 2.f);
  scheduleTick();
  return true;
}

void FilmPlayer::scheduleTick() {
  scheduleUpdate([this](float dt) { tick(dt); });
}

void FilmPlayer::onEnter() {
  Node::onEnter();
  // init has already scheduled the tick for a new player. This restores it for one that lost it on
  // leaving the scene.
  if (!isUpdateScheduled()) scheduleTick();
}

void FilmPlayer::play(const std::string& file) {
  setFileName(file);
  play();
}

void FilmPlayer::play() {
  // Comparing with openFile_ means that a paused player given another file name starts that film
  // instead of resuming the old one.
  if (state_ == State::Paused && file_ == openFile_) {
    resume();
    return;
  }
  close();
  clock_ = 0.0;
  std::string path = resolveResource(file_);
  if (path.empty()) path = file_;
  if (file_.empty() || !openFilm(path)) {
    printError("film cannot be played: {}", file_.empty() ? "(no file)" : file_);
    // open_ is still false here, so close() would skip this call. A back end must therefore accept
    // closeFilm after a failed opening, or with none at all when the name is empty.
    closeFilm();
    clearPicture();
    state_ = State::Completed;  // so whoever waits for it moves on
    post(Event::Completed);
    return;
  }
  open_ = true;
  openFile_ = file_;
  state_ = State::Playing;
  post(Event::Playing);
}

void FilmPlayer::pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  post(Event::Paused);
}

void FilmPlayer::resume() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  post(Event::Playing);
}

void FilmPlayer::stop() {
  // A completed film can still be stopped: its file and last picture are held until then.
  if (state_ == State::Idle || state_ == State::Stopped) return;
  close();
  state_ = State::Stopped;
  post(Event::Stopped);
}

void FilmPlayer::close() {
  if (open_) closeFilm();
  open_ = false;
  clearPicture();
}

void FilmPlayer::cleanup() {
  close();
  if (state_ != State::Idle) state_ = State::Stopped;
  // Undelivered events are dropped, so a player added to a scene again does not report its earlier
  // film.
  pending_.clear();
  Node::cleanup();
}

void FilmPlayer::setPicture(std::shared_ptr<Texture> picture, float aspect) {
  picture_ = std::move(picture);
  // Keeps the shape above zero, since draw divides by it.
  aspect_ = aspect > 0.f ? aspect : 1.f;
}

void FilmPlayer::tick(float dt) {
  std::shared_ptr<Node> hold = weak_from_this().lock();  // a handler may remove the player
  if (state_ == State::Playing) {
    clock_ += dt;
    if (!advanceTo(clock_)) {
      state_ = State::Completed;  // the last picture stays until stop or the next film
      post(Event::Completed);
    }
  }
  // Events a handler causes wait for the next frame, so a handler that plays a bad film again and
  // again cannot spin here.
  delivering_.swap(pending_);
  // Handlers add to pending_, never to this list, so the loop's index stays valid. Without a
  // callback the events are discarded, not saved for a later one.
  for (std::size_t i = 0; i < delivering_.size(); ++i) {
    if (!callback_) continue;
    auto cb = callback_;
    guarded("film event", [&] { cb(this, delivering_[i]); });
    if (!isRunning()) break;  // taken off the scene: it has nothing more to say
  }
  delivering_.clear();
}

void FilmPlayer::draw(Renderer& renderer, const Affine& world, Color4B colour) {
  if (!picture_) return;
  SDL_Texture* t = picture_->sdl();
  if (!t) return;
  const Size& box = getContentSize();
  Rect area(0, 0, box.width, box.height);
  if (keepAspect_ && box.height > 0.f) {
    const Color4B black[4] = {{0, 0, 0, colour.a}, {0, 0, 0, colour.a}, {0, 0, 0, colour.a}, {0, 0, 0, colour.a}};
    // A film wider than the box gets bars above and below: in a 960 x 640 box (1.5), a shape of 2
    // gives h = 480 and two bars of 80. A narrower one gets them at the sides: a shape of 1 gives
    // w = 640 and bars of 160.
    if (aspect_ > box.width / box.height) {
      float h = box.width / aspect_, bar = (box.height - h) / 2.f;
      area = Rect(0, bar, box.width, h);
      renderer.drawColourQuad(world, Rect(0, 0, box.width, bar), black);
      renderer.drawColourQuad(world, Rect(0, bar + h, box.width, bar), black);
    } else {
      float w = box.height * aspect_, bar = (box.width - w) / 2.f;
      area = Rect(bar, 0, w, box.height);
      renderer.drawColourQuad(world, Rect(0, 0, bar, box.height), black);
      renderer.drawColourQuad(world, Rect(bar + w, 0, bar, box.height), black);
    }
  }
  renderer.drawTexturedQuad(t, world, area, 0.f, 0.f, 1.f, 1.f, colour);
}

}  // namespace engine
