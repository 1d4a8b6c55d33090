#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "PngFixture.h"
#include "core/base/BaseStartMovieScene.h"
#include "core/global/CoreMesgType.h"
#include "core/manager/MessageManager.h"
#include "engine/base/Log.h"
#include "engine/device/Platform.h"
#include "engine/module/ModuleLoader.h"
#include "engine/render/ResourcePath.h"
#include "engine/video/RecordingFilmPlayer.h"
#include "support/Harness.h"

namespace {

using core::BSMScene;
using core::message;
using core::MsgPayload;
using Calls = std::vector<std::string>;

int g_made = 0;

struct NextScene : engine::Scene {};

ENGINE_MODULE("test.core.NextScene", []() -> std::any {
  return core::SceneMaker([] {
    ++g_made;
    return std::static_pointer_cast<engine::Scene>(engine::createNode<NextScene>());
  });
});
ENGINE_MODULE("test.core.NoScene", []() -> std::any { return 42; });

const std::string kLogo = "music/logoani.mp4";
const std::string kStory = "music/VuskGlenmor.mp4";

class StartFilms : public ::testing::Test {
 protected:
  void SetUp() override {
    g_made = 0;
    message.removeAllMessage();
    engine::setPlatformName("android");
    // The generated films are not wanted here: the recording player sees the plain names.
    engine::setSearchPaths({"no-such-folder/"});
    engine::FilmPlayer::setFactory([this] {
      auto p = engine::RecordingFilmPlayer::create();
      players.push_back(p);
      return p;
    });
    // As the start-up does: the app events reach the bus.
    h.director().setOnEnterBackground([] { message.sendMessage(MsgPayload(core::CoreMesgType::onEnterBackground)); });
    h.director().setOnEnterForeground([] { message.sendMessage(MsgPayload(core::CoreMesgType::onEnterForeground)); });
  }
  void TearDown() override {
    engine::FilmPlayer::setFactory(nullptr);
    BSMScene::setStartInSecondFilm(nullptr);
    engine::setPlatformName("");
    message.removeAllMessage();
  }
  std::shared_ptr<BSMScene> start(const std::string& next = "test.core.NextScene") {
    auto s = BSMScene::create(kLogo, kStory, next);
    h.run(s);
    h.step();
    return s;
  }
  engine::RecordingFilmPlayer& player() { return *players.at(0); }
  bool onNextScene() { return std::dynamic_pointer_cast<NextScene>(h.scene()) != nullptr; }

