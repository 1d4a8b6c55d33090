/*
 * Builds arithmetic questions with createAquestByType and checks them against a table of forms
 * written separately from the builder. parse splits each text into a skeleton and its operands,
 * expected picks the skeleton and operand rule for a map, level and index, and the main test
 * compares the two and evaluates the text. Loops call tick() between builds, because an unchanged
 * clock reading gives the same question again. Other tests pin the indexes where a form changes,
 * the seed taken from the clock, the log line, refused input and the operand pattern rows.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "QuestFixture.h"
#include "zolvi/config/endlessMap/combconfig.h"
#include "zolvi/model/ArithmeticEvaluator.h"
#include "zolvi/model/QuestBuilder.h"

namespace {

using zolvi::QuestingType;
using Ops = std::vector<long long>;

// A question text taken apart: "(12+3)*4" gives the skeleton "(n+n)*n" and the operands 12, 3, 4
// in text order. A minus is kept as an operator, so operands are never negative.
struct Parsed {
  std::string skeleton;  // digits runs replaced by 'n'
  Ops ops;
  bool cleanNumbers = true;  // no leading zeros
};

Parsed parse(const std::string& text) {
  Parsed p;
  // The header has no increment: a digit run moves i to its end, any other character moves it by
  // one.
  for (std::size_t i = 0; i < text.size();) {
    // isdigit is undefined for negative char values, hence the cast.
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      std::size_t j = i;
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      const std::string num = text.substr(i, j - i);
      // A lone "0" is a valid operand; only a longer run such as "07" clears the flag.
      if (num.size() > 1 && num[0] == '0') p.cleanNumbers = false;
      p.ops.push_back(std::stoll(num));
      p.skeleton += 'n';
      i = j;
    } else {
      p.skeleton += text[i++];
    }
  }
  return p;
}

// Both ends are included, and a range with lo above hi accepts nothing.
bool in(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }
// The zero test comes first, so a zero divisor is rejected instead of being divided by.
bool mult(long long a, long long b) { return b != 0 && a % b == 0; }

// ok indexes the operands without checking how many there are, so the skeleton must be matched
// before it is called.
struct Form {
  std::string skeleton;
  std::function<bool(const Ops&)> ok;
};

// What each map, level and question index must give, written out from the teaching plan.
Form expected(int map, int level, int idx) {
  // Map 7 is the default here and level 5 is the default inside each map, so callers must stay
  // within 1..7 and 1..5; anything else would quietly get one of those forms.
  switch (map) {
    case 1: {
      // Indexes 0 to 2 warm up on the form of the level below. Level 3 at index 2 gives eff 2, so
      // "n+n"; at index 3 it gives "n+n+n".
      const int eff = level >= 2 && idx <= 2 ? level - 1 : level;
      // Counts operands in a range because their order is free here: 7+25 and 25+7 both fit level
      // 2. The predicates capture this lambda by value, since they outlive the call.
      auto counts = [](const Ops& o, long long lo, long long hi) {
        int n = 0;
        for (long long v : o) n += in(v, lo, hi);
        return n;
      };
      switch (eff) {
        case 1: return {"n+n", [=](const Ops& o) { return counts(o, 0, 9) == 2; }};
        case 2: return {"n+n", [=](const Ops& o) { return counts(o, 0, 9) == 1 && counts(o, 10, 30) == 1; }};
        case 3: return {"n+n+n", [=](const Ops& o) { return counts(o, 0, 9) == 3; }};
        case 4: return {"n+n", [=](const Ops& o) { return counts(o, 10, 50) == 2; }};
        default: return {"n+n+n", [=](const Ops& o) { return counts(o, 0, 9) == 1 && counts(o, 10, 50) == 2; }};
      }
    }
    case 2:
      switch (level) {
        // The second operand may equal the first, so 9-9 is allowed and the result never drops
        // below zero.
        case 1: return {"n-n", [](const Ops& o) { return in(o[0], 4, 9) && in(o[1], 0, o[0]); }};
        case 2: return {"n-n", [](const Ops& o) { return in(o[0], 10, 50) && in(o[1], 0, 9); }};
        case 3: return {"n-n", [](const Ops& o) { return in(o[0], 10, 99) && in(o[1], 0, 9); }};
        case 4: return {"n-n", [](const Ops& o) { return in(o[0], 10, 99) && in(o[1], 10, o[0]); }};
        default:
          return {"n-n-n", [](const Ops& o) {
                    // The last bound keeps the second subtraction from going negative: after 10-9
                    // the third operand can only be 0 or 1.
                    return in(o[0], 10, 99) && in(o[1], 0, 9) && in(o[2], 0, 9) && o[2] <= o[0] - o[1];
                  }};
      }
    case 3:
      switch (level) {
        case 1: return {"n*n", [](const Ops& o) { return in(o[0], 1, 4) && in(o[1], 5, 9); }};
        case 2: return {"n*n", [](const Ops& o) { return in(o[0], 5, 9) && in(o[1], 1, 4); }};
        case 3: return {"n*n", [](const Ops& o) { return in(o[0], 10, 20) && in(o[1], 1, 4); }};
        case 4: return {"n*n", [](const Ops& o) { return in(o[0], 10, 20) && in(o[1], 1, 6); }};
        default:
          return {"n*n*n", [](const Ops& o) { return in(o[0], 1, 5) && in(o[1], 1, 5) && in(o[2], 1, 5); }};
      }
    case 4: {
      // The warm-up starts at level 3 here, as levels 1 and 2 share one form.
      const int eff = level >= 3 && idx <= 2 ? level - 1 : level;
      switch (eff) {
        case 1:
        case 2: return {"n/n", [](const Ops& o) { return in(o[1], 1, 9) && in(o[0], 10, 99) && mult(o[0], o[1]); }};
        case 3:
          return {"n/n", [](const Ops& o) { return in(o[1], 10, 30) && in(o[0], o[1], 99) && mult(o[0], o[1]); }};
        case 4:
          return {"n/n/n", [](const Ops& o) {
                    // Being a multiple of the product makes both divisions exact, as in 72/4/3:
                    // 18, then 6.
                    return in(o[1], 1, 9) && in(o[2], 1, 9) && in(o[0], 10, 99) && mult(o[0], o[1] * o[2]);
                  }};
        default:
          return {"n/n/n", [](const Ops& o) {
                    // The limits fit together: the largest divisors, 33 and 3, multiply to 99,
                    // which still leaves one valid first operand.
                    return in(o[2], 1, 3) && in(o[1], 10, 33) && mult(o[1], o[2]) && in(o[0], o[1] * o[2], 99) &&
                           mult(o[0], o[1] * o[2]);
                  }};
      }
    }
    case 5: {
      const bool early = idx < 3;
      if (level == 1)
        return {"n+n-n", [](const Ops& o) {
                  return in(o[0], 3, 9) && in(o[1], 2, o[0] - 1) && in(o[2], 1, std::min(o[0] + o[1], 9LL));
                }};
      // Each operand is smaller than the one before, so every early mix of plus and minus stays at
      // zero or above: 3-2+1-0 is 2. The size test lets one rule serve three and four operands.
      auto chain = [](const Ops& o) {
        return in(o[0], 3, 9) && in(o[1], 2, o[0] - 1) && in(o[2], 1, o[1] - 1) && (o.size() < 4 || in(o[3], 0, o[2] - 1));
      };
      switch (level) {
        case 2:
          if (early) return {"n+n-n", chain};
          return {"n-n+n", [](const Ops& o) { return in(o[0], 1, 9) && in(o[1], 0, o[0] - 1) && in(o[2], 1, 9); }};
        case 3:
          if (early) return {"n-n+n", chain};
          return {"n+n-n", [](const Ops& o) {
                    return in(o[0], 1, 9) && in(o[1], 1, 9) && in(o[2], 1, std::min(o[0] + o[1], 9LL));
                  }};
        case 4:
          if (early) return {"n+n-n+n", chain};
          return {"n-n+n", [](const Ops& o) { return in(o[0], 10, 99) && in(o[1], 2, 8) && in(o[2], 1, o[1] - 1); }};
        default:
          if (early) return {"n-n+n-n", chain};
          return {"n+n-n", [](const Ops& o) {
                    // The second operand is capped so that the first two sum to at most 99; a
                    // first operand of 89 leaves only 10.
                    return in(o[0], 10, 89) && in(o[1], 10, 99 - o[0]) && in(o[2], 0, 9);
                  }};
      }
    }
    case 6:
      switch (level) {
        case 1:
          if (idx <= 10) return {"n*n", [](const Ops& o) { return in(o[0], 1, 9) && in(o[1], 1, 9); }};
          return {"n/n", [](const Ops& o) { return in(o[1], 1, 9) && in(o[0], 10, 99) && mult(o[0], o[1]); }};
        case 2:
          return {"n*n/n", [](const Ops& o) {
                    // The last operand divides the middle one, so the product divides exactly:
                    // 7*6/3 is 42/3, or 14.
                    return in(o[2], 1, 4) && in(o[1], o[2], 9) && mult(o[1], o[2]) && in(o[0], 1, 9);
                  }};
        case 3:
          return {"n/n*n", [](const Ops& o) {
                    return in(o[2], 2, 8) && in(o[1], 1, 4) && in(o[0], o[1], 9) && mult(o[0], o[1]);
                  }};
        case 4:
          return {"n/n*n", [](const Ops& o) {
                    // This form has the largest result of all, 30/1*9 = 270, which is the upper
                    // limit in the main test.
                    return in(o[2], 1, 9) && in(o[1], 1, 9) && in(o[0], 10, 30) && mult(o[0], o[1]);
                  }};
        default:
          return {"n/n*n", [](const Ops& o) {
                    return in(o[2], 1, 9) && in(o[1], 10, 30) && in(o[0], o[1], 99) && mult(o[0], o[1]);
                  }};
      }
    default:
      switch (level) {
        case 1:
          // The index walks this level through six forms, changing after 2, 5, 8, 11 and 15.
          if (idx <= 2) return {"n+n", [](const Ops& o) { return in(o[1], 1, 6) && in(o[0], o[1] + 1, 7); }};
          if (idx <= 5) return {"n-n", [](const Ops& o) { return in(o[1], 1, 8) && in(o[0], o[1] + 1, 9); }};
          if (idx <= 8) return {"n*n", [](const Ops& o) { return in(o[1], 1, 6) && in(o[0], o[1] + 1, 7); }};
          if (idx <= 11)
            return {"n/n", [](const Ops& o) { return in(o[1], 1, 9) && in(o[0], o[1], 9) && mult(o[0], o[1]); }};
          if (idx <= 15)
            return {"n+n-n", [](const Ops& o) {
                      return in(o[2], 1, 7) && in(o[1], o[2] + 1, 8) && in(o[0], o[1] + 1, 9);
                    }};
          return {"n*n/n", [](const Ops& o) {
                    return in(o[2], 1, 4) && in(o[1], o[2], 8) && mult(o[1], o[2]) && in(o[0], o[1] + 1, 9);
                  }};
        case 2:
          if (idx < 10)
            return {"n+n*n", [](const Ops& o) {
                      return in(o[2], 1, 6) && in(o[1], o[2] + 1, 8) && in(o[0], o[1] + 1, 9);
                    }};
          return {"n/n-n", [](const Ops& o) {
                    // The quotient must cover the subtraction: 10/2-8 would be 5-8, so it does not
                    // fit.
                    return in(o[2], 2, 8) && in(o[1], 1, 9) && in(o[0], 10, 99) && mult(o[0], o[1]) &&
                           o[0] / o[1] >= o[2];
                  }};
        case 3:
          if (idx <= 10)
            return {"(n+n)*n", [](const Ops& o) {
                      return in(o[0], 3, 9) && in(o[1], 2, o[0] - 1) && in(o[2], 1, o[1] - 1);
                    }};
          return {"(n-n)/n", [](const Ops& o) {
                    // The difference is the dividend and is at least 10, for example (57-9)/6 = 8.
                    return in(o[2], 1, 9) && in(o[1], 0, 9) && in(o[0], o[1] + 10, 99) && mult(o[0] - o[1], o[2]);
                  }};
        case 4:
          return {"n*n+n/n", [](const Ops& o) {
                    return in(o[3], 1, 9) && in(o[2], o[3], 9) && mult(o[2], o[3]) && in(o[1], 3, 9) && in(o[0], 2, 8);
                  }};
        default:
          return {"(n-n)*n/n", [](const Ops& o) {
                    return in(o[3], 1, 4) && in(o[2], o[3], 9) && mult(o[2], o[3]) && in(o[1], 1, 8) &&
                           in(o[0], o[1] + 1, 9);
                  }};
      }
  }
}

// Indexed by map number; entry 0 only fills the place before map 1.
const char* const kSigns[] = {"", "+", "-", "*", "/", "+-", "*/", "+-*/"};

