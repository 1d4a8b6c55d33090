/*
 * Turns a map, a level and a question index into expression text by drawing operands from ranges
 * that keep the result valid. createAquestByType settles the effective level first, then the
 * alternative for that level and index, checks both against the operand pattern table and calls
 * the helper of the map. Where one operand limits another, the limiting one is drawn first, and a
 * dividend is multiplied up from its divisor and quotient. The calls share the engine's random
 * generator and the cached patterns_ pointer.
 */
#include "zolvi/model/QuestBuilder.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/module/ModuleLoader.h"
#include "zolvi/config/endlessMap/combconfig.h"

namespace zolvi {

const CombConfig* QuestBuilder::patterns_ = nullptr;

namespace {

using Pattern = CombConfig::Pattern;

// Both ends can come up, as map1 relies on when it draws 1 to size and takes one off for an index.
// Callers must keep lo at or below hi.
long long U(long long lo, long long hi) { return engine::random().range(lo, hi); }

// Positive operands only.
long long ceilDiv(long long a, long long b) { return (a + b - 1) / b; }

// Joins operands with the operators between them: ops.size() == nums.size() - 1.
std::string join(std::initializer_list<long long> nums, std::string_view ops) {
  std::string out;
  std::size_t i = 0;
  for (long long n : nums) {
    // An operator goes in front of each operand but the first, so 7, 3, 2 with "--" gives "7-3-2".
    if (i > 0) out += ops[i - 1];
    out += std::to_string(n);
    ++i;
  }
  return out;
}

std::string joinAll(const std::vector<long long>& nums, char op) {
  std::string out;
  for (std::size_t i = 0; i < nums.size(); ++i) {
    if (i > 0) out += op;
    out += std::to_string(nums[i]);
  }
  return out;
}

// Addition: the pattern's operands in random order; two-digit operands are capped per level.
std::string map1(const CombConfig& c, Pattern p, int level) {
  // The level here is the effective one, so a warm-up question of level 3 also gets the cap of 30.
  const long long twoMax = level == 2 ? 30 : 50;
  std::vector<long long> nums;
  while (!p.empty()) {
    const auto pick = static_cast<std::size_t>(U(1, static_cast<long long>(p.size())) - 1);
    const int digits = p[pick];
    // Erasing the picked entry uses each digit count exactly once; p is this function's own copy,
    // so emptying it harms nothing.
    p.erase(p.begin() + static_cast<std::ptrdiff_t>(pick));
    nums.push_back(digits >= 2 ? U(c.mins[1], twoMax) : U(c.mins[0], c.maxs[0]));
  }
  return joinAll(nums, '+');
}

// The first operand is drawn before the second, which never exceeds it, so the difference cannot
// fall below zero.
std::string map2(int level) {
  switch (level) {
    case 1: {
      const long long a = U(4, 9), b = U(0, a);
      return join({a, b}, "-");
    }
    case 2: {
      const long long a = U(10, 50), b = U(0, 9);
      return join({a, b}, "-");
    }
    case 3: {
      const long long a = U(10, 99), b = U(0, 9);
      return join({a, b}, "-");
    }
    case 4: {
      const long long a = U(10, 99), b = U(10, a);
      return join({a, b}, "-");
    }
    default: {
      const long long a = U(10, 99), b = U(0, 9);
      // The third operand is held to what is left after the first subtraction: 12-7 leaves 5, so c
      // comes from 0 to 5. From 10 upwards any single digit fits.
      const long long c = a - b >= 10 ? U(0, 9) : U(0, a - b);
      return join({a, b, c}, "--");
    }
  }
}

// No operand depends on another here, as products need no guard. The largest are 20*6 = 120 at
// level 4 and 5*5*5 = 125 at level 5, within the four digits an entry may have.
std::string map3(int level) {
  switch (level) {
    case 1: {
      const long long a = U(1, 4), b = U(5, 9);
      return join({a, b}, "*");
    }
    case 2: {
      const long long a = U(5, 9), b = U(1, 4);
      return join({a, b}, "*");
    }
    case 3: {
      const long long a = U(10, 20), b = U(1, 4);
      return join({a, b}, "*");
    }
    case 4: {
      const long long a = U(10, 20), b = U(1, 6);
      return join({a, b}, "*");
    }
    default: {
      const long long a = U(1, 5), b = U(1, 5), c = U(1, 5);
      return join({a, b, c}, "**");
    }
  }
}

// Division is built from the right so that every quotient is whole.
std::string map4(int level) {
  switch (level) {
    case 1:
    case 2: {
      // The bounds on k keep the dividend at two digits: for b = 7, k runs from 2 to 14 and the
      // dividend from 14 to 98.
      const long long b = U(1, 9), k = U(ceilDiv(10, b), 99 / b);
      return join({b * k, b}, "/");
    }
    case 3: {
      const long long b = U(10, 30), k = U(1, 99 / b);
      return join({b * k, b}, "/");
    }
    case 4: {
      // The divisors are multiplied first, so dividing by b leaves c*k and dividing by c leaves k.
      // Even at 9 and 9 the range holds one value, k = 1, giving 81/9/9.
      const long long c = U(1, 9), b = U(1, 9), k = U(ceilDiv(10, b * c), 99 / (b * c));
      return join({b * c * k, b, c}, "//");
    }
    default: {
      // b is a multiple of c between 10 and 33, so b*c is at most 99 and k2 has at least the value
      // 1 to draw. With c = 3 and b = 33 the only result is 99/33/3.
      const long long c = U(1, 3), k1 = U(ceilDiv(10, c), 33 / c), b = c * k1;
      const long long k2 = U(1, 99 / (b * c));
      return join({b * c * k2, b, c}, "//");
    }
  }
}

std::string map5(int level, int alt) {
  if (level == 1) {
    // Capping c at a+b keeps the result from going negative: 3+2 allows c up to 5.
    const long long a = U(3, 9), b = U(2, a - 1), c = U(1, std::min(a + b, 9LL));
    return join({a, b, c}, "+-");
  }
  if (alt == 0) {
    // The operands fall strictly, a > b > c, so either order of plus and minus stays positive.
    // Starting b at 2 leaves c at least the value 1.
    const long long a = U(3, 9), b = U(2, a - 1), c = U(1, b - 1);
    switch (level) {
      case 2: return join({a, b, c}, "+-");
      case 3: return join({a, b, c}, "-+");
      case 4: return join({a, b, c, U(0, c - 1)}, "+-+");
      // The fourth operand is below c, so what was just added covers it: 5-3+2-1 goes 2, 4, 3.
      default: return join({a, b, c, U(0, c - 1)}, "-+-");
    }
  }
  switch (level) {
    case 2: {
      const long long a = U(1, 9), b = U(0, a - 1), c = U(1, 9);
      return join({a, b, c}, "-+");
    }
    case 3: {
      const long long a = U(1, 9), b = U(1, 9), c = U(1, std::min(a + b, 9LL));
      return join({a, b, c}, "+-");
    }
    case 4: {
      const long long a = U(10, 99), b = U(2, 8), c = U(1, b - 1);
      return join({a, b, c}, "-+");
    }
    default: {
      // The sum stays within two digits: a = 89 leaves only b = 10, which makes 99.
      const long long a = U(10, 89), b = U(10, 99 - a), c = U(0, 9);
      return join({a, b, c}, "+-");
    }
  }
}

std::string map6(int level, int alt) {
  switch (level) {
    case 1:
      if (alt == 0) {
        const long long a = U(1, 9), b = U(1, 9);
        return join({a, b}, "*");
      } else {
        const long long b = U(1, 9), k = U(ceilDiv(10, b), 99 / b);
        return join({b * k, b}, "/");
      }
    case 2: {
      // b is a multiple of c and at most 9, so a*b/c comes to a*k: with c = 4, b is 4 or 8.
      const long long c = U(1, 4), k = U(1, 9 / c), b = c * k, a = U(1, 9);
      return join({a, b, c}, "*/");
    }
    case 3: {
      const long long c = U(2, 8), b = U(1, 4), k = U(1, 9 / b);
      return join({b * k, b, c}, "/*");
    }
    case 4: {
      // The dividend lies between 10 and 30: for b = 7, k is 2 to 4, giving 14, 21 or 28.
      const long long c = U(1, 9), b = U(1, 9), k = U(ceilDiv(10, b), 30 / b);
      return join({b * k, b, c}, "/*");
    }
    default: {
      const long long c = U(1, 9), b = U(10, 30), k = U(1, 99 / b);
      return join({b * k, b, c}, "/*");
    }
  }
}

std::string map7(int level, int alt) {
  switch (level) {
    case 1:
      switch (alt) {
        case 0: {
          const long long b = U(1, 6), a = U(b + 1, 7);
          return join({a, b}, "+");
        }
        case 1: {
          const long long b = U(1, 8), a = U(b + 1, 9);
          return join({a, b}, "-");
        }
        case 2: {
          const long long b = U(1, 6), a = U(b + 1, 7);
          return join({a, b}, "*");
        }
        case 3: {
          const long long b = U(1, 9), k = U(1, 9 / b);
          return join({b * k, b}, "/");
        }
        case 4: {
          const long long c = U(1, 7), b = U(c + 1, 8), a = U(b + 1, 9);
          return join({a, b, c}, "+-");
        }
        default: {
          // b stops at 8 so that a can still be larger and remain a single digit.
          const long long c = U(1, 4), k = U(1, 8 / c), b = c * k, a = U(b + 1, 9);
          return join({a, b, c}, "*/");
        }
      }
    case 2:
      if (alt == 0) {
        const long long c = U(1, 6), b = U(c + 1, 8), a = U(b + 1, 9);
        return join({a, b, c}, "+*");
      } else {
        const long long c = U(2, 8), b = U(1, 9);
        long long k = 0;
        do {
          // A quotient of at least c always exists, so the loop can end: the tightest case, b = 9,
          // still reaches k = 11 while c is at most 8.
          k = U(ceilDiv(10, b), 99 / b);
        } while (k < c);  // keeps a/b-c from going below zero
        return join({b * k, b, c}, "/-");
      }
    case 3:
      if (alt == 0) {
        const long long a = U(3, 9), b = U(2, a - 1), c = U(1, b - 1);
        return fmt::format("({}+{})*{}", a, b, c);
      } else {
        const long long c = U(1, 9), b = U(0, 9);
        long long a = 0;
        do {
          // Adding b back makes a-b an exact multiple of c: with c = 4 and b = 3 the smallest a is
          // 19, and (19-3)/4 is 4. A large quotient can push a past 99, as c = 1, b = 9 does from
          // 91 on, and is then redrawn.
          a = c * U(ceilDiv(10 + b, c), 99 / c) + b;
        } while (a >= 100);  // a stays two-digit
        return fmt::format("({}-{})/{}", a, b, c);
      }
    case 4: {
      const long long d = U(1, 9), k = U(1, 9 / d), c = d * k, b = U(3, 9), a = U(2, 8);
      return join({a, b, c, d}, "*+/");
    }
    default: {
      // c is a multiple of d, so the text comes to (a-b)*k, and a > b keeps it above zero.
      const long long d = U(1, 4), k = U(1, 9 / d), c = d * k, b = U(1, 8), a = U(b + 1, 9);
      return fmt::format("({}-{})*{}/{}", a, b, c, d);
    }
  }
}

// Operand counts of the forms the builder writes, to catch a pattern table that no longer fits.
std::size_t formOperands(int map, int level, int alt) {
  // These counts must follow the mapN helpers: a helper that gains or loses an operand needs its
  // count changed here and its row in the pattern table too.
  switch (map) {
    case 1: return 0;  // map 1 takes its count from the pattern itself
    case 2: return level == 5 ? 3 : 2;
    case 3: return level == 5 ? 3 : 2;
    case 4: return level >= 4 ? 3 : 2;
    case 5: return level >= 4 && alt == 0 ? 4 : 3;
    case 6: return level == 1 ? 2 : 3;
    default:
      if (level == 1) return alt >= 4 ? 3 : 2;
      return level >= 4 ? 4 : 3;
  }
}

std::string formatReading(double ms) {
  if (!std::isfinite(ms) || ms <= 0) return "0";
  std::string text = fmt::format("{:.14g}", ms);
  if (text.find('e') == std::string::npos) return text;
  // Out of %g's plain range: write it out in full with 14 significant digits.
  const int magnitude = static_cast<int>(std::floor(std::log10(ms)));
  // A reading of 0.000012345 has magnitude -5 and gets 18 decimals; from 1e14 upwards the clamp
  // gives none.
  const int decimals = std::clamp(13 - magnitude, 0, 40);
  text = fmt::format("{:.{}f}", ms, decimals);
  // Zeros are trimmed only behind a decimal point, since those at the end of a whole number carry
  // its value.
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

}  // namespace

std::string_view QuestBuilder::signOf(int map) {
  static constexpr std::string_view kSigns[] = {"+", "-", "*", "/", "+-", "*/", "+-*/"};
  if (map < 1 || map > 7) return {};
  return kSigns[map - 1];
}

int QuestBuilder::effectiveLevel(int map, int level, int index) {
  // Indexes 0 to 2 are the warm-up, so map 1 at level 3 uses level 2 for three questions. Map 4
  // starts this at level 3 because its levels 1 and 2 share one form.
  const bool warmUp = (map == 1 && level >= 2) || (map == 4 && level >= 3);
  return warmUp && index <= 2 ? level - 1 : level;
}

// Expects the effective level, not the requested one, because the result also indexes that level's
// pattern row.
int QuestBuilder::alternativeFor(int map, int level, int index) {
  switch (map) {
    case 5: return level >= 2 && index >= 3 ? 1 : 0;
    case 6: return level == 1 && index >= 11 ? 1 : 0;
    case 7:
      if (level == 1) {
        // Three questions per form: 0 to 2 give 0, 3 to 5 give 1, up to 9 to 11 giving 3. A
        // negative index counts as 0.
        if (index <= 11) return std::max(index, 0) / 3;
        return index <= 15 ? 4 : 5;
      }
      if (level == 2) return index >= 10 ? 1 : 0;
      if (level == 3) return index >= 11 ? 1 : 0;
      return 0;
    default: return 0;
  }
}

// 521.57 reads backwards as "75.125" and gives 75.125, while 1234567.89 becomes "98.7654321", cut
// to "98.765". Zeros that end a whole reading vanish in front: 4210 gives 124.
double QuestBuilder::seedFromMs(double ms) {
  std::string text = formatReading(ms);
  std::reverse(text.begin(), text.end());
  text.resize(std::min<std::size_t>(text.size(), 6));
  double seed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
  (void)end;
  return ec == std::errc{} ? seed : 0.0;
}

void QuestBuilder::reseed() {
  const double seed = seedFromMs(engine::clock().processMs());
  // Every bit of the real seed reaches the state, so 521.57 and 521.58 differ.
  engine::random().seed(std::bit_cast<std::uint64_t>(seed));
}

void QuestBuilder::dropOperandPatterns() { patterns_ = nullptr; }

const CombConfig* QuestBuilder::patterns() {
  if (!patterns_) {
    auto* p = engine::ModuleLoader::instance().requireAs<const CombConfig*>(
        "zolvi.config.endlessMap.combconfig");
    // A failed load leaves the pointer null, so the next question tries again.
    patterns_ = p ? *p : nullptr;
  }
  return patterns_;
}

BuiltQuest QuestBuilder::createAquestByType(int map, int level, QuestingType /*kind*/, int index) {
  if (map < 1 || map > 7 || level < 1 || level > 5) {
    engine::printError("没有这一关的题目: 地图 {} 关卡 {}", map, level);
    return {};
  }
  // Seeding comes before any operand is drawn, and it has already happened when a table check
  // below gives up.
  reseed();
  const std::string sign(signOf(map));
  const int eff = effectiveLevel(map, level, index);
  const int alt = alternativeFor(map, eff, index);
  const CombConfig* comb = patterns();
  const std::vector<Pattern>* row = comb ? comb->row(map, eff) : nullptr;
  if (!row || alt >= static_cast<int>(row->size())) {
    engine::printError("题目组合表缺少地图 {} 关卡 {} 的第 {} 种", map, eff, alt + 1);
    return {};
  }
  // A copy: the shared table never changes.
  const Pattern pattern = (*row)[static_cast<std::size_t>(alt)];
  const std::size_t want = formOperands(map, eff, alt);
  // Except on map 1, only the length of the pattern counts, as the helpers carry their own ranges.
  // A three-entry row for map 5, level 4, alternative 0 is refused because that form writes four
  // operands.
  if (want != 0 && pattern.size() != want) {
    engine::printError("题目组合表与地图 {} 关卡 {} 的题型不符", map, eff);
    return {};
  }

  std::string text;
  switch (map) {
    case 1: text = map1(*comb, pattern, eff); break;
    case 2: text = map2(eff); break;
    case 3: text = map3(eff); break;
    case 4: text = map4(eff); break;
    case 5: text = map5(eff, alt); break;
    case 6: text = map6(eff, alt); break;
    default: text = map7(eff, alt); break;
  }
  engine::print("···  result,sign \t{}\t{}", text, sign);
  return {std::move(text), sign};
}

}  // namespace zolvi
