// The one way the game makes sound, `musicManager`: background music (one track, not restarted when
// asked for again), overlapping effects, and the player's sound settings from the save tree applied
// each time a track or an effect starts. Turning a switch off stops nothing by itself; the settings
// screen stops what is playing.
#pragma once

#include <optional>
#include <string>

namespace core {

class MusicManager {
 public:
  // The background track asked for last and not stopped since, or nothing.
  std::optional<std::string> pmusic;

  // With music on: starts `name` at the saved music volume unless it is already the track.
  // With music off: forgets the track and plays nothing.
  void playMusic(const std::string& name, bool isloop);
  // With effects on: plays `name` at the saved effects volume beside what already sounds.
  void playEffect(const std::string& name, bool isloop);
  // Stops every effect, then playEffect.
  void stopAndPlayEffect(const std::string& name, bool isloop);
  void stopMusic();
  // Stops every effect; the music goes on.
  void stopEffects();
  // A track at volume 0.8 whatever the switches say.
  void playFMAudio(const std::string& name, bool isloop);
};

// The process-wide audio service.
extern MusicManager musicManager;
// Back to the start-up state (no track remembered), for tests.
void resetMusicManager();

}  // namespace core
