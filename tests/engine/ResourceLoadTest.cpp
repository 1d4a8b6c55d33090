// Every generated resource opens through the platform layer the way the game opens it: images
// through the texture cache, armatures through the data manager with every movement the game plays,
// sounds through the mixer, films through the film player to their end.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Manifest.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudio.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/video/FilmPlayer.h"
#include "support/Harness.h"

namespace {

std::vector<const resgen::Entry*> entriesOf(resgen::Kind kind) {
  std::vector<const resgen::Entry*> out;
  for (const auto& e : resgen::manifest())
    if (e.kind == kind) out.push_back(&e);
  return out;
}

TEST(ResourceLoad, EveryImageDecodesIntoATexture) {
  support::Harness h;
  for (const auto* e : entriesOf(resgen::Kind::Image)) {
    auto t = engine::textureCache().addImage(e->path);
    EXPECT_NE(t, nullptr) << e->path;
    engine::textureCache().removeUnusedTextures();
  }
}

TEST(ResourceLoad, EveryArmatureIsMadeByNameWithItsMovements) {
  support::Harness h;
  // The waiting overlay's armature lives in the core's own folder, whose parts resolve there.
  engine::addSearchPath("res/coreres/");
  for (const auto& a : resgen::armatures()) {
    SCOPED_TRACE(a.name);
    const std::string path = a.folder + engine::ArmatureDataManager::pathForName(a.name);
    ASSERT_TRUE(engine::armatureDataManager().load(path));
    auto armature = engine::Armature::create(a.name);
    ASSERT_NE(armature, nullptr);
    EXPECT_GT(armature->getContentSize().width, 0.f);
    EXPECT_GT(armature->getContentSize().height, 0.f);
    for (const auto& m : a.movements) EXPECT_TRUE(armature->getAnimation()->hasMovement(m)) << m;
    engine::armatureDataManager().unload(path);
  }
}

TEST(ResourceLoad, EverySoundPlaysThroughTheMixer) {
  support::Harness h;
  auto mixer = std::make_shared<engine::MixerAudio>();
  engine::setAudio(mixer);
  engine::setAudioPathResolver(engine::resolveResource);
  for (const auto* e : entriesOf(resgen::Kind::Music)) {
    mixer->playMusic(e->path, false);
    EXPECT_TRUE(mixer->isMusicPlaying()) << e->path;
    mixer->stopMusic();
  }
  for (const auto* e : entriesOf(resgen::Kind::Sound)) {
    EXPECT_NE(mixer->playEffect(e->path, false), engine::kNoEffect) << e->path;
    mixer->stopAllEffects();
  }
  engine::setAudio(nullptr);
  engine::setAudioPathResolver(nullptr);
}

TEST(ResourceLoad, EveryFilmPlaysToItsEnd) {
  for (const auto* e : entriesOf(resgen::Kind::Film)) {
    SCOPED_TRACE(e->path);
    support::Harness h;
    auto scene = h.run();
    auto player = engine::FilmPlayer::create();
    std::vector<engine::FilmPlayer::Event> events;
    player->setEventCallback([&](engine::FilmPlayer*, engine::FilmPlayer::Event ev) { events.push_back(ev); });
    scene->addChild(player);
    player->play(engine::resolveResource(e->path));
    int frames = 0;
    for (; frames < 60 * 10 && (events.empty() || events.back() != engine::FilmPlayer::Event::Completed); ++frames)
      h.step();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events.front(), engine::FilmPlayer::Event::Playing);
    EXPECT_EQ(events.back(), engine::FilmPlayer::Event::Completed);
    // A film of a few seconds: it neither ends at once nor overruns.
    EXPECT_GT(frames, 60);
    EXPECT_LT(frames, 60 * 10);
  }
}

}  // namespace
