/*
 * Logs each control call before passing it to the base class, and answers the base's open and
 * advance hooks from values the test has set.
 */
#include "engine/video/RecordingFilmPlayer.h"

#include <limits>

namespace engine {

void RecordingFilmPlayer::play() {
  calls_.push_back("play " + getFileName());
  FilmPlayer::play();
}

void RecordingFilmPlayer::pause() {
  calls_.push_back("pause");
  FilmPlayer::pause();
}

void RecordingFilmPlayer::resume() {
  calls_.push_back("resume");
  FilmPlayer::resume();
}

void RecordingFilmPlayer::stop() {
  calls_.push_back("stop");
  FilmPlayer::stop();
}

bool RecordingFilmPlayer::openFilm(const std::string&) {
  // Clears the end set by finish(), which would otherwise cut the next film short.
  endAt_ = std::numeric_limits<double>::infinity();
  return unplayable_.count(getFileName()) == 0;
}

bool RecordingFilmPlayer::advanceTo(double seconds) { return seconds < length_ && seconds <= endAt_; }

}  // namespace engine
