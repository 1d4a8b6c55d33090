/*
 * Plays two films in a row inside one scene, then hands over to the scene a module makes. Film
 * events, touches and background messages all arrive as callbacks, and the flags second_, movedOn_
 * and background_ decide what each may do. Entering the scene builds the player and starts a film;
 * leaving it takes the player down and drops the bus listeners. The scene-making helpers are
 * static, so other code can change scenes by module name through them too.
 */
#include "core/base/BaseStartMovieScene.h"

#include <any>

#include "config/config.h"
#include "core/base/BaseNode.h"
#include "core/global/CoreGlobals.h"
#include "core/global/CoreMesgType.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/device/Platform.h"
#include "engine/input/TouchListener.h"
#include "engine/module/ModuleLoader.h"
#include "engine/render/ResourcePath.h"
#include "engine/scene/LayerColor.h"

namespace core {
namespace {
// One check shared by all film scenes, built on first use.
std::function<bool()>& startInSecond() {
  static std::function<bool()> check = [] { return isHubMode(); };
  return check;
}
// True when a module of that name is defined; logged when not.
bool isSceneModule(const std::string& module) {
  if (engine::ModuleLoader::instance().isDefined(module)) return true;
  engine::printError("BSMScene: no scene module {}", module);
  return false;
}
}  // namespace

void BSMScene::setStartInSecondFilm(std::function<bool()> check) {
  // An empty function restores the default instead of being stored.
  startInSecond() = check ? std::move(check) : [] { return isHubMode(); };
}

// Covers a scene that was initialised, and so listens on the bus, but never entered and left.
BSMScene::~BSMScene() { message.removeMessageByTarget(this); }

bool BSMScene::init(const std::string& m1, const std::string& m2, const std::string& next) {
  if (!engine::Scene::init()) return false;
  setName("BSMScene");
  movie1 = m1;
  movie2 = m2;
  overScene = next;
  engine::print("BSMScene:ctor: {} {}", movie2, overScene);
  addChild(engine::LayerColor::create({255, 255, 255, 255}));
  message.addMessage(this, CoreMesgType::onEnterBackground, &BSMScene::onEnterBackground);
  message.addMessage(this, CoreMesgType::onEnterForeground, &BSMScene::onEnterForeground);
  return true;
}

std::string BSMScene::filmPath(const std::string& name) {
  std::string full = engine::resolveResource(name);
  if (full.empty()) return name;
  // A path inside the Android package is rebuilt from the bare name: "a.mp4" found as
  // "assets/res/a.mp4" is played as "res/a.mp4".
  if (engine::platformName() == "android" && full.rfind("assets", 0) == 0) return "res/" + name;
  return full;
}

void BSMScene::onEnter() {
  engine::Scene::onEnter();
  if (player_) return;
  player_ = engine::FilmPlayer::create();
  if (!player_) {
    engine::printError("BSMScene: no film player, going on");
    moveOn();
    return;
  }
  player_->setKeepAspectRatioEnabled(engine::platformName() == "ios");
  // The callbacks hold the scene weakly: the scene owns the player that stores them, so a strong
  // pointer would keep both alive for ever.
  std::weak_ptr<BSMScene> weak = std::static_pointer_cast<BSMScene>(shared_from_this());
  player_->setEventCallback([weak](engine::FilmPlayer*, engine::FilmPlayer::Event e) {
    if (auto self = weak.lock()) self->onFilmEvent(e);
  });

  // Over the film: takes every touch and lets it go on to whatever is below.
  auto catcher = engine::Node::create();
  catcher->setContentSize(getContentSize());
  auto listener = engine::TouchListener::create();
  listener->setHitTest(false);
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [weak](const engine::Touch&) {
    if (auto self = weak.lock()) self->onTouch();
    return true;
  };
  catcher->addTouchListener(listener);
  player_->addChild(catcher, kTouchOrder);
  addChild(player_, kPlayerOrder);

  second_ = startInSecond() && startInSecond()();
  player_->play(filmPath(second_ ? movie2 : movie1));
}

void BSMScene::onFilmEvent(engine::FilmPlayer::Event e) {
  engine::print("eventType = {}", static_cast<int>(e));
  // Once the scene has moved on, or its player is gone, late events are ignored, so the next scene
  // is asked for only once.
  if (movedOn_ || !player_) return;
  switch (e) {
    case engine::FilmPlayer::Event::Completed:
      // Starting from the first film, one Completed sets second_ and plays movie2, and the next
      // one moves on. Starting in the second film, the first Completed already moves on.
      if (!second_) {
        second_ = true;
        player_->play(filmPath(movie2));
      } else {
        player_->stop();
        moveOn();
      }
      break;
    case engine::FilmPlayer::Event::Paused:
      // Our own pause for the background is no reason to replay or skip: only a pause the player
      // made by itself is, and only while it is still paused.
      if (background_ || player_->getState() != engine::FilmPlayer::State::Paused) break;
      if (!second_) {
        player_->play();
      } else {
        player_->stop();
        moveOn();
      }
      break;
    case engine::FilmPlayer::Event::Playing:
    case engine::FilmPlayer::Event::Stopped:
      break;
  }
}

void BSMScene::onTouch() {
  engine::print("点击");
  // A touch counts only during the second film.
  if (movedOn_ || !second_ || !player_) return;
  player_->stop();
  moveOn();
}

void BSMScene::onEnterBackground(MsgPayload&) {
  engine::print("切换到后台");
  // Set before the pause, so that a Paused event raised from within pause() is already known as
  // our own.
  background_ = true;
  if (player_) player_->pause();
}

void BSMScene::onEnterForeground(MsgPayload&) {
  engine::print("切换到钱台");
  background_ = false;
  if (player_) player_->resume();
}

std::shared_ptr<engine::Scene> BSMScene::makeScene(const std::string& module) {
  if (!isSceneModule(module)) return nullptr;
  std::any& value = engine::ModuleLoader::instance().require(module);
  std::shared_ptr<engine::Scene> scene;
  // any_cast matches the exact stored type: a bare lambda, or a function returning a pointer to a
  // scene subclass, fits neither branch and ends in the error below.
  if (auto* maker = std::any_cast<SceneMaker>(&value)) {
    if (*maker) scene = (*maker)();
  } else if (auto* fn = std::any_cast<std::shared_ptr<engine::Scene> (*)()>(&value)) {
    if (*fn) scene = (*fn)();
  }
  if (!scene) engine::printError("BSMScene: module {} made no scene", module);
  return scene;
}

bool BSMScene::replaceWith(const std::string& module, Making making) {
  if (making == Making::WhileTheOldStands) {
    // Made before anything is replaced, so a failure leaves the running scene untouched.
    auto scene = makeScene(module);
    if (!scene) return false;
    engine::director().replaceScene(scene);
    return true;
  }
  if (!isSceneModule(module)) return false;
  // The name is captured by copy because the director calls this after the old scene has gone. The
  // true returned below therefore tells that the module is defined, not that it made a scene.
  engine::director().replaceScene([module] { return makeScene(module); });
  return true;
}

void BSMScene::moveOn() {
  if (movedOn_) return;
  // Set before the replacement, so an event or touch arriving during it cannot start a second one.
  movedOn_ = true;
  // A film holds no pictures of the cache: the next scene is made at once, and should it make
  // nothing, the film scene stays.
  replaceWith(overScene, Making::WhileTheOldStands);
}

void BSMScene::onExit() {
  dropListeners(this);
  if (player_) {
    // Cleared first, so that taking the player down reports nothing back to the scene. The reset
    // below lets a later onEnter build a new player.
    player_->setEventCallback(nullptr);
    player_->removeFromParent();
    player_.reset();
  }
  engine::Scene::onExit();
}

ENGINE_MODULE("core.base.BaseStartMovieScene", []() -> std::any {
  // The cast fixes the type held in the std::any; whoever requires the module must cast to this
  // same signature.
  return static_cast<std::shared_ptr<BSMScene> (*)(const std::string&, const std::string&, const std::string&)>(
      &BSMScene::create);
});

}  // namespace core
