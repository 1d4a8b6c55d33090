// Plays a film over the screen: play, pause, resume, stop, and events (playing 0, paused 1,
// stopped 2, completed 3) that always arrive from the player's frame tick on the main thread,
// never from inside the call that caused them, so a handler may play the next film or remove the
// player. The film's clock is the frames' dt, so a film lasts the same number of frames on every
// machine and in headless tests.
//
// The interface holds the states and the drawing; a back end supplies the pictures. The game makes
// players through create(), whose factory tests replace with the recording fake. A file that
// cannot be played is logged and reported as completed on the next frame, so a start-up waiting
// for a film never hangs on a bad one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class FilmPlayer : public Node {
 public:
  enum class Event { Playing = 0, Paused = 1, Stopped = 2, Completed = 3 };
  enum class State { Idle, Playing, Paused, Stopped, Completed };
  using EventCallback = std::function<void(FilmPlayer* player, Event event)>;
  using Factory = std::function<std::shared_ptr<FilmPlayer>()>;

  // A player from the installed factory (the libav one unless replaced). It covers the design
  // surface: centred, anchored at its centre, the surface's size.
  static std::shared_ptr<FilmPlayer> create();
  // Replaces the factory; an empty one restores the libav player.
  static void setFactory(Factory factory);

  ~FilmPlayer() override;
  bool init() override;

  // The film, looked up through the resource search paths (a name they do not find is tried as
  // given).
  void setFileName(const std::string& file) { file_ = file; }
  const std::string& getFileName() const { return file_; }
  // Starts the film from its beginning; a paused film of the same name resumes where it was.
  virtual void play();
  void play(const std::string& file);
  virtual void pause();
  virtual void resume();
  // Ends the film and takes its picture away.
  virtual void stop();
  State getState() const { return state_; }
  bool isPlaying() const { return state_ == State::Playing; }
  // Seconds of film played since it started.
  double getCurrentTime() const { return clock_; }

  // On: the picture keeps the film's proportions inside the player, with black bars beside it.
  // Off (the default): it is stretched over the player.
  void setKeepAspectRatioEnabled(bool on) { keepAspect_ = on; }
  bool isKeepAspectRatioEnabled() const { return keepAspect_; }

  void setEventCallback(EventCallback cb) { callback_ = std::move(cb); }

  void onEnter() override;
  // A player taken off the scene lets its film go, without an event.
  void cleanup() override;
  void draw(Renderer& renderer, const Affine& world, Color4B colour) override;

  // One frame of the player: the film's clock, then the events since the last frame.
  void tick(float dt);

 protected:
  // Opens the film at a resolved path and shows its first picture; false when it cannot be played.
  virtual bool openFilm(const std::string& path) = 0;
  virtual void closeFilm() = 0;
  // Shows the picture for `seconds` from the film's start; false once the film is over.
  virtual bool advanceTo(double seconds) = 0;

  // Back ends hand their current picture over here, with its shape (width / height).
  void setPicture(std::shared_ptr<Texture> picture, float aspect);
  void clearPicture() { picture_.reset(); }

 private:
  void post(Event e) { pending_.push_back(e); }
  void close();
  void scheduleTick();

  std::string file_;
  std::string openFile_;  // the film now open, which a paused play() resumes
  State state_ = State::Idle;
  double clock_ = 0.0;
  bool keepAspect_ = false;
  bool open_ = false;
  std::shared_ptr<Texture> picture_;
  float aspect_ = 1.f;
  EventCallback callback_;
  std::vector<Event> pending_;
  std::vector<Event> delivering_;
};

}  // namespace engine
