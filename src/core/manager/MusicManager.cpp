/*
 * Applies the player's sound settings at the moment a sound starts, reading them from the save
 * tree and passing the volume to the audio engine before the play call. pmusic remembers the
 * current track, which lets playMusic ignore a repeated request; the paths that stop or override
 * the music clear it.
 */
#include "core/manager/MusicManager.h"

#include "core/global/UserData.h"
#include "engine/audio/AudioEngine.h"

namespace core {
namespace {

// A setting of userData["sysData"]; a missing key or one of another type reads as its default, and
// the tree is never changed by reading it.
const nlohmann::json* sysValue(const char* key) {
  // Each level is checked before it is entered, so this works before the settings are filled. The
  // pointer leads into the live tree and is meant for immediate use.
  if (!userData.is_object()) return nullptr;
  auto sys = userData.find("sysData");
  if (sys == userData.end() || !sys->is_object()) return nullptr;
  auto it = sys->find(key);
  return it == sys->end() ? nullptr : &*it;
}

bool sysSwitch(const char* key, bool fallback) {
  const nlohmann::json* v = sysValue(key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

// A percentage, 0 to 100, as a volume 0 to 1.
float sysVolume(const char* key, double fallbackPercent) {
  const nlohmann::json* v = sysValue(key);
  double percent = v && v->is_number() ? v->get<double>() : fallbackPercent;
  // A stored 50 becomes 0.5.
  return engine::clampVolume(static_cast<float>(percent * 0.01));
}

bool musicOn() { return sysSwitch("yinyue", true); }
bool effectsOn() { return sysSwitch("yinxiao", true); }

}  // namespace

MusicManager musicManager;

void resetMusicManager() { musicManager = MusicManager{}; }

void MusicManager::playMusic(const std::string& name, bool isloop) {
  if (!musicOn()) {
    // Forgetting the track lets the same name start again once music is switched back on.
    pmusic.reset();
    return;
  }
  // A repeated request ends here, so a changed volume or loop flag is not applied to the track
  // already playing.
  if (pmusic == name) return;
  pmusic = name;
  auto& audio = engine::audio();
  audio.setMusicVolume(sysVolume("yinyueNum", 50));
  audio.playMusic(name, isloop);
}

void MusicManager::playEffect(const std::string& name, bool isloop) {
  if (!effectsOn()) return;
  auto& audio = engine::audio();
  audio.setEffectsVolume(sysVolume("yinxiaoNum", 100));
  audio.playEffect(name, isloop);
}

void MusicManager::stopAndPlayEffect(const std::string& name, bool isloop) {
  stopEffects();
  playEffect(name, isloop);
}

void MusicManager::stopMusic() {
  // If the name were kept, asking for the same track after a stop would be taken for a repeat and
  // stay silent.
  pmusic.reset();
  engine::audio().stopMusic();
}

void MusicManager::stopEffects() { engine::audio().stopAllEffects(); }

void MusicManager::playFMAudio(const std::string& name, bool isloop) {
  // Clearing the name makes the next playMusic start its track even if it was the one before, and
  // that call also puts the saved volume back in place of 0.8.
  pmusic.reset();
  auto& audio = engine::audio();
  audio.setMusicVolume(0.8f);
  audio.playMusic(name, isloop);
}

}  // namespace core