class QuestBuilderTest : public QuestFixture {};

TEST_F(QuestBuilderTest, EveryMapLevelAndIndexGivesItsFormOverManySeeds) {
  // 7 maps, 5 levels, 26 indexes and 60 rounds make 54,600 builds, so their log lines are not
  // kept.
  keepLog_ = false;
  std::map<std::pair<int, int>, std::set<std::string>> texts;
  for (int map = 1; map <= 7; ++map)
    for (int level = 1; level <= 5; ++level)
      for (int idx = 0; idx <= 25; ++idx) {
        const Form form = expected(map, level, idx);
        for (int s = 0; s < 60; ++s) {
          tick();
          const zolvi::BuiltQuest q = zolvi::createAquestByType(map, level, QuestingType::normal, idx);
          SCOPED_TRACE(::testing::Message() << "map " << map << " level " << level << " index " << idx << ": "
                                            << q.queststr);
          ASSERT_EQ(q.sign, kSigns[map]);
          const std::optional<double> value = zolvi::ArithmeticEvaluator::evaluate(q.queststr);
          ASSERT_TRUE(value.has_value());
          ASSERT_GE(*value, 0);
          ASSERT_LE(*value, 270);
          // The cast cuts off a fraction, so 2.5 would be compared with 2 and fail.
          ASSERT_EQ(*value, static_cast<double>(static_cast<long long>(*value)));  // every division is exact
          const Parsed p = parse(q.queststr);
          ASSERT_TRUE(p.cleanNumbers);
          // Must stand before form.ok: a matching skeleton guarantees the operand count that the
          // predicate indexes, and ASSERT stops the test otherwise.
          ASSERT_EQ(p.skeleton, form.skeleton);
          ASSERT_TRUE(form.ok(p.ops));
          // Texts from all indexes of a level share one set. Map 3 level 1 has just 4 times 5 = 20
          // possible products, so the minimum checked after the loops has to stay low.
          texts[{map, level}].insert(q.queststr);
        }
      }
  // The seeds really vary: every level shows many different questions.
  for (const auto& [key, set] : texts) EXPECT_GE(set.size(), 8u) << key.first << "-" << key.second;
}

