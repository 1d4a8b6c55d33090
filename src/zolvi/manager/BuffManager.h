// The effects of the props used in the current run, the buffs: which are active, how long each
// lasts counted in answered questions, and what they do every frame to the runner (the shoes' flight
// and speed bonus, the brake potion's marker) and to the current question (the slow potion's marker
// over a monster). One per run, made by the run scene and kept in `ZolviGlobal.buffManager`.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zolvi {

class Actor;
class Question;

// The buff keys and their values.
struct BuffKeys {
  std::string_view InShoes = "inshoes";
  std::string_view BrakeDrug = "brakedrug";
  std::string_view SlowDrug = "slowdrug";
  std::string_view RePlant = "replant";
};
// How many answered questions each buff lasts.
struct BuffCounts {
  int InShoes = 5;
  int BrakeDrug = 1;
  int SlowDrug = 1;
  int RePlant = 1;
};

class BuffManager {
 public:
  // The buff keys and their values, and how many answered questions each lasts.
  static constexpr BuffKeys buffs{};
  static constexpr BuffCounts counts{};

  // A new manager for a run: no buff active, nothing counted, no speed bonus (`curDiff` 0).
  static std::shared_ptr<BuffManager> create();
  BuffManager();

  bool hasBuff(std::string_view key) const;
  std::optional<std::string> getBuff(std::string_view key) const;
  // Activates the buff (again: its duration starts anew) and applies it at once.
  void addBuff(std::string_view key);
  // One more answered question, right or wrong.
  void addCount();
  // Ends the buffs whose duration has passed.
  void checkBuff();
  // Ends expired buffs, then applies the active ones to the run's runner and current question.
  void refreshBuff();
  // The same on a given runner and question (either may be absent).
  void refreshBuff(Actor* actor, const std::shared_ptr<Question>& cq);
  void removeBuff(std::string_view key);

  int totalCount = 0;
  std::map<std::string, std::string, std::less<>> _bufft;
  int shoesq = 0;
  int brakeq = 0;
  int slowdq = 0;
};

}  // namespace zolvi
