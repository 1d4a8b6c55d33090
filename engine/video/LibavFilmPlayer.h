// The film player's real back end: demuxes and decodes the film's video stream with libavformat
// and libavcodec on the main thread, a frame at a time as the film's clock reaches it, and turns
// the picture due into a streaming texture with libswscale. Only the picture is shown: a film's
// sound is not played. The libraries are opened when the first film is played (LibavLibrary).
#pragma once

#include <memory>
#include <string>

#include "engine/video/FilmPlayer.h"

namespace engine {

class LibavFilmPlayer : public FilmPlayer {
 public:
  static std::shared_ptr<LibavFilmPlayer> create() { return createNode<LibavFilmPlayer>(); }
  LibavFilmPlayer();
  ~LibavFilmPlayer() override;

  // The picture's number in the film (0 for the first), -1 when none is shown.
  long long getPictureIndex() const;

 protected:
  bool openFilm(const std::string& path) override;
  void closeFilm() override;
  bool advanceTo(double seconds) override;

 private:
  struct Decoder;
  std::unique_ptr<Decoder> d_;
};

}  // namespace engine
