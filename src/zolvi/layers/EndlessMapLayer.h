// The run's world: a layer the size of the visible area holding every world object of the run and the
// runner. As the runner advances the layer scrolls left (its x is the scroll offset, never positive)
// and lays new world ahead of the right screen edge: ground runs with their gaps, the questions the
// scheduler hands out, the ladder row during the ladder section, the road strip and scenery. The
// logic layer sweeps its two lists; the runner's step scrolls it through amendMapX.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "zolvi/config/endlessMap/MapConfig.h"
#include "zolvi/model/QuestModel.h"

namespace zolvi {

class Building;
class Question;

class EndlessMapLayer : public engine::Node {
 public:
  // Makes the layer and lays the start of the world; the run's scheduler (questManager of
  // ZolviGlobal) must exist. nullptr (and a log line) when the map has no tuning.
  static std::shared_ptr<EndlessMapLayer> create() { return engine::createNode<EndlessMapLayer>(); }
  bool init() override;

  // Scrolls to adjustX and lays what became due. Called by the runner's step.
  void amendMapX(double adjustX);
  // Requests and places questions, extends the ladder row and the ground.
  void amendGround(double adjustX);
  // Moves one road tile that has left the screen to the strip's far end.
  void amendBackMapX(double adjustX);
  // Adds background goods when due.
  void amendBackMapGoods(double adjustX);
  // Builds the road strip (none on map 1).
  void initBackMap();
  // The first ground piece in list order whose x exceeds startx + 100; nullptr when there is none.
  std::shared_ptr<Building> getNextGroundBuild(double startx) const;

  // Lays a gap where the ground ends: an end piece, the gap question over the gap (for a twin also
  // its second question, asked of `twin` once the first stands), then a start piece beyond. The gap
  // spans the question or the twin.
  struct Gap {
    double firstWidth = 0;  // the first question's width
    double end = 0;         // world x where the gap ends
  };
  Gap layGap(const QuestModelPtr& model, const std::function<QuestModelPtr()>& twin);

  // World objects in placement order: ground, ladder pieces, gift boxes, diamonds, goods.
  std::vector<std::shared_ptr<Building>> buildings;
  // Question objects in placement order.
  std::vector<std::shared_ptr<Question>> questions;
  const MapConfig* mapConfig = nullptr;
  // World x up to which ground has been laid.
  double totalLen = 0;
  // Top y of the ground run laid last; ground-row questions stand on it.
  double gyoffset = 0;
  // World x of the next ground-row question slot.
  double nextQuestx = 0;
  // World x of the next ladder-row question slot.
  double nextTopQuestx = 0;
  // World x of the open end of the ladder row; -1 outside the ladder section.
  double fisrtInx = -1;
  // Scroll distance at which the next background goods are due.
  double mapGoodsx = 1500;
  // Spacing of background goods: half the visible width.
  double mapGoodsGaps = 0;
  // Road strip tiles, in strip order.
  std::vector<std::shared_ptr<engine::Sprite>> backMapt;
  // Height of a road tile and length of the whole strip (both 0 on map 1).
  double _bgImgH = 0;
  double _lastbackx = 0;

 private:
  double visibleWidth() const;
  // Hands a record to the question factory; the question's unscaled size.
  engine::Size placeQuestion(const QuestModelPtr& model, engine::Vec2 p);
  void placeGroundRow(double adjustX);
  void placeLadderRow(double adjustX);
  void layGroundAhead(double adjustX);
  // Once a road piece could not be laid (its picture has no width) no more road is laid, so the
  // world neither retries it every frame nor logs it every frame.
  void noteRoad(bool complete);

  bool bossPlaced_ = false;
  // A road piece or a ladder brick turned out to have no width: that part of the world is no
  // longer laid.
  bool roadLost_ = false;
  bool ladderLost_ = false;
};

}  // namespace zolvi
