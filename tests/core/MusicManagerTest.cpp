/*
 * Checks how musicManager turns requests for music and effects into calls on the audio back end.
 * Each test edits the settings in core::userData, calls the manager, and then reads the recorder's
 * call list, volumes and counts. The settings tree, the installed back end and the manager's
 * remembered track are shared globals, so the fixture replaces them before a test and puts the
 * tree back afterwards. The last test swaps the recorder for the real mixer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/global/UserData.h"
#include "core/manager/MusicManager.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/RecordingAudio.h"
#include "support/CapturedLog.h"

namespace {

using core::musicManager;
using Op = engine::AudioCall::Op;
using nlohmann::json;

class Music : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = core::userData;
    core::userData = json::object();
    core::userData["sysData"] = {{"yinxiao", true}, {"yinyue", true}, {"xiaoxi", true},
                                 {"tixinIndex", 1}, {"yinxiaoNum", 100}, {"yinyueNum", 50}};
    fake = std::make_shared<engine::RecordingAudio>();
    engine::setAudio(fake);
    // A remembered track would make the next request for the same name do nothing, so the manager
    // must start without one.
    core::resetMusicManager();
  }
  void TearDown() override {
    engine::setAudio(nullptr);
    core::resetMusicManager();
    core::userData = saved;
  }
  // A reference into the live tree, so an assignment through it is what the manager reads next.
  // Fetch it again after replacing userData, which destroys the old tree.
  json& sys() { return core::userData["sysData"]; }
  std::vector<Op> ops() const {
    std::vector<Op> out;
    for (const auto& c : fake->calls()) out.push_back(c.op);
    return out;
  }

  json saved;
  std::shared_ptr<engine::RecordingAudio> fake;
};

TEST_F(Music, SameTrackTwicePlaysOnceUntilStopped) {
  musicManager.playMusic("music/scenestart.mp3", true);
  musicManager.playMusic("music/scenestart.mp3", true);
  ASSERT_EQ(fake->callsOf(Op::PlayMusic).size(), 1u);
  EXPECT_EQ(fake->callsOf(Op::PlayMusic)[0].path, "music/scenestart.mp3");
  EXPECT_TRUE(fake->callsOf(Op::PlayMusic)[0].loop);
  EXPECT_EQ(musicManager.pmusic, "music/scenestart.mp3");

  musicManager.playMusic("music/music_background.mp3", true);
  EXPECT_EQ(fake->currentMusic(), "music/music_background.mp3");

  // Stopping clears pmusic, which is why the same background track is played again: scenestart,
  // background, background makes three calls.
  musicManager.stopMusic();
  EXPECT_FALSE(musicManager.pmusic);
  EXPECT_FALSE(fake->isMusicPlaying());
  musicManager.playMusic("music/music_background.mp3", true);
  EXPECT_EQ(fake->callsOf(Op::PlayMusic).size(), 3u);
  EXPECT_TRUE(fake->isMusicPlaying());
}

TEST_F(Music, VolumeIsSetJustBeforeEachNewTrack) {
  sys()["yinyueNum"] = 80;
  musicManager.playMusic("music/map1_background.mp3", true);
  // The volume goes first, so the track does not begin at the previous level.
  EXPECT_EQ(ops(), (std::vector<Op>{Op::SetMusicVolume, Op::PlayMusic}));
  EXPECT_FLOAT_EQ(fake->musicVolume(), 0.8f);

  // A later change acts on the next track only, not on the one that goes on.
  sys()["yinyueNum"] = 20;
  musicManager.playMusic("music/map1_background.mp3", true);
  EXPECT_FLOAT_EQ(fake->musicVolume(), 0.8f);
  musicManager.playMusic("music/map2_background.mp3", true);
  EXPECT_FLOAT_EQ(fake->musicVolume(), 0.2f);
}

TEST_F(Music, MusicSwitchActsWhenATrackStarts) {
  musicManager.playMusic("music/scenestart.mp3", true);
  sys()["yinyue"] = false;
  EXPECT_TRUE(fake->isMusicPlaying()) << "turning music off stops nothing by itself";

  fake->clearCalls();
  musicManager.playMusic("music/music_background.mp3", true);
  EXPECT_TRUE(fake->calls().empty());
  EXPECT_FALSE(musicManager.pmusic) << "music off forgets the track";

  // Forgotten, so the very track that was playing starts again once music is back on.
  sys()["yinyue"] = true;
  musicManager.playMusic("music/scenestart.mp3", true);
  EXPECT_EQ(fake->callsOf(Op::PlayMusic).size(), 1u);
}

TEST_F(Music, EffectsHonourTheirSwitchAndVolumeEveryTime) {
  musicManager.playEffect("music/music_button.mp3", false);
  EXPECT_EQ(ops(), (std::vector<Op>{Op::SetEffectsVolume, Op::PlayEffect}));
  EXPECT_FLOAT_EQ(fake->effectsVolume(), 1.0f);

  sys()["yinxiaoNum"] = 30;
  musicManager.playEffect("music/music_button.mp3", true);
  EXPECT_FLOAT_EQ(fake->effectsVolume(), 0.3f);
  EXPECT_TRUE(fake->callsOf(Op::PlayEffect).back().loop);
  EXPECT_EQ(fake->effectsSounding(), 2) << "effects overlap";

  sys()["yinxiao"] = false;
  // Clearing empties the call list but not the count of sounding effects, which stays at 2 below.
  fake->clearCalls();
  musicManager.playEffect("music/music_button.mp3", false);
  EXPECT_TRUE(fake->calls().empty());
  EXPECT_EQ(fake->effectsSounding(), 2) << "turning effects off stops nothing by itself";
}

TEST_F(Music, StopAndPlayEffectStopsTheOthersFirst) {
  musicManager.playMusic("music/scenestart.mp3", true);
  musicManager.playEffect("music/baby1.mp3", false);
  fake->clearCalls();
  musicManager.stopAndPlayEffect("music/baby2.mp3", false);
  // Stopping must come first; after PlayEffect it would silence the new effect as well.
  EXPECT_EQ(ops(), (std::vector<Op>{Op::StopAllEffects, Op::SetEffectsVolume, Op::PlayEffect}));
  EXPECT_EQ(fake->effectsSounding(), 1);
  EXPECT_TRUE(fake->isMusicPlaying());

  // With effects off the others still stop; nothing new starts.
  sys()["yinxiao"] = false;
  fake->clearCalls();
  musicManager.stopAndPlayEffect("music/baby3.mp3", false);
  EXPECT_EQ(ops(), (std::vector<Op>{Op::StopAllEffects}));
  musicManager.stopEffects();
  EXPECT_TRUE(fake->isMusicPlaying()) << "stopping effects leaves the music";
}

// Settings from an old or damaged save: a key that is missing or of another type reads as its
// default, and reading never writes into the save tree.
TEST_F(Music, MissingOrMistypedSettingsReadAsDefaults) {
  struct Case {
    const char* what;
    json sysData;  // null: no sysData at all
    bool musicPlays;
    // Volumes are compared only when the matching sound plays, so the zeros in the row with both
    // switches off are filler.
    float musicVolume;
    bool effectPlays;
    float effectVolume;
  };
  // The switch 0 is a number and not a boolean, so it falls back to on. Percentages are limited to
  // 0 to 100 and become fractions: 250 gives 1.0, -5 gives 0.0 and 12.5 gives 0.125. An effect at
  // volume 0 is still started.
  const std::vector<Case> cases = {
      {"no sysData", nullptr, true, 0.5f, true, 1.0f},
      {"empty sysData", json::object(), true, 0.5f, true, 1.0f},
      {"sysData not a table", json::array({1, 2}), true, 0.5f, true, 1.0f},
      {"switches stored as text", {{"yinyue", "false"}, {"yinxiao", 0}}, true, 0.5f, true, 1.0f},
      {"volumes stored as text", {{"yinyueNum", "80"}, {"yinxiaoNum", nullptr}}, true, 0.5f, true, 1.0f},
      {"stored false stays false", {{"yinyue", false}, {"yinxiao", false}}, false, 0.0f, false, 0.0f},
      {"fractional percentages", {{"yinyueNum", 12.5}, {"yinxiaoNum", 99.5}}, true, 0.125f, true, 0.995f},
      {"out of range percentages", {{"yinyueNum", 250}, {"yinxiaoNum", -5}}, true, 1.0f, true, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    core::userData = json::object();
    if (!c.sysData.is_null()) core::userData["sysData"] = c.sysData;
    // A copy to compare with at the end: the non-const operator[] of nlohmann::json inserts a
    // missing key, so a careless read would show up as a changed tree.
    const json before = core::userData;
    fake = std::make_shared<engine::RecordingAudio>();
    engine::setAudio(fake);
    // All rows play the same path, so a track remembered from the row before would suppress this
    // one.
    core::resetMusicManager();

    musicManager.playMusic("music/scenestart.mp3", true);
    musicManager.playEffect("music/music_button.mp3", false);
    EXPECT_EQ(fake->isMusicPlaying(), c.musicPlays);
    EXPECT_EQ(fake->effectsSounding(), c.effectPlays ? 1 : 0);
    if (c.musicPlays) {
      EXPECT_FLOAT_EQ(fake->musicVolume(), c.musicVolume);
    }
    if (c.effectPlays) {
      EXPECT_FLOAT_EQ(fake->effectsVolume(), c.effectVolume);
    }
    EXPECT_EQ(core::userData, before);
  }
}

// Here the root itself is null. It must still be null afterwards, since indexing it by key through
// a non-const reference would turn it into an object.
TEST_F(Music, SaveTreeNotYetLoaded) {
  core::userData = nullptr;
  musicManager.playMusic("music/scenestart.mp3", true);
  musicManager.playEffect("music/music_button.mp3", false);
  EXPECT_TRUE(fake->isMusicPlaying());
  EXPECT_EQ(fake->effectsSounding(), 1);
  EXPECT_TRUE(core::userData.is_null());
}

// The manager records the name that was asked for, not whether it sounded, so a scene that repeats
// its request does not retry the missing file each time.
TEST_F(Music, MissingTrackIsStillRememberedUntilStopped) {
  fake->markMissing("music/map9_background.mp3");
  musicManager.playMusic("music/map9_background.mp3", true);
  EXPECT_FALSE(fake->isMusicPlaying());
  EXPECT_EQ(musicManager.pmusic, "music/map9_background.mp3");
  musicManager.playMusic("music/map9_background.mp3", true);
  EXPECT_EQ(fake->callsOf(Op::PlayMusic).size(), 1u) << "the same name does nothing until stopMusic";
  musicManager.stopMusic();
  musicManager.playMusic("music/map9_background.mp3", true);
  EXPECT_EQ(fake->callsOf(Op::PlayMusic).size(), 2u);
}

TEST_F(Music, FixedVolumeTrackIgnoresTheSwitchesAndIsNotRemembered) {
  sys()["yinyue"] = false;
  sys()["yinyueNum"] = 10;
  // The level is 0.8 whatever yinyueNum holds, here 10, and the track starts although yinyue is
  // false.
  musicManager.playFMAudio("music/fm.mp3", false);
  EXPECT_EQ(ops(), (std::vector<Op>{Op::SetMusicVolume, Op::PlayMusic}));
  EXPECT_FLOAT_EQ(fake->musicVolume(), 0.8f);
  EXPECT_FALSE(fake->callsOf(Op::PlayMusic)[0].loop);
  EXPECT_FALSE(musicManager.pmusic);

  // Not remembered: a later playMusic of a remembered track starts afresh after it.
  sys()["yinyue"] = true;
  musicManager.playMusic("music/scenestart.mp3", true);
  // This clears the remembered scenestart; otherwise the next request would be skipped and the
  // fixed-volume track would go on. The restart uses the setting again: 10 becomes 0.1.
  musicManager.playFMAudio("music/fm.mp3", true);
  musicManager.playMusic("music/scenestart.mp3", true);
  EXPECT_EQ(fake->currentMusic(), "music/scenestart.mp3");
  EXPECT_FLOAT_EQ(fake->musicVolume(), 0.1f);
}

// The whole path on the real back end (SDL's silent driver): a scene asks for a track that is not
// among the resources, and the game goes on without it.
TEST_F(Music, MissingTrackOnTheRealMixer) {
  // Must run before the mixer is created, because SDL reads the variable when it opens audio. The
  // last argument 0 keeps a driver that the environment already names.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testsupport::CapturedLog log;
  auto mixer = std::make_shared<engine::MixerAudio>();
  ASSERT_FALSE(mixer->silent());
  engine::setAudio(mixer);
  for (int i = 0; i < 3; ++i) {
    musicManager.playMusic("music/map8_background.mp3", true);
    musicManager.playEffect("music/none.mp3", false);
  }
  EXPECT_FALSE(mixer->isMusicPlaying());
  EXPECT_EQ(musicManager.pmusic, "music/map8_background.mp3");
  EXPECT_FLOAT_EQ(mixer->musicVolume(), 0.5f);
  // Music is requested once, since rounds two and three match pmusic. Effects are not remembered,
  // so three requests reach the mixer, yet the missing file must be logged just once.
  EXPECT_EQ(log.count("music/map8_background.mp3"), 1) << log.all();
  EXPECT_EQ(log.count("music/none.mp3"), 1) << log.all();
  engine::setAudio(nullptr);
}

}  // namespace
