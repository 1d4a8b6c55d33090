// Writes the expression of one question from the map, the level and the question's place in the
// run (`createAquestByType`). Each map practises one operation category; the levels grow harder,
// some change form partway through a run and some open with warm-up questions of the level below.
// Every division comes out whole and no step goes below zero. Before each expression the shared
// random generator is reseeded from the process clock, so later draws of the run follow from it.
#pragma once

#include <string>
#include <string_view>

#include "zolvi/global/ZolviGlobal.h"

namespace zolvi {

struct CombConfig;

struct BuiltQuest {
  std::string queststr;
  std::string sign;
};

class QuestBuilder {
 public:
  // map 1..7, level 1..5, index = questions already placed in this run (from 0). The kind does not
  // change the form. Anything out of range is logged and gives empty texts.
  static BuiltQuest createAquestByType(int map, int level, QuestingType kind, int index);

  // The operation category of map 1..7 ("+", "-", "*", "/", "+-", "*/", "+-*/"); empty otherwise.
  static std::string_view signOf(int map);
  // The level whose form is used: the warm-up questions of maps 1 and 4 take the level below.
  static int effectiveLevel(int map, int level, int index);
  // Which alternative of the operand pattern row the index picks.
  static int alternativeFor(int map, int level, int index);

  // The seed drawn from a clock reading: the reading's decimal text (14 significant digits, no
  // exponent) reversed and cut to six characters, so the fastest-changing digits lead.
  static double seedFromMs(double ms);
  // Reseeds engine::random() from engine::clock().processMs().
  static void reseed();

  // Forgets the operand patterns; the next build loads them again (done when a run starts).
  static void dropOperandPatterns();

 private:
  static const CombConfig* patterns();
  static const CombConfig* patterns_;
};

inline BuiltQuest createAquestByType(int map, int level, QuestingType kind, int index) {
  return QuestBuilder::createAquestByType(map, level, kind, index);
}

}  // namespace zolvi
