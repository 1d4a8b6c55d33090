// The contact rules of the world objects that are not questions, on synthetic boxes: points and the
// runner's state in; contact, type and the runner's level out. Also the ground runs and the drop
// table of the gift box.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "zolvi/entity/BgMapGoods.h"
#include "zolvi/entity/Building.h"
#include "zolvi/entity/Ground.h"
#include "zolvi/entity/Grounds.h"
#include "zolvi/entity/Ladder.h"
#include "zolvi/entity/question/QGaps.h"

namespace {
using zolvi::Actor;
using zolvi::ContactLogicType;
using S = Actor::State;
using P = Actor::PosState;
using engine::Vec2;

// The runner's five points from a box: centre (cx, cy), half size (hw, hh).
struct Points {
  // y grows upward, so lb and rb are the runner's feet and lt and rt its head corners.
  // startContact takes them in this same order, with the centre last.
  Vec2 lb, rb, lt, rt, c;
};
// box(500, 220, 20, 30) puts the feet at y 190 and the head at y 250, over x 480 to 520. The cases
// below shift the centre so that just the wanted corners fall inside a piece.
Points box(float cx, float cy, float hw, float hh) {
  return {{cx - hw, cy - hh}, {cx + hw, cy - hh}, {cx - hw, cy + hh}, {cx + hw, cy + hh}, {cx, cy}};
}

class WorldObjectsTest : public WorldFixture {};

TEST_F(WorldObjectsTest, APointOnAnEdgeIsOutsideTheContactBox) {
  auto b = zolvi::Building::create();
  b->setPosition(100, 100);
  // The contact box is contentSize laid evenly around the position, so half of 50 on either side
  // of x 100 gives 75 and 125.
  b->contentSize = {50, 40};  // x 75..125, y 80..120
  struct Case {
    Vec2 p;
    bool inside;
  };
  // Each side is tried exactly on its line (75, 125, 80, 120) and must count as outside, while
  // 75.01 and the near-corner (124.9, 119.9) must count as inside. The comparison is therefore
  // strict on all four sides, and feet resting exactly on an edge do not touch.
  const std::vector<Case> cases = {
      {{100, 100}, true},  {{75, 100}, false},   {{75.01f, 100}, true}, {{125, 100}, false},
      {{100, 80}, false},  {{100, 120}, false},  {{124.9f, 119.9f}, true}, {{126, 100}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(b->isContact(c.p), c.inside) << c.p.x << "," << c.p.y;
  // The drawn size plays no part: only the contact size counts.
  b->setContentSize({1000, 1000});
  // x 200 is 75 units past the contact edge at 125, so only a rule that read the drawn size could
  // call this point inside.
  EXPECT_FALSE(b->isContact({200, 100}));
  // The base answers no contact and is not asked.
  auto runner = runnerAt(100, 100);
  ASSERT_TRUE(runner);
  // All five points lie between 90 and 110, well inside the contact box, so the refusal below
  // comes from the base class and not from a miss.
  const Points p = box(100, 100, 10, 10);
  auto r = b->startContact(p.lb, p.rb, p.lt, p.rt, p.c, *runner);
  EXPECT_FALSE(r.isContact);
  EXPECT_EQ(r.type, ContactLogicType::Move);
  EXPECT_FALSE(b->isJoinContact());
  EXPECT_EQ(b->Type, 0);
}

// The head corners decide first: one of them inside gives MoveBack and leaves the level alone,
// even with the feet inside too. With the head clear, one foot inside is enough for contact and
// the state picks the answer. Running, dropping and descending give Move and set LadderDown,
// though a runner whose feet are below the piece's centre is knocked back; falling with the shoes
// gives Move and keeps the level; rising, standing, flying and dead give None. No point inside
// gives Stop.
TEST_F(WorldObjectsTest, GroundRule) {
  auto runner = runnerAt(0, 0);
  ASSERT_TRUE(runner);
  auto g = zolvi::Ground::create(zolvi::GroundType::Middle2);
  ASSERT_TRUE(g);
  g->setPosition(500, 100);
  g->contentSize = {256, 200};  // x 372..628, y 0..200, centre y 100
  EXPECT_TRUE(g->isJoinContact());
  EXPECT_EQ(g->modelID, "middle2");

  struct Case {
    const char* what;
    S state;
    Points pts;
    bool contact;
    ContactLogicType type;
    P levelAfter;  // the level starts as LadderTop, so a change shows
  };
  // Far outside the piece, so a case can switch off the points it does not ask about.
  const Vec2 off{-1000, -1000};
  // The piece ends at y 200. box(500, 150, 20, 30) has its head at 180 and its feet at 120, both
  // inside, and the head wins. box(500, 220, 20, 30) leaves only the feet inside, at 190. box(500,
  // 230, 20, 30) stands at exactly 200 and misses. Feet at 100 are still carried and feet at 99
  // are knocked back, so the centre line itself belongs to the upper half.
  const std::vector<Case> cases = {
      {"head inside while running", S::MOVE, box(500, 150, 20, 30), true, ContactLogicType::MoveBack, P::LadderTop},
      {"right head corner only, flying", S::FLY, {off, off, off, {400, 50}, off}, true, ContactLogicType::MoveBack,
       P::LadderTop},
      {"left head corner only, standing", S::STOP, {off, off, {400, 50}, off, off}, true, ContactLogicType::MoveBack,
       P::LadderTop},
      {"feet inside, falling with the shoes", S::FLYDOWN, box(500, 220, 20, 30), true, ContactLogicType::Move,
       P::LadderTop},
      {"feet above the centre, dropping", S::DROP, box(500, 220, 20, 30), true, ContactLogicType::Move,
       P::LadderDown},
      {"feet exactly at the centre, dropping", S::DROP, {{480, 100}, {520, 100}, off, off, off}, true,
       ContactLogicType::Move, P::LadderDown},
      {"feet below the centre, running", S::MOVE, {{480, 99}, {520, 99}, off, off, off}, true,
       ContactLogicType::MoveBack, P::LadderDown},
      {"feet inside, descending", S::JUMPDOWN, box(500, 220, 20, 30), true, ContactLogicType::Move, P::LadderDown},
      {"left foot only, running", S::MOVE, {{600, 190}, {640, 190}, off, off, off}, true, ContactLogicType::Move,
       P::LadderDown},
      {"feet inside, rising", S::JUMPUP2, box(500, 220, 20, 30), true, ContactLogicType::None, P::LadderTop},
      {"feet inside, rising high", S::JUMPUP3, box(500, 220, 20, 30), true, ContactLogicType::None, P::LadderTop},
      {"feet inside, standing", S::STOP, box(500, 220, 20, 30), true, ContactLogicType::None, P::LadderTop},
      {"feet inside, flying", S::FLY, box(500, 220, 20, 30), true, ContactLogicType::None, P::LadderTop},
      {"feet inside, dead", S::DIE, box(500, 220, 20, 30), true, ContactLogicType::None, P::LadderTop},
      {"feet on the top edge", S::DROP, box(500, 230, 20, 30), false, ContactLogicType::Stop, P::LadderTop},
      {"left foot on the right edge", S::MOVE, {{628, 150}, {668, 150}, off, off, off}, false,
       ContactLogicType::Stop, P::LadderTop},
      {"wholly beside", S::MOVE, box(700, 150, 20, 30), false, ContactLogicType::Stop, P::LadderTop},
  };
  for (const auto& c : cases) {
    // One runner serves every case and the rule writes its level, so both fields are set again
    // before each call.
    runner->CurState = c.state;
    runner->CurPosState = P::LadderTop;
    auto r = g->startContact(c.pts.lb, c.pts.rb, c.pts.lt, c.pts.rt, c.pts.c, *runner);
    EXPECT_EQ(r.isContact, c.contact) << c.what;
    EXPECT_EQ(r.type, c.type) << c.what;
    EXPECT_EQ(r.h, 0) << c.what;
    EXPECT_EQ(runner->CurPosState, c.levelAfter) << c.what;
    EXPECT_EQ(runner->CurState, c.state) << c.what << ": the rule never changes the state";
  }
}

// The pieces on either side of a gap: until one of the gap's questions is answered wrong they carry
// the runner as any piece does; once it is, neither holds up a runner whose middle is over the gap,
// while a runner whose middle is over the piece itself is still carried or knocked back as before.
TEST_F(WorldObjectsTest, TheEdgesOfAWronglyAnsweredGapLetTheRunnerFallIn) {
  auto runner = runnerAt(0, 0);
  ASSERT_TRUE(runner);
  // The two questions of a gap differ only in their action; the rest of the model is the same.
  auto gapQuestion = [](zolvi::QuestingActionType action) {
    auto m = std::make_shared<zolvi::QuestModel>();
    m->posType = zolvi::QuestingType::ladderbelow;
    m->questType = zolvi::QuestingType::gaps;
    m->actionType = action;
    m->queststr = "1+2";
    return zolvi::QGaps::create(m);
  };
  // The end piece x 372..628 and the start piece x 747..1003 (both y 0..200, centre y 100): the gap
  // lies between 628 and 747.
  auto piece = [](float x) {
    auto g = zolvi::Ground::create(zolvi::GroundType::Middle1);
    g->setPosition(x, 100);
    g->contentSize = {256, 200};
    return g;
  };
  // The runner 130 wide, wider than the gap: its feet reach both edges with its middle over the gap.
  auto at = [](float cx, float feet) { return box(cx, feet + 85, 65, 85); };
  // What has happened to the gap's two questions before the contact is asked for.
  // FirstRightSecondWrong shows that one wrong answer of the pair is enough, and GoneAfterWrong
  // that a wrong answer stops counting once its question no longer exists.
  enum Verdict { Unanswered, Right, Wrong, FirstRightSecondWrong, GoneAfterWrong };
  struct Case {
    const char* what;
    Verdict verdict;
    bool endPiece;  // asked of the end piece, else of the start piece
    S state;
    Points pts;
    bool contact;
    ContactLogicType type;
  };
  // at(680, 190) spans x 615 to 745, so its left foot is on the end piece; at(700, 190) spans 635
  // to 765, so its right foot is on the start piece. The middle has to be strictly over the piece
  // to be carried after a wrong answer: 627 is, while 628 and 747 count as over the gap. The head
  // is not excused: at(700, -60) has its right head corner at (765, 110), inside the start piece,
  // and is knocked back although its middle is over the gap.
  const std::vector<Case> cases = {
      {"unanswered, middle over the gap", Unanswered, true, S::MOVE, at(680, 190), true, ContactLogicType::Move},
      {"right, middle over the gap", Right, true, S::MOVE, at(680, 190), true, ContactLogicType::Move},
      {"right, far edge", Right, false, S::MOVE, at(700, 190), true, ContactLogicType::Move},
      {"wrong, middle over the gap: tips in", Wrong, true, S::MOVE, at(680, 190), false, ContactLogicType::Stop},
      {"wrong, middle just on the edge", Wrong, true, S::MOVE, at(628, 190), false, ContactLogicType::Stop},
      {"wrong, middle still on the piece", Wrong, true, S::MOVE, at(627, 190), true, ContactLogicType::Move},
      {"wrong, far edge does not catch it", Wrong, false, S::DROP, at(700, 150), false, ContactLogicType::Stop},
      {"wrong, far edge, middle on the edge", Wrong, false, S::DROP, at(747, 150), false, ContactLogicType::Stop},
      {"wrong, far edge, middle past it, feet below its centre", Wrong, false, S::DROP, at(748, 40), true,
       ContactLogicType::MoveBack},
      {"wrong, a landing on the far piece past the edge", Wrong, false, S::DROP, at(800, 193), true,
       ContactLogicType::Move},
      {"wrong, head against the far piece", Wrong, false, S::DROP, at(700, -60), true, ContactLogicType::MoveBack},
      {"twin, second wrong", FirstRightSecondWrong, true, S::MOVE, at(680, 190), false, ContactLogicType::Stop},
      {"question gone from the world", GoneAfterWrong, true, S::MOVE, at(680, 190), true, ContactLogicType::Move},
  };
  for (const auto& c : cases) {
    // Pieces and questions are built anew for each case, because a verdict stays with its question
    // and would carry over into the next case.
    auto end = piece(500), start = piece(875);
    auto first = gapQuestion(zolvi::QuestingActionType::twojump);
    auto second = gapQuestion(zolvi::QuestingActionType::onSecondJump);
    ASSERT_TRUE(first && second);
    // The pieces are given weak references, so bordering a gap does not keep its questions alive.
    const std::vector<std::weak_ptr<zolvi::Question>> over{first, second};
    // The flag tells a piece which side its gap is on: true for the end piece, whose gap starts at
    // its right edge 628, false for the start piece, whose gap stops at its left edge 747.
    end->bordersGap(over, true);
    start->bordersGap(over, false);
    // The answers come after bordersGap, as they do in play, so a piece has to look at its
    // questions at each contact and cannot settle the matter when it is told of the gap.
    if (c.verdict == Right || c.verdict == FirstRightSecondWrong) first->setQState(true);
    if (c.verdict == Wrong || c.verdict == GoneAfterWrong) first->setQState(false);
    if (c.verdict == FirstRightSecondWrong) second->setQState(false);
    // Dropping the last owners here leaves the pieces with expired references, which must be read
    // as no wrong answer.
    if (c.verdict == GoneAfterWrong) {
      first.reset();
      second.reset();
    }
    runner->CurState = c.state;
    auto& g = c.endPiece ? *end : *start;
    auto r = g.startContact(c.pts.lb, c.pts.rb, c.pts.lt, c.pts.rt, c.pts.c, *runner);
    EXPECT_EQ(r.isContact, c.contact) << c.what;
    EXPECT_EQ(r.type, c.type) << c.what;
  }
  // A piece that borders no gap carries a runner with its middle beyond its edge, as always.
  auto plain = piece(500);
  // The same points that fall through in the wrong-answer case above: left foot at 615, middle 52
  // units past the edge at 628.
  const Points p = at(680, 190);
  runner->CurState = S::MOVE;
  EXPECT_EQ(plain->startContact(p.lb, p.rb, p.lt, p.rt, p.c, *runner).type, ContactLogicType::Move);
}

// A brick catches the runner by its bottom centre or its right foot, and only when it is not
// rising, so the runner can jump up through the row and land on it. A catch gives Move and sets
// LadderTop. A miss gives None, where the ground gives Stop, and a dropping runner that misses is
// also put back to LadderDown.
TEST_F(WorldObjectsTest, LadderRule) {
  auto runner = runnerAt(0, 0);
  ASSERT_TRUE(runner);
  auto l = zolvi::Ladder::create();
  ASSERT_TRUE(l);
  EXPECT_TRUE(l->isType(zolvi::BuildingType::Ladder));
  EXPECT_EQ(l->contentSize, engine::Size(110, 56));
  l->setPosition(600, 466);  // x 545..655, y 438..494
  EXPECT_TRUE(l->isJoinContact());

  struct Case {
    const char* what;
    S state;
    P levelBefore;
    Points pts;
    bool contact;
    ContactLogicType type;
    P levelAfter;
  };
  // The brick spans x 545 to 655 and y 438 to 494. box(640, 520, 65, 60) has its bottom centre at
  // (640, 460), inside, and its right foot at 705, outside; box(500, 520, 65, 60) has only its
  // right foot inside, at (565, 460). In the left-foot case the feet are at 600 and 665 but the
  // centre is set to 700: halfway between the feet, 632.5, would be inside, so the miss depends on
  // taking the bottom centre's x from the centre point.
  const std::vector<Case> cases = {
      // Bottom centre inside, right foot beyond the brick.
      {"bottom centre inside, dropping", S::DROP, P::LadderDown, box(640, 520, 65, 60), true, ContactLogicType::Move,
       P::LadderTop},
      {"right foot inside, running", S::MOVE, P::LadderDown, box(500, 520, 65, 60), true, ContactLogicType::Move,
       P::LadderTop},
      {"right foot inside, descending", S::JUMPDOWN, P::LadderDown, box(500, 520, 65, 60), true,
       ContactLogicType::Move, P::LadderTop},
      {"rising through it", S::JUMPUP2, P::LadderDown, box(600, 520, 65, 60), false, ContactLogicType::None,
       P::LadderDown},
      {"rising high through it", S::JUMPUP3, P::LadderDown, box(600, 520, 65, 60), false, ContactLogicType::None,
       P::LadderDown},
      {"left foot only inside, dropping", S::DROP, P::LadderTop, {{600, 470}, {665, 470}, {}, {}, {700, 530}}, false,
       ContactLogicType::None, P::LadderDown},
      {"nothing inside, dropping", S::DROP, P::LadderTop, box(900, 520, 65, 60), false, ContactLogicType::None,
       P::LadderDown},
      {"nothing inside, running", S::MOVE, P::LadderTop, box(900, 520, 65, 60), false, ContactLogicType::None,
       P::LadderTop},
      {"right foot on the top edge, dropping", S::DROP, P::LadderTop, box(500, 554, 65, 60), false,
       ContactLogicType::None, P::LadderDown},
  };
  for (const auto& c : cases) {
    runner->CurState = c.state;
    // The starting level differs from case to case, so that both a change and a level left alone
    // can be seen.
    runner->CurPosState = c.levelBefore;
    auto r = l->startContact(c.pts.lb, c.pts.rb, c.pts.lt, c.pts.rt, c.pts.c, *runner);
    EXPECT_EQ(r.isContact, c.contact) << c.what;
    EXPECT_EQ(r.type, c.type) << c.what;
    EXPECT_EQ(runner->CurPosState, c.levelAfter) << c.what;
  }
}

// A first run opens with its start piece and adds middle pieces until the length is covered; a
// last run is one end piece, whatever length is asked. For 511 two pieces give 510, one short, so
// a third is laid and the run reports 765, not the length asked for.
TEST_F(WorldObjectsTest, GroundRunsEndToEndOverlappingByOneUnit) {
  std::vector<std::shared_ptr<zolvi::Building>> list;
  struct Case {
    std::string_view type;
    double len;
    std::vector<std::string> kinds;  // "middle" stands for any of the four middle kinds
    double expectLen;
  };
  // The stand-in pieces are 256 x 240, so each adds 255.
  const std::vector<Case> cases = {
      {zolvi::GroundType::First, 0, {"start"}, 255},
      {zolvi::GroundType::First, 200, {"start"}, 255},
      {zolvi::GroundType::First, 600, {"start", "middle1", "middle1"}, 765},
      {zolvi::GroundType::Last, 5000, {"end"}, 255},
      {zolvi::GroundType::Middle1, 511, {"middle", "middle", "middle"}, 765},
  };
  for (const auto& c : cases) {
    // create adds its pieces to the list it is given, so it is emptied to count one run at a time.
    list.clear();
    auto built = zolvi::Grounds::create(c.type, c.len, 1000, list, holder.get(), 100, 110, 40);
    EXPECT_EQ(built.len, c.expectLen) << c.type;
    ASSERT_TRUE(built.top) << c.type;
    // The top is that of the drawn piece, half of 240 above the centre at 110. The contact box is
    // 40 lower in height and ends at 210.
    EXPECT_EQ(*built.top, 110 + 120) << c.type;
    ASSERT_EQ(list.size(), c.kinds.size()) << c.type;
    // The run begins at 1000 less the offset of 100.
    double end = 1000 - 100;
    for (std::size_t i = 0; i < list.size(); ++i) {
      auto* g = dynamic_cast<zolvi::Ground*>(list[i].get());
      ASSERT_TRUE(g);
      EXPECT_TRUE(g->isType(zolvi::BuildingType::GroundL));
      // Only the start of the name is checked, since any of the middle kinds may turn up here.
      if (c.kinds[i] == "middle")
        EXPECT_EQ(g->modelID.rfind("middle", 0), 0u) << g->modelID;
      else
        EXPECT_EQ(g->modelID, c.kinds[i]);
      end += 255;
      // For the first piece end is 1155 and the centre 1027, so the piece covers 899 to 1155. The
      // next one starts at 1154, which is the one unit of overlap that hides the seam.
      EXPECT_EQ(g->getPosition().x, end - 128) << c.type << " piece " << i;
      EXPECT_EQ(g->getPosition().y, 110);
      EXPECT_EQ(g->contentSize, engine::Size(256, 200)) << "contact height is the drawn height less the depth";
      EXPECT_EQ(g->getContentSize(), engine::Size(256, 240));
      EXPECT_EQ(g->getParent(), holder.get());
      EXPECT_EQ(g->getLocalZOrder(), zolvi::GlobalParam::OrderLevel::norLvl_1);
    }
  }
  // A middle run of no length lays nothing and has no top.
  list.clear();
  auto none = zolvi::Grounds::create(zolvi::GroundType::Middle1, 0, 0, list, holder.get(), 0, 100, 0);
  EXPECT_EQ(none.len, 0);
  EXPECT_FALSE(none.top);
  EXPECT_TRUE(list.empty());
}

// create reads the map from ZolviTemp, so mapN is set before each batch. Only maps 5 and 6 have
// images, and on map 5 their number depends on the layout drawn, hence a range and twenty tries.
TEST_F(WorldObjectsTest, ScenerySizesAndLayoutsByMap) {
  struct Case {
    int map;
    std::size_t minImages, maxImages;
  };
  const std::vector<Case> cases = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 2, 5}, {6, 2, 2}, {7, 0, 0}};
  for (const auto& c : cases) {
    zolvi::ZolviTemp.mapN = c.map;
    for (int i = 0; i < 20; ++i) {
      auto g = zolvi::BgMapGoods::create();
      ASSERT_TRUE(g);
      EXPECT_TRUE(g->isType(zolvi::BuildingType::BgMapGoods));
      EXPECT_FALSE(g->isJoinContact());
      EXPECT_EQ(g->contentSize, engine::Size(300, 500));
      EXPECT_EQ(g->getAnchorPoint(), engine::Vec2(0, 0));
      EXPECT_GE(g->getChildrenCount(), c.minImages) << "map " << c.map;
      EXPECT_LE(g->getChildrenCount(), c.maxImages) << "map " << c.map;
      for (const auto& child : g->getChildren()) {
        EXPECT_EQ(child->getAnchorPoint(), engine::Vec2(0, 0));
        // An image that failed to load would leave a child without a width.
        EXPECT_GT(child->getContentSize().width, 0) << "map " << c.map << " image missing";
      }
    }
  }
  // Map 5 draws all eight layouts.
  zolvi::ZolviTemp.mapN = 5;
  std::map<int, int> seen;
  // With eight equally likely layouts, the chance that 400 draws miss one is far below one in a
  // billion.
  for (int i = 0; i < 400; ++i) ++seen[zolvi::BgMapGoods::create()->layout];
  // Eight different whole numbers with 1 as the lowest and 8 as the highest can only be 1 to 8, so
  // no layout number is skipped or out of range.
  EXPECT_EQ(seen.size(), 8u);
  EXPECT_EQ(seen.begin()->first, 1);
  EXPECT_EQ(seen.rbegin()->first, 8);
}

}  // namespace