TEST_F(QuestBuilderTest, SwitchPointsAndWarmUps) {
  keepLog_ = false;
  struct Case {
    int map, level, idx;
    const char* skeleton;
  };
  // One question each side of every change of form.
  const Case cases[] = {
      {1, 3, 2, "n+n"},     {1, 3, 3, "n+n+n"},   {4, 5, 2, "n/n/n"},   {4, 3, 2, "n/n"},
      {5, 2, 2, "n+n-n"},   {5, 2, 3, "n-n+n"},   {5, 4, 2, "n+n-n+n"}, {5, 4, 3, "n-n+n"},
      {6, 1, 10, "n*n"},    {6, 1, 11, "n/n"},    {7, 1, 11, "n/n"},    {7, 1, 12, "n+n-n"},
      {7, 1, 15, "n+n-n"},  {7, 1, 16, "n*n/n"},  {7, 2, 9, "n+n*n"},   {7, 2, 10, "n/n-n"},
      {7, 3, 10, "(n+n)*n"}, {7, 3, 11, "(n-n)/n"},
  };
  for (const auto& c : cases) {
    tick();
    // Built as a boss question, while the main test uses normal ones; the form is expected to be
    // the same.
    const auto q = zolvi::createAquestByType(c.map, c.level, QuestingType::boss, c.idx);
    EXPECT_EQ(parse(q.queststr).skeleton, c.skeleton) << c.map << "-" << c.level << " #" << c.idx;
  }
  // Map 4 level 5 warms up on the level 4 form with b and c up to 9, then c is 1..3 and b 10..33.
  std::set<long long> warmC, laterC;
  // Both sides of this switch read "n/n/n", so only the operand ranges can tell them apart.
  for (int s = 0; s < 300; ++s) {
    tick();
    warmC.insert(parse(zolvi::createAquestByType(4, 5, QuestingType::normal, 1).queststr).ops[2]);
    tick();
    laterC.insert(parse(zolvi::createAquestByType(4, 5, QuestingType::normal, 3).queststr).ops[2]);
  }
  // The set is sorted, so rbegin is the largest third operand seen; above 3 it can only come from
  // the warm-up form.
  EXPECT_GT(*warmC.rbegin(), 3);
  EXPECT_EQ(laterC, (std::set<long long>{1, 2, 3}));
}

