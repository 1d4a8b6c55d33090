/*
 * Runs a real MixerAudio against SDL's dummy driver, then checks the silent fallback, the probe
 * for a sound output and the process-wide audio service. The fixture writes tone files into a
 * temporary directory and points the global path resolver at it, so bare names given to the mixer
 * are found there. Assertions compare the mixer's own answers with SDL_mixer's channel state. The
 * installed service and the resolver are shared by the whole process, so they are reset with
 * nullptr before their test ends.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/RecordingAudio.h"
#include "support/CapturedLog.h"
#include "support/TempDir.h"

namespace {

using testsupport::CapturedLog;
using testsupport::TempDir;

// A mono 16-bit PCM sine tone.
void writeWav(const std::string& path, double seconds, int rate = 22050) {
  // At the default rate, 0.5 s gives 11025 samples and 22050 data bytes, because each mono sample
  // takes two bytes. The RIFF size field then holds 36 + 22050 = 22086, the file length without
  // its first eight bytes.
  const auto samples = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (std::uint32_t i = 0; i < samples; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 2 * M_PI * 440.0 / rate))));
}

// The mixer on SDL's silent driver: the whole back end runs, nothing is heard.
class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already chosen in the environment; the dummy one is only
    // a default. It has to be set before a test constructs its mixer.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    writeWav(dir.file("tone.wav"), 0.5);
    writeWav(dir.file("long.wav"), 3.0);
    // The resolver holds this fixture's address in global state, so TearDown has to remove it
    // before dir is destroyed.
    engine::setAudioPathResolver([this](const std::string& name) { return dir.file(name); });
  }
  void TearDown() override { engine::setAudioPathResolver(nullptr); }
  TempDir dir;
};

TEST_F(Mixer, OpensOnTheSilentDriverAndPlaysMusicAndEffects) {
  engine::MixerAudio mixer;
  ASSERT_FALSE(mixer.silent());
  EXPECT_FALSE(mixer.isMusicPlaying());

  mixer.playMusic("long.wav", true);
  EXPECT_TRUE(mixer.isMusicPlaying());
  int a = mixer.playEffect("tone.wav", false);
  int b = mixer.playEffect("tone.wav", true);
  EXPECT_NE(a, engine::kNoEffect);
  EXPECT_NE(b, engine::kNoEffect);
  EXPECT_NE(a, b);
  // Mix_Playing(-1) counts busy effect channels only. Music runs outside them, so one one-shot and
  // one loop give 2 while long.wav plays as well.
  EXPECT_EQ(Mix_Playing(-1), 2);

  mixer.stopAllEffects();
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_TRUE(mixer.isMusicPlaying()) << "stopping the effects leaves the music";
  mixer.stopMusic();
  EXPECT_FALSE(mixer.isMusicPlaying());
}

// The game's sounds are MP3 files: a mixer built without an MP3 decoder would leave the game mute.
TEST_F(Mixer, HasAnMp3Decoder) {
  engine::MixerAudio mixer;
  ASSERT_FALSE(mixer.silent());
  std::set<std::string> music, chunk;
  for (int i = 0; i < Mix_GetNumMusicDecoders(); ++i) music.insert(Mix_GetMusicDecoder(i));
  for (int i = 0; i < Mix_GetNumChunkDecoders(); ++i) chunk.insert(Mix_GetChunkDecoder(i));
  EXPECT_TRUE(music.count("MP3")) << "music decoders lack MP3";
  EXPECT_TRUE(chunk.count("MP3")) << "effect decoders lack MP3";
}

TEST_F(Mixer, VolumesAreClampedAndKept) {
  engine::MixerAudio mixer;
  struct Case {
    float asked, kept;
  };
  // NaN compares false with both bounds, so ordinary clamping by comparison would let it through.
  // It must end as 0, just like a negative volume.
  for (Case c : {Case{0.5f, 0.5f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f},
                 Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
    mixer.setMusicVolume(c.asked);
    mixer.setEffectsVolume(c.asked);
    EXPECT_FLOAT_EQ(mixer.musicVolume(), c.kept) << c.asked;
    EXPECT_FLOAT_EQ(mixer.effectsVolume(), c.kept) << c.asked;
  }
  // Passing -1 to the SDL_mixer volume calls reads the level without changing it. MIX_MAX_VOLUME
  // is 128, so 0.5 must arrive as 64 for music and 0.25 as 32 on effect channel 0.
  mixer.setMusicVolume(0.5f);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  mixer.setEffectsVolume(0.25f);
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
}

TEST_F(Mixer, MissingFilePlaysNothingAndIsLoggedOnce) {
  engine::MixerAudio mixer;
  CapturedLog log;
  mixer.playMusic("long.wav", true);
  ASSERT_TRUE(mixer.isMusicPlaying());
  mixer.playMusic("music/none.mp3", true);
  EXPECT_FALSE(mixer.isMusicPlaying()) << "the old track gives way to the new one even when it is missing";
  mixer.playMusic("music/none.mp3", true);
  EXPECT_EQ(mixer.playEffect("music/none.mp3", false), engine::kNoEffect);
  EXPECT_EQ(mixer.playEffect("music/none.mp3", false), engine::kNoEffect);
  // Two music requests and two effect requests named the same missing path, yet one mention is
  // expected, so music and effects share the record of what has been reported.
  EXPECT_EQ(log.count("music/none.mp3"), 1) << log.all();

  // A file that is there but is no sound: also logged once, no crash.
  std::ofstream(dir.file("junk.mp3")) << "not a sound file at all";
  EXPECT_EQ(mixer.playEffect("junk.mp3", false), engine::kNoEffect);
  EXPECT_EQ(mixer.playEffect("junk.mp3", false), engine::kNoEffect);
  mixer.playMusic("junk.mp3", false);
  EXPECT_FALSE(mixer.isMusicPlaying());
  EXPECT_EQ(log.count("junk.mp3"), 1) << log.all();
}

// long.wav lasts 3 s, so the first voices are still busy when the four extra effects arrive and
// each of those must take over a running one-shot. The ids must all differ, which means an id
// cannot simply be the channel number: a reused channel would repeat it.
TEST_F(Mixer, NewEffectsTakeOverOldOneShotsButNeverLoops) {
  engine::MixerAudio mixer;
  std::set<int> ids;
  for (int i = 0; i < engine::MixerAudio::kVoices + 4; ++i) {
    int id = mixer.playEffect("long.wav", false);
    EXPECT_NE(id, engine::kNoEffect) << "effect " << i;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(engine::MixerAudio::kVoices + 4));
  mixer.stopAllEffects();

  // With a loop on each voice there is nothing that may be taken over. The extra one-shot is
  // refused with kNoEffect and the number of busy channels stays at kVoices.
  for (int i = 0; i < engine::MixerAudio::kVoices; ++i) mixer.playEffect("long.wav", true);
  EXPECT_EQ(mixer.playEffect("tone.wav", false), engine::kNoEffect);
  EXPECT_EQ(Mix_Playing(-1), engine::MixerAudio::kVoices);
}

TEST(Audio, NoDeviceMeansSilentNotACrash) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied at once, because the setenv below may invalidate the pointer that getenv returned. The
  // pointer is later tested only for null, to tell an unset variable from one that was set.
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    CapturedLog log;
    engine::MixerAudio mixer;
    EXPECT_TRUE(mixer.silent());
    EXPECT_TRUE(log.has("playing silently")) << log.all();
    mixer.playMusic("music/a.mp3", true);
    EXPECT_FALSE(mixer.isMusicPlaying());
    EXPECT_EQ(mixer.playEffect("music/b.mp3", false), engine::kNoEffect);
    // Volumes are still stored without a device, so a settings screen would read back what it
    // wrote.
    mixer.setMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(mixer.musicVolume(), 0.25f);
    mixer.stopAllEffects();
    mixer.stopMusic();
  }
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

TEST(Audio, SoundHasSomewhereToGoOnlyWithACardOrAServer) {
  struct Case {
    const char* machine;
    // The control and timer nodes alone do not count as an output; it takes a PCM node such as
    // pcmC0D0p.
    std::vector<std::string> files;  // under a fake root: run/user (the user's), run, dev
    bool present;
  };
  const Case cases[] = {
      {"nothing at all", {}, false},
      {"a card's control but no sound device", {"dev/snd/controlC0", "dev/snd/timer"}, false},
      {"a socket of some other service", {"run/user/bus", "run/dbus/system_bus_socket"}, false},
      {"an ALSA card", {"dev/snd/controlC0", "dev/snd/pcmC0D0p"}, true},
      {"an OSS device", {"dev/dsp"}, true},
      {"the user's PulseAudio", {"run/user/pulse/native"}, true},
      {"the user's PipeWire", {"run/user/pipewire-0"}, true},
      {"a system-wide PulseAudio", {"run/pulse/native"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    TempDir root;
    for (const std::string& f : c.files) {
      std::filesystem::create_directories(std::filesystem::path(root.file(f)).parent_path());
      // The entries are ordinary files holding one newline, so the probe has to go by paths and
      // must not insist on a real socket or device node.
      std::ofstream(root.file(f)).put('\n');
    }
    EXPECT_EQ(engine::MixerAudio::soundOutputPresent(root.file("run/user"), root.file("dev"), root.file("run")),
              c.present);
  }
  EXPECT_FALSE(engine::MixerAudio::soundOutputPresent("", "/nonexistent", "/nonexistent")) << "no runtime folder";
}

TEST(Audio, ServiceIsSilentUntilOneIsInstalled) {
  // Installing nullptr selects a silent service rather than leaving none, so audio() can be called
  // at any time, including before start-up has installed a back end.
  engine::setAudio(nullptr);
  engine::audio().playMusic("music/a.mp3", true);
  EXPECT_FALSE(engine::audio().isMusicPlaying());
  EXPECT_EQ(engine::audio().playEffect("music/b.mp3", false), engine::kNoEffect);

  auto fake = std::make_shared<engine::RecordingAudio>();
  engine::setAudio(fake);
  engine::audio().playMusic("music/a.mp3", true);
  EXPECT_TRUE(engine::audio().isMusicPlaying());
  ASSERT_EQ(fake->calls().size(), 1u);
  EXPECT_EQ(fake->calls()[0].path, "music/a.mp3");
  engine::setAudio(nullptr);
  EXPECT_FALSE(engine::audio().isMusicPlaying());

  // Without a resolver the name comes back unchanged; the same must hold again once the resolver
  // has been removed.
  EXPECT_EQ(engine::resolveAudioPath("music/a.mp3"), "music/a.mp3");
  engine::setAudioPathResolver([](const std::string& n) { return "/res/" + n; });
  EXPECT_EQ(engine::resolveAudioPath("music/a.mp3"), "/res/music/a.mp3");
  engine::setAudioPathResolver(nullptr);
  EXPECT_EQ(engine::resolveAudioPath("music/a.mp3"), "music/a.mp3");
}

}  // namespace
