/*
 * Turns a question model into a placed object in the world. createAQuest makes the kind, counts
 * it, positions it through placement, links it to its predecessor or to a collectable, and then
 * adds it to the parent and the question list. The order matters: placement needs the size set
 * during creation, and the link to a predecessor relies on the list not yet holding the new
 * question.
 */
#include "zolvi/entity/question/Questions.h"

#include "engine/base/Log.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/entity/Diamond.h"
#include "zolvi/entity/GiftBox.h"
#include "zolvi/entity/question/QBoss.h"
#include "zolvi/entity/question/QBrick.h"
#include "zolvi/entity/question/QDiamond.h"
#include "zolvi/entity/question/QGaps.h"
#include "zolvi/entity/question/QGift.h"
#include "zolvi/entity/question/QLadder.h"
#include "zolvi/entity/question/QLadderTop.h"
#include "zolvi/entity/question/QMonster.h"
#include "zolvi/entity/question/QNormal.h"

namespace zolvi::Questions {

namespace {
// The monster stands a little into the road, so its feet are on it.
constexpr float kMonsterSink = 35.f;
// The diamond of a twin floats this high above the node point.
constexpr float kDiamondRise = 150.f;

// The row is decided first: on the upper row questType does not affect the class. Null means an
// unknown row or kind, or a failed creation.
std::shared_ptr<Question> makeOfKind(const QuestModelPtr& m) {
  if (m->posType == QuestingType::laddertop) return QLadderTop::create(m);
  if (m->posType != QuestingType::ladderbelow) return nullptr;
  switch (m->questType) {
    case QuestingType::gaps: return QGaps::create(m);
    case QuestingType::gift: return QGift::create(m);
    case QuestingType::diamond: return QDiamond::create(m);
    case QuestingType::brick: return QBrick::create(m);
    case QuestingType::normal: return QNormal::create(m);
    case QuestingType::boss: return QBoss::create(m);
    case QuestingType::monster: return QMonster::create(m);
    case QuestingType::ladder: return QLadder::create(m);
    default: return nullptr;
  }
}
}  // namespace

// Treats p.x as the left edge and returns a centre x: a node at 100 with width 80 gives 140. It
// must know each row and kind that makeOfKind can build, because createAQuest dereferences the
// result unchecked.
std::optional<engine::Vec2> placement(const QuestModel& m, engine::Size size, engine::Vec2 p, int brickLayout) {
  const float w = size.width, h = size.height;
  const float cx = p.x + w / 2;
  if (m.posType == QuestingType::laddertop) {
    if (m.questType == QuestingType::gaps) return engine::Vec2(cx, p.y);
    return engine::Vec2(cx, p.y + h);
  }
  if (m.posType != QuestingType::ladderbelow) return std::nullopt;
  switch (m.questType) {
    case QuestingType::gaps:
      switch (m.actionType) {
        case QuestingActionType::gapnojump:
        // Lowered by half its height, so a block 66 high is centred 33 below the node point.
        case QuestingActionType::nojump: return engine::Vec2(cx, p.y - h / 2);
        case QuestingActionType::onejump: return engine::Vec2(cx, p.y + h);
        default: return engine::Vec2(cx, p.y);
      }
    case QuestingType::gift:
    case QuestingType::normal:
    case QuestingType::boss:
    case QuestingType::ladder: return engine::Vec2(cx, kCentreY);
    case QuestingType::diamond: return engine::Vec2(cx, p.y);
    case QuestingType::brick:
      // For a height of 100 this raises the brick by 15 in layouts 1 and 2, and by 25 in the
      // others.
      return engine::Vec2(cx, p.y + (brickLayout == 1 || brickLayout == 2 ? 0.15f : 0.25f) * h);
    // With p.y 100 and h 66 this gives 100 + 33 - 35 = 98.
    case QuestingType::monster: return engine::Vec2(cx, p.y + h / 2 - kMonsterSink);
    default: return std::nullopt;
  }
}

// Returns the unscaled size of the new question, or an empty size when nothing was made. On
// failure the counters, the parent and both lists are left untouched.
engine::Size createAQuest(const QuestModelPtr& questModel, engine::Node& parent, QuestionList& questions,
                          std::vector<std::shared_ptr<Building>>& buildings, engine::Vec2 nodePos) {
  if (!questModel) {
    engine::printError("Questions: no question model");
    return {};
  }
  const QuestModel& m = *questModel;
  engine::printLog("Questions", "位置:{} 类型:{} 动作:{} 题目:{} NO.{}", name(m.posType), name(m.questType),
                   name(m.actionType), m.queststr, m.curqc);
  auto q = makeOfKind(questModel);
  if (!q) {
    engine::printError("Questions: no question object for row {} kind {}", name(m.posType), name(m.questType));
    return {};
  }
  ZolviTemp.questnum += 1;
  if (m.posType == QuestingType::laddertop) ZolviTemp.laderNum += 1;

  q->setScale(kQuestionScale);
  const int layout = m.questType == QuestingType::brick ? std::static_pointer_cast<QBrick>(q)->layout : 1;
  const engine::Size size = q->contentSize;
  q->setPosition(*placement(m, size, nodePos, layout));

  const bool secondOfTwin = m.posType == QuestingType::ladderbelow && m.actionType == QuestingActionType::onSecondJump &&
                            (m.questType == QuestingType::gaps || m.questType == QuestingType::diamond);
  // The new question is not in the list yet, so back() is the one made just before it. The first
  // of a twin must therefore be created directly before the second; with an empty list no link is
  // made.
  if (secondOfTwin && !questions.empty()) q->setBefor(questions.back());

  // Hooked collectables are made after their question and join the map layer before it.
  std::shared_ptr<Building> hooked;
  if (m.questType == QuestingType::gift) {
    auto box = GiftBox::create();
    if (box) {
      box->setHookQ(q);
      // Half of each height separates the two centres: a question at y 300, 66 high, with a box 80
      // high puts the box at 373.
      box->setPosition(q->pos.x, q->pos.y + size.height / 2 + box->contentSize.height / 2);
      hooked = box;
    }
  } else if (m.posType == QuestingType::ladderbelow && m.questType == QuestingType::diamond &&
             m.actionType == QuestingActionType::onSecondJump) {
    auto diamond = Diamond::create();
    if (diamond) {
      diamond->setHookQ(q);
      // One diamond width past the question's right edge: node x 100, question width 80 and
      // diamond width 40 give 220.
      diamond->setPosition(nodePos.x + size.width + diamond->contentSize.width, nodePos.y + kDiamondRise);
      hooked = diamond;
    }
  }
  if (hooked) {
    parent.addChild(hooked, GlobalParam::OrderLevel::norLvl_3);
    // Only the collectable goes into buildings; the question itself is kept in questions.
    buildings.push_back(hooked);
  }

  parent.addChild(q, GlobalParam::OrderLevel::norLvl_3);
  questions.push_back(q);
  return size;
}

}  // namespace zolvi::Questions