TEST_F(QuestBuilderTest, EdgeValuesAreReachable) {
  keepLog_ = false;
  std::set<std::string> map2, map7;
  // Map 2 level 1 allows 45 different pairs, so this many rounds make missing one of the two edge
  // texts very unlikely.
  for (int s = 0; s < 4000; ++s) {
    tick();
    map2.insert(zolvi::createAquestByType(2, 1, QuestingType::normal, 0).queststr);
    map7.insert(zolvi::createAquestByType(7, 2, QuestingType::normal, 12).queststr);
  }
  EXPECT_TRUE(map2.count("9-9"));
  EXPECT_TRUE(map2.count("4-0"));
  EXPECT_FALSE(map7.count("10/2-8"));
}

TEST_F(QuestBuilderTest, SeedComesFromTheReversedClockText) {
  // The reversed text is "521.579", but the expected seed leaves out its last digit.
  EXPECT_DOUBLE_EQ(zolvi::QuestBuilder::seedFromMs(975.125), 521.57);
  EXPECT_DOUBLE_EQ(zolvi::QuestBuilder::seedFromMs(12345.0), 54321);
  EXPECT_DOUBLE_EQ(zolvi::QuestBuilder::seedFromMs(100.0), 1);          // "001"
  EXPECT_DOUBLE_EQ(zolvi::QuestBuilder::seedFromMs(0.5), 5);            // "5.0"
  EXPECT_DOUBLE_EQ(zolvi::QuestBuilder::seedFromMs(0.00001), 10000);    // "0.00001", never "1e-05"
  EXPECT_DOUBLE_EQ(zolvi::QuestBuilder::seedFromMs(0), 0);

  // The same clock reading gives the same question; a reading a fraction of a ms later, another.
  clock_->setProcessMs(5000.25);
  const auto a = zolvi::createAquestByType(7, 4, QuestingType::normal, 5);
  // Drawn straight after the first build. The second build seeds the generator again from the same
  // reading, so the draw after it must match; an extra draw in between would break the comparison.
  const long long after = engine::random().range(1, 1'000'000);
  const auto b = zolvi::createAquestByType(7, 4, QuestingType::normal, 5);
  EXPECT_EQ(a.queststr, b.queststr);
  EXPECT_EQ(after, engine::random().range(1, 1'000'000));  // later draws follow from the seed
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    clock_->setProcessMs(5000.25 + (i + 1) * 0.01);
    seen.insert(zolvi::createAquestByType(7, 4, QuestingType::normal, 5).queststr);
  }
  // Different seeds may still lead to the same text, so fewer than 50 distinct questions are
  // accepted.
  EXPECT_GT(seen.size(), 20u);
}

