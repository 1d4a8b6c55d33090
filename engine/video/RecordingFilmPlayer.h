// A film player for tests: it decodes nothing and shows nothing, but keeps the same states and
// sends the same events as the real one, writes down every call made to it ("play NAME", "pause",
// "resume", "stop"), and lets the test say when a film ends or that a file cannot be played.
// Install it with FilmPlayer::setFactory([] { return RecordingFilmPlayer::create(); }).
#pragma once

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/video/FilmPlayer.h"

namespace engine {

class RecordingFilmPlayer : public FilmPlayer {
 public:
  static std::shared_ptr<RecordingFilmPlayer> create() { return createNode<RecordingFilmPlayer>(); }

  using FilmPlayer::play;
  void play() override;
  void pause() override;
  void resume() override;
  void stop() override;

  const std::vector<std::string>& calls() const { return calls_; }
  // Every film lasts this long (seconds of play); never ending by default.
  void setFilmLength(double seconds) { length_ = seconds; }
  // The film playing now ends at the next frame.
  void finish() { endAt_ = getCurrentTime(); }
  // Files named so (as given to play) fail to open, like a missing film.
  void setUnplayable(const std::string& file) { unplayable_.insert(file); }

 protected:
  bool openFilm(const std::string& path) override;
  void closeFilm() override {}
  bool advanceTo(double seconds) override;

 private:
  std::vector<std::string> calls_;
  std::set<std::string> unplayable_;
  double length_ = std::numeric_limits<double>::infinity();
  double endAt_ = std::numeric_limits<double>::infinity();
};

}  // namespace engine
