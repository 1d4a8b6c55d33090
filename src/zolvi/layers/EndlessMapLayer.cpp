/*
 * Builds the scrolling world as it comes into view: road, ladder bricks, questions, scenery and
 * the backdrop strip. amendMapX takes the layer's new x, which falls as the run advances, and each
 * call lays whatever is now due. The builders share running positions in layer space: totalLen is
 * the end of the road, nextQuestx and nextTopQuestx are the next question places, and fisrtInx is
 * the next ladder brick. Questions and buildings go into lists that the run's logic layer sweeps
 * and thins out. init must succeed first, since it loads the map tuning and sets those positions.
 */
#include "zolvi/layers/EndlessMapLayer.h"

#include <any>
#include <cmath>
#include <functional>

#include <fmt/format.h>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/entity/BgMapGoods.h"
#include "zolvi/entity/Building.h"
#include "zolvi/entity/Ground.h"
#include "zolvi/entity/Grounds.h"
#include "zolvi/entity/Ladder.h"
#include "zolvi/entity/question/Question.h"
#include "zolvi/entity/question/Questions.h"
#include "zolvi/global/ZolviGlobal.h"
#include "zolvi/manager/NewquestionManager.h"

namespace zolvi {
namespace {
// Ladder bricks and ladder-row questions both use this height, so they move together when it
// changes.
constexpr double kLadderRowY = 466;
// Questions reached in a run before the world stops asking for ground-row questions, the boss being
// the last of them.
constexpr int kRunQuestions = 20;
}  // namespace

double EndlessMapLayer::visibleWidth() const { return engine::director().getVisibleSize().width; }

bool EndlessMapLayer::init() {
  buildings.clear();
  questions.clear();
  mapConfig = loadMapConfig(ZolviTemp.mapN);
  if (!mapConfig) {
    engine::printError("EndlessMapLayer: map {} has no tuning, no world made", ZolviTemp.mapN);
    return false;
  }
  // The positions must be set before amendGround(0), which reads them. With W 1000 and cfirst 200,
  // nextQuestx starts at 1200, and the opening road is asked for the same length.
  const double W = visibleWidth();
  totalLen = 0;
  gyoffset = 0;
  mapGoodsx = 1500;
  mapGoodsGaps = W / 2;
  setContentSize(engine::director().getVisibleSize());
  nextQuestx = mapConfig->cfirst + W;
  nextTopQuestx = 0;
  fisrtInx = -1;
  amendGround(0);
  initBackMap();
  return true;
}

void EndlessMapLayer::amendMapX(double adjustX) {
  amendGround(adjustX);
  setPositionX(static_cast<float>(adjustX));
  amendBackMapX(adjustX);
  amendBackMapGoods(adjustX);
}

// The order matters: a ladder question placed in the ground row sets the start of the ladder row,
// and the road is extended last, after a gap question has had its chance to cut it.
void EndlessMapLayer::amendGround(double adjustX) {
  if (!mapConfig) return;
  placeGroundRow(adjustX);
  placeLadderRow(adjustX);
  layGroundAhead(adjustX);
}

engine::Size EndlessMapLayer::placeQuestion(const QuestModelPtr& model, engine::Vec2 p) {
  return Questions::createAQuest(model, *this, questions, buildings, p);
}

// Closes the road with an end edge, puts the question where the road is missing and opens the road
// again behind it. The questions' widths decide how wide the gap is; the twin is asked for only
// with twojump.
EndlessMapLayer::Gap EndlessMapLayer::layGap(const QuestModelPtr& model, const std::function<QuestModelPtr()>& twin) {
  Gap gap;
  if (!mapConfig || !model) return gap;
  const double depth = mapConfig->depth;
  const double groundY = mapConfig->groundY;
  auto end = Grounds::create(GroundType::Last, 0, totalLen, buildings, this, 0, groundY, depth);
  noteRoad(end.complete);
  if (end.top) gyoffset = *end.top;
  totalLen += end.len;
  // Picked up before the questions are placed, because they receive the same buildings list and
  // could change its last entry. With a zero length no edge was added, and the last entry would be
  // some other object.
  auto endPiece = end.len > 0 ? std::dynamic_pointer_cast<Ground>(buildings.back()) : nullptr;
  // Marks where this gap's own questions begin in the list, so the edges are not tied to earlier
  // ones.
  const std::size_t before = questions.size();
  engine::Vec2 p(static_cast<float>(totalLen), static_cast<float>(gyoffset));
  engine::Size first;
  double extra = 0;
  if (model->actionType == QuestingActionType::twojump) {
    p.y += 100;
    first = placeQuestion(model, p);
    if (QuestModelPtr second = twin ? twin() : nullptr) {
      // The twin stands 51 behind the first and higher up. With the road ending at 1000 and widths
      // of 200 and 180, it starts at 1251 and the gap ends at 1000 + 200 + 231 = 1431.
      const engine::Size s = placeQuestion(second, {p.x + first.width + 51, p.y + first.height / 2 + 25});
      extra = s.width + 51;
    }
  } else {
    first = placeQuestion(model, p);
  }
  totalLen += first.width + extra;
  gap.firstWidth = first.width;
  gap.end = totalLen;
  auto start = Grounds::create(GroundType::First, 0, totalLen, buildings, this, 0, groundY, depth);
  noteRoad(start.complete);
  totalLen += start.len;
  auto startPiece = start.len > 0 ? std::dynamic_pointer_cast<Ground>(buildings.back()) : nullptr;
  // The edges learn which questions stand over the gap, so that a wrong answer opens it.
  std::vector<std::weak_ptr<Question>> over(questions.begin() + static_cast<std::ptrdiff_t>(before), questions.end());
  if (endPiece) endPiece->bordersGap(over, true);
  if (startPiece) startPiece->bordersGap(over, false);
  return gap;
}

void EndlessMapLayer::placeGroundRow(double adjustX) {
  NewquestionManager* manager = ZolviGlobal.questManager.get();
  if (!manager) return;
  // Asked until this world's boss has been placed, even past the usual count: a run whose reached
  // count jumped over the boss's turn would otherwise never meet its boss and never end. The world's
  // own record, not BossFlag, which a revive clears while the boss may still stand ahead.
  if (ZolviTemp.totalN >= kRunQuestions && bossPlaced_) return;
  // Places at most one ground-row question per call. The manager decides from the scroll position
  // whether one is due, and a null model leaves all positions as they are.
  const double W = visibleWidth();
  QuestModelPtr model = manager->createAQ(adjustX, W, nextQuestx);
  if (!model) return;
  if (model->questType == QuestingType::boss) bossPlaced_ = true;
  const double cfirst = mapConfig->cfirst;
  const double depth = mapConfig->depth;
  const double groundY = mapConfig->groundY;

  if (model->questType == QuestingType::gaps) {
    if (totalLen < nextQuestx && !roadLost_) {
      engine::print("当前问题坐标点大于当前地图总长度");
      // The road must reach the question before it can be cut. Twice the missing length is
      // requested: with nextQuestx 1500 and totalLen 1300, that is 400.
      auto run = Grounds::create(GroundType::Middle1, 2 * (nextQuestx - totalLen), totalLen, buildings, this, 0,
                                 groundY, depth);
      noteRoad(run.complete);
      totalLen += run.len;
      if (run.top) gyoffset = *run.top;
    }
    const double oldNext = nextQuestx;
    const Gap gap = layGap(model, [manager, &model] { return manager->justCreateOnTwoQ(model->questType); });
    nextQuestx = manager->nextQx() + gap.firstWidth;
    // A gap that ends beyond the old question place pushes the next one on by the overrun: with
    // oldNext 1500 and an end at 1900, 400 is added.
    if (gap.end > oldNext) nextQuestx += gap.end - oldNext;
    return;
  }

  engine::Vec2 p(static_cast<float>(nextQuestx + cfirst), static_cast<float>(gyoffset));
  engine::Size first;
  double extra = 0;
  if (model->questType == QuestingType::diamond) {
    p.y += 100;
    first = placeQuestion(model, p);
    if (QuestModelPtr second = manager->justCreateOnTwoQ(model->questType)) {
      const engine::Size s = placeQuestion(second, {p.x + first.width + 51, p.y + first.height / 2 + 25});
      extra = s.width;
    }
  } else {
    first = placeQuestion(model, p);
  }
  if (model->questType == QuestingType::ladder) {
    engine::printLog("EndlessMapLayer", "ladder question width {}", first.width);
    // Worked out while nextQuestx still holds this question's place, as it is overwritten below.
    // With nextQuestx 2000, cfirst 200 and width 160, bricks start at 2440 and the first
    // ladder-row question is due at 2680.
    fisrtInx = nextQuestx + cfirst + first.width + 80;
    nextTopQuestx = fisrtInx + 1.5 * first.width;
  }
  nextQuestx = manager->nextQx() + first.width + extra;
}

void EndlessMapLayer::placeLadderRow(double adjustX) {
  NewquestionManager* manager = ZolviGlobal.questManager.get();
  // The manager must already report isinTt in the call that placed the ladder question; otherwise
  // the start position just set is thrown away here.
  if (!manager || !manager->isinTt()) {
    fisrtInx = -1;
    return;
  }
  const double W = visibleWidth();
  if (QuestModelPtr model = manager->createATopQ(adjustX, W, nextTopQuestx)) {
    const engine::Size s = placeQuestion(model, {static_cast<float>(fisrtInx - 36), static_cast<float>(kLadderRowY)});
    // Leaves a hole in the bricks under a gap question: from 3000 with a width of 200, the next
    // brick goes to 3226.
    if (model->questType == QuestingType::gaps) fisrtInx += s.width + 26;
    nextTopQuestx = manager->nexttopQx();
  }
  // One brick at most is laid per call, up to 120 beyond the right screen edge. With W 1000 and
  // adjustX -2000, that means while fisrtInx is below 3120.
  if (adjustX + fisrtInx < W + 120 && !ladderLost_) {
    auto brick = Ladder::create();
    const double width = brick ? brick->getContentSize().width : 0.0;
    // A brick that does not advance the row would be laid again in every frame of the ladder.
    if (!(width > 0)) {
      engine::printError("EndlessMapLayer: the ladder brick of map {} has no width (its image is missing or empty); "
                         "the ladder row stops here",
                         ZolviTemp.mapN);
      ladderLost_ = true;
      return;
    }
    brick->setPosition(static_cast<float>(fisrtInx), static_cast<float>(kLadderRowY));
    addChild(brick, GlobalParam::OrderLevel::norLvl_2);
    buildings.push_back(brick);
    fisrtInx += width;
  }
}

// Latches on the first incomplete run, so the error is logged once rather than on each frame that
// wants more road.
void EndlessMapLayer::noteRoad(bool complete) {
  if (complete || roadLost_) return;
  roadLost_ = true;
  engine::printError("EndlessMapLayer: map {} has no usable road pieces; no more road is laid", ZolviTemp.mapN);
}

void EndlessMapLayer::layGroundAhead(double adjustX) {
  if (roadLost_) return;
  const double W = visibleWidth();
  const double depth = mapConfig->depth;
  const double groundY = mapConfig->groundY;
  if (adjustX == 0 && totalLen == 0) {
    auto run = Grounds::create(GroundType::First, W + mapConfig->cfirst, 0, buildings, this, 0, groundY, depth);
    noteRoad(run.complete);
    totalLen += run.len;
    // A run without a top leaves gyoffset at the last known road height, which later questions
    // stand on.
    if (run.top) gyoffset = *run.top;
  } else if (adjustX + totalLen < W) {
    auto run = Grounds::create(GroundType::Middle1, W, totalLen, buildings, this, 0, groundY, depth);
    noteRoad(run.complete);
    totalLen += run.len;
    if (run.top) gyoffset = *run.top;
  }
}

// With W 1000, the first piece is made at adjustX -1500 and placed at 2500, exactly at the right
// screen edge; the next is due 500 later. It joins buildings, so the logic layer's sweep removes
// it once it has left.
void EndlessMapLayer::amendBackMapGoods(double adjustX) {
  if (mapGoodsx > -adjustX) return;
  auto goods = BgMapGoods::create();
  goods->setPosition(static_cast<float>(mapGoodsx + visibleWidth()), static_cast<float>(_bgImgH - 15));
  addChild(goods, GlobalParam::OrderLevel::low);
  buildings.push_back(goods);
  mapGoodsx += mapGoodsGaps;
}

void EndlessMapLayer::amendBackMapX(double adjustX) {
  for (auto& tile : backMapt) {
    const double w = tile->getContentSize().width;
    // Tiles are positioned by their centre, so half a width gives the right edge. One tile is
    // moved per call, and a scroll step longer than a tile is caught up by later calls.
    if (adjustX + tile->getPositionX() + w / 2 <= 0) {
      tile->setPositionX(static_cast<float>(tile->getPositionX() + _lastbackx));
      return;
    }
  }
}

void EndlessMapLayer::initBackMap() {
  backMapt.clear();
  // Zeroed first because the early returns below leave no tiles: amendBackMapX then has nothing to
  // move, and the scenery height is computed from 0.
  _bgImgH = 0;
  _lastbackx = 0;
  if (ZolviTemp.mapN == 1) {
    engine::printLog("EndlessMapLayer", "map 1 has no road strip");
    return;
  }
  const std::string image = fmt::format("img/map{}_roadB.png", ZolviTemp.mapN);
  auto probe = engine::Sprite::create(image);
  const double tw = probe->getContentSize().width;
  const double th = probe->getContentSize().height;
  if (tw <= 0) {
    engine::printError("EndlessMapLayer: road strip {} is missing", image);
    return;
  }
  // Two spare tiles cover the one leaving and the one entering. With W 1000 and tiles 400 wide,
  // there are 5 and _lastbackx is 2000, so the first, centred at 200, moves to 2200, right behind
  // the fifth at 1800.
  const int count = static_cast<int>(std::ceil(visibleWidth() / tw)) + 2;
  for (int i = 1; i <= count; ++i) {
    auto tile = i == 1 ? probe : engine::Sprite::create(image);
    tile->setPosition(static_cast<float>((i - 1) * tw + tw / 2), static_cast<float>(th / 2));
    addChild(tile, GlobalParam::OrderLevel::normal);
    backMapt.push_back(tile);
  }
  _bgImgH = th;
  _lastbackx = count * tw;
}

// Returns the first match in list order, not a measured nearest one. With startx 900, a piece at
// 1000 is passed over and one at 1001 is taken. Null means no ground lies that far ahead, and the
// caller needs its own fallback.
std::shared_ptr<Building> EndlessMapLayer::getNextGroundBuild(double startx) const {
  for (const auto& b : buildings) {
    if ((b->isType(BuildingType::GroundH) || b->isType(BuildingType::GroundL) || b->isType(BuildingType::GroundM)) &&
        b->getPosition().x > startx + 100)
      return b;
  }
  return nullptr;
}

// The factory is wrapped in exactly this std::function type, and std::any gives it back only to a
// cast naming the same type, so a changed signature must be changed at the lookup too.
ENGINE_MODULE("zolvi.layers.EndlessMapLayer", []() -> std::any {
  return std::function<std::shared_ptr<EndlessMapLayer>()>(&EndlessMapLayer::create);
});

}  // namespace zolvi
