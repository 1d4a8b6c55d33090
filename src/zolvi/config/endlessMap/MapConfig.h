// The tuning of one run map: question spacing, where the ground lies, answer times and, for each
// of the five levels, how often each kind of question comes, how gaps are passed and where the
// ladder section begins. Seven constant tables, one per map, each registered under its module name.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace zolvi {

struct Wei {
  int wei = 0;
};

// Relative weights of the ground-row kinds.
struct QWei {
  Wei gaps, monster, normal, brick, gift, diamond, boss;
};

// Relative weights of the ways a ground-row gap is passed.
struct GapsC {
  Wei gapnojump, onejump, twojump;
};

// Weights of the ladder-row kinds.
struct LadderTop {
  Wei normal, gaps, gift;
};

struct LadderConfig {
  int start = 0;  // ground-row question number at which the section (and its ladder question) begins
  int len = 0;    // ground-row questions in the section, the ladder question included
  LadderTop laddertop;
};

struct PartConfig {
  int max = 20;
  QWei qwei;
  GapsC gapsc;
  LadderConfig ladder;
};

struct TimeRow {
  int max = 0;  // -1 closes the list and is never matched
  double time = 0;
};

struct MapConfig {
  int qtDismin = 500;
  int qtDismax = 1000;
  int cfirst = 500;
  int groundY = 100;
  int depth = 0;
  std::vector<TimeRow> timeConfig;
  std::array<PartConfig, 5> parts;

  // Level 1 to 5; nullptr otherwise.
  const PartConfig* part(int level) const;
};

const MapConfig& Map1Config();
const MapConfig& Map2Config();
const MapConfig& Map3Config();
const MapConfig& Map4Config();
const MapConfig& Map5Config();
const MapConfig& Map6Config();
const MapConfig& Map7Config();

// The tuning of map 1 to 7, found through MapLevelConfig and the module loader as every reader
// finds it; nullptr (and a log line) for any other map.
const MapConfig* loadMapConfig(int mapN);

namespace mapconfig_detail {
// One level's row of the tuning sheet.
struct LevelRow {
  int gaps, monster, normal, brick, gift;
  int gapnojump, onejump, twojump;
  int start;
  int topGift;
};
MapConfig build(int groundY, int depth, const std::array<LevelRow, 5>& levels);
}  // namespace mapconfig_detail

}  // namespace zolvi