TEST_F(QuestBuilderTest, RealClockGivesDifferentQuestionsWithinOneFrame) {
  // With the test clock removed and no tick() in the loop, only passing time can make the
  // questions differ.
  engine::setClock(nullptr);
  keepLog_ = false;
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) seen.insert(zolvi::createAquestByType(4, 5, QuestingType::normal, 10).queststr);
  EXPECT_GT(seen.size(), 5u);
}

TEST_F(QuestBuilderTest, LogLineAndBadInput) {
  const auto q = zolvi::createAquestByType(7, 1, QuestingType::normal, 0);
  ASSERT_FALSE(log_.empty());
  // The log line carries the question text and the map's signs, separated by tabs; map 7 uses all
  // four.
  EXPECT_EQ(log_.back(), "···  result,sign \t" + q.queststr + "\t+-*/");
  const long long before = engine::random().range(1, 1'000'000);
  // Takes the first draw after seed 3 as the reference, then seeds with 3 again. If a refused
  // build drew or seeded, the final draw would no longer match.
  engine::random().seed(3);
  const long long expect = engine::random().range(1, 1'000'000);
  engine::random().seed(3);
  // The first four pairs lie just outside each limit of map 1..7 and level 1..5; the last is far
  // outside both.
  for (auto [map, level] : {std::pair{0, 1}, {8, 1}, {1, 0}, {1, 6}, {-3, 99}}) {
    const auto bad = zolvi::createAquestByType(map, level, QuestingType::normal, 0);
    EXPECT_TRUE(bad.queststr.empty());
    EXPECT_TRUE(bad.sign.empty());
  }
  EXPECT_EQ(engine::random().range(1, 1'000'000), expect);  // a refused build draws nothing
  (void)before;
}

TEST(CombConfig, RowsHoldTheOperandPatterns) {
  const zolvi::CombConfig& c = zolvi::combconfig();
  EXPECT_EQ(c.mins[0], 0);
  EXPECT_EQ(c.maxs[1], 99);
  EXPECT_EQ(c.row(1, 5)->size(), 1u);
  // Matches the level 5 sum of two two-digit operands and one single digit.
  EXPECT_EQ((*c.row(1, 5))[0], (std::vector<int>{2, 2, 1}));
  EXPECT_EQ(c.row(5, 4)->size(), 2u);
  EXPECT_EQ((*c.row(5, 4))[0], (std::vector<int>{1, 1, 1, 1}));
  // One pattern for each of the six forms that map 7 level 1 goes through; the last belongs to
  // "n*n/n".
  EXPECT_EQ(c.row(7, 1)->size(), 6u);
  EXPECT_EQ((*c.row(7, 1))[5], (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(c.row(6, 1)->size(), 2u);
  // A map or level outside the table gives a null row, not an empty one.
  EXPECT_EQ(c.row(0, 1), nullptr);
  EXPECT_EQ(c.row(7, 6), nullptr);
}

}  // namespace
