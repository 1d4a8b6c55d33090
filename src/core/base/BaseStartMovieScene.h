// The start-film scene: plays a first film that cannot be skipped, then a second one that a touch
// skips, then replaces itself, once, by the scene a module names. Going to the background pauses
// the film and coming back resumes it; neither skips a film.
//
// The next scene's module gives a SceneMaker (or a plain function of that shape); the scene is made
// with no arguments.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/manager/MessageManager.h"
#include "engine/scene/Scene.h"
#include "engine/video/FilmPlayer.h"

namespace core {

// What a scene module gives: a fresh scene each call.
using SceneMaker = std::function<std::shared_ptr<engine::Scene>()>;

class BSMScene : public engine::Scene {
 public:
  static constexpr int kPlayerOrder = 99;
  static constexpr int kTouchOrder = 9999;

  static std::shared_ptr<BSMScene> create(const std::string& movie1, const std::string& movie2,
                                          const std::string& overScene) {
    return engine::createNode<BSMScene>(movie1, movie2, overScene);
  }
  bool init(const std::string& movie1, const std::string& movie2, const std::string& overScene);
  using engine::Scene::init;
  ~BSMScene() override;

  void onEnter() override;
  void onExit() override;

  // Whether the scene starts straight in the second film (hub mode with a game server id). The
  // start-up installs the check; by default it is the build's hub flag, off in this build.
  static void setStartInSecondFilm(std::function<bool()> check);

  // The film's path as handed to the player: found through the resource search paths, else as
  // given.
  static std::string filmPath(const std::string& name);
  // Makes the scene a module names; nullptr (logged) when the module gives no scene.
  static std::shared_ptr<engine::Scene> makeScene(const std::string& module);
  // Replaces the running scene with the one a module names. False (logged, nothing replaced) when
  // no such module is defined. It is made once the running one has gone, so the two screens'
  // pictures are never held together; or, for a scene that shows nearly what the running one
  // shows (a run retried, the next level of its map), at once, while the running one still holds
  // those pictures, so none is read again.
  enum class Making { AfterTheOldGoes, WhileTheOldStands };
  static bool replaceWith(const std::string& module, Making making = Making::AfterTheOldGoes);

  bool isSecondFilm() const { return second_; }
  bool hasMovedOn() const { return movedOn_; }
  const std::shared_ptr<engine::FilmPlayer>& player() const { return player_; }

  void onEnterBackground(MsgPayload&);
  void onEnterForeground(MsgPayload&);

 private:
  void onFilmEvent(engine::FilmPlayer::Event e);
  void onTouch();
  void moveOn();

  std::string movie1, movie2, overScene;
  std::shared_ptr<engine::FilmPlayer> player_;
  bool second_ = false;
  bool movedOn_ = false;
  bool background_ = false;
};

}  // namespace core