  support::Harness h;
  std::vector<std::shared_ptr<engine::RecordingFilmPlayer>> players;
};

TEST_F(StartFilms, WholeWalk) {
  auto s = start();
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(player().calls(), (Calls{"play " + kLogo}));
  EXPECT_EQ(s->getName(), "BSMScene");
  EXPECT_EQ(player().getLocalZOrder(), BSMScene::kPlayerOrder);
  EXPECT_FALSE(player().isKeepAspectRatioEnabled());

  // The first film cannot be skipped.
  h.tap({500.f, 400.f});
  h.step(3);
  EXPECT_FALSE(s->isSecondFilm());
  EXPECT_EQ(player().calls(), (Calls{"play " + kLogo}));

  // Background and foreground pause and resume it, nothing more.
  h.background();
  h.step(3);
  h.foreground();
  h.step(3);
  EXPECT_EQ(player().calls(), (Calls{"play " + kLogo, "pause", "resume"}));
  EXPECT_TRUE(player().isPlaying());
  EXPECT_FALSE(s->isSecondFilm());

  // Its end starts the second film.
  player().finish();
  h.step(2);
  EXPECT_TRUE(s->isSecondFilm());
  EXPECT_EQ(player().calls().back(), "play " + kStory);

  // The second one pauses for the background without being skipped.
  h.background();
  h.step(3);
  h.foreground();
  h.step(3);
  EXPECT_FALSE(s->hasMovedOn());
  EXPECT_TRUE(player().isPlaying());
  EXPECT_EQ(g_made, 0);

  // A touch skips it: the next scene at once, made once.
  auto film = players.at(0);
  h.tap({100.f, 100.f});
  h.step(2);
  EXPECT_TRUE(onNextScene());
  EXPECT_EQ(g_made, 1);
  EXPECT_EQ(film->calls().back(), "stop");
  EXPECT_EQ(message.listenerCount(core::CoreMesgType::onEnterBackground), 0u);
  EXPECT_EQ(message.listenerCount(core::CoreMesgType::onEnterForeground), 0u);
  EXPECT_EQ(film->getParent(), nullptr);
}

TEST_F(StartFilms, SecondFilmsEndMovesOnOnce) {
  start();
  player().finish();
  h.step(2);
  // The film ends and the player touches in the same frame.
  player().finish();
  h.press({10.f, 10.f});
  h.release({10.f, 10.f});
  h.step(3);
  EXPECT_TRUE(onNextScene());
  EXPECT_EQ(g_made, 1);
}

TEST_F(StartFilms, EndingWithoutTouchMovesOn) {
  start();
  player().finish();
  h.step(2);
  player().finish();
  h.step(3);
  EXPECT_TRUE(onNextScene());
  EXPECT_EQ(g_made, 1);
}

TEST_F(StartFilms, ThePlayersOwnPause) {
  auto s = start();
  // During the first film it plays on.
  player().pause();
  h.step(2);
  EXPECT_TRUE(player().isPlaying());
  EXPECT_FALSE(s->isSecondFilm());
  // During the second it ends the films.
  player().finish();
  h.step(2);
  ASSERT_TRUE(s->isSecondFilm());
  player().pause();
  h.step(3);
  EXPECT_TRUE(onNextScene());
  EXPECT_EQ(g_made, 1);
}

TEST_F(StartFilms, BackgroundAndForegroundInOneFrameSkipNothing) {
  auto s = start();
  player().finish();
  h.step(2);
  h.director().postEvent(engine::InputEvent::app(engine::InputEvent::Type::EnterBackground));
  h.director().postEvent(engine::InputEvent::app(engine::InputEvent::Type::EnterForeground));
  h.step(3);
  EXPECT_FALSE(s->hasMovedOn());
  EXPECT_TRUE(player().isPlaying());
}

TEST_F(StartFilms, UnplayableFilmsStillLeadOn) {
  engine::FilmPlayer::setFactory([this] {
    auto p = engine::RecordingFilmPlayer::create();
    p->setUnplayable(kLogo);
    p->setUnplayable(kStory);
    players.push_back(p);
    return p;
  });
  start();
  h.step(4);
  EXPECT_TRUE(onNextScene());
  EXPECT_EQ(g_made, 1);
}

TEST_F(StartFilms, HubModeStartsInTheSecondFilm) {
  BSMScene::setStartInSecondFilm([] { return true; });
  auto s = start();
  EXPECT_TRUE(s->isSecondFilm());
  EXPECT_EQ(player().calls(), (Calls{"play " + kStory}));
  h.tap({500.f, 400.f});
  h.step();
  EXPECT_TRUE(onNextScene());
}

TEST_F(StartFilms, KeepsTheFilmsShapeOnIosOnly) {
  engine::setPlatformName("ios");
  start();
  EXPECT_TRUE(player().isKeepAspectRatioEnabled());
}

// A next module that holds no scene, or does not exist: the films end, the move on is logged as
// failed, and the film scene stays on screen rather than leaving nothing.
TEST_F(StartFilms, AModuleWithoutASceneIsLoggedAndTheSceneStays) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"test.core.NoScene", "BSMScene: module test.core.NoScene made no scene"},
      {"no.such.Module", "BSMScene: no scene module no.such.Module"},
  };
  for (const auto& [module, line] : cases) {
    std::vector<std::string> errors;
    auto previous = engine::setLogSink([&](engine::LogLevel level, std::string_view l) {
      if (level == engine::LogLevel::Error) errors.emplace_back(l);
    });
    auto s = start(module);
    players.back()->finish();
    h.step(2);
    players.back()->finish();  // the second film, when the first one led on to it
    h.step(2);
    h.tap({1.f, 1.f});
    h.step(2);
    engine::setLogSink(previous);
    EXPECT_TRUE(s->hasMovedOn()) << module;
    EXPECT_EQ(h.scene(), s) << module;
    EXPECT_EQ(g_made, 0) << module;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), line), 1) << module;
  }
}

TEST_F(StartFilms, FilmPaths) {
  coretest::PngFixture files(h.tempDir());
  ASSERT_TRUE(files.write("music/film.mp4", 1, 1));  // any file will do
  EXPECT_EQ(BSMScene::filmPath("music/film.mp4"), h.tempDir() + "/music/film.mp4");
  EXPECT_EQ(BSMScene::filmPath("music/nowhere.mp4"), "music/nowhere.mp4");
}

}  // namespace
