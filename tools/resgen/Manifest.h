#pragma once
// The list of every file the resource generator writes under the build's res/ folder, kept in code
// so that the generator, the game's tests and the contact sheet all agree on one set of names.
// Name tables that both the generator and the list need (glyph names, armature bones, map parts)
// live here too, so a name is spelled once.

#include <string>
#include <vector>

namespace resgen {

enum class Kind { Image, Armature, Sound, Music, Film, Font };

struct Entry {
  std::string path;  // relative to res/, e.g. "img/logo.png" or "coreres/ui00_all_bg1.png"
  Kind kind;
};

// One bone of an armature as the generator draws it: its part image is
// "ani/parts/<armature>_<part>.png"; an empty part makes a bone that only carries children.
// Several bones may share one part image (the flakes of a snow effect).
struct BoneName {
  std::string bone;
  std::string part;
};

struct ArmatureName {
  std::string name;                    // armature and data file name ("ani/<name>.json")
  std::string folder;                  // "" for res/, "coreres/" for the core popups' own folder
  std::vector<BoneName> bones;         // in the generator's drawing order
  std::vector<std::string> movements;  // every movement the game may play on it
};

// Character names of the handwritten glyph sets: digits, then the operator and sign glyphs.
const std::vector<std::string>& glyphSymbols();    // "0".."9", "_add", ..., "_rightkuohao"
const std::vector<std::string>& operatorGlyphs();  // "_add", "_jian", "_cheng", "_chu", "_leftkuohao", "_rightkuohao"
// The ground piece kinds, "start", "middle1".."middle4", "end".
const std::vector<std::string>& groundKinds();
// Endings of the level-select scenery armatures "vuskglenmor_bigmap_<ending>".
const std::vector<std::string>& bigmapEndings();
// Number of level-select map strips "img/vuskglenmor_bigmap_ditu<k>.jpg", k = 0 .. count-1.
int bigmapStripCount();

const std::vector<ArmatureName>& armatures();
const std::vector<Entry>& manifest();

// Part image path of one bone, relative to res/.
std::string partPath(const ArmatureName& a, const std::string& part);

}  // namespace resgen
