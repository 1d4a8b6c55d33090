/*
 * Runs the per-frame contact pass of an endless run. update samples the runner's points, sweeps
 * the world layer's buildings and then its questions through testObject, and lets the runner drop
 * when neither sweep reported contact. The pass is gated by IsPause, IsMonsterPause and IsGameOver
 * together with the shared ZolviTemp, whose weak cq names the current question. A death goes
 * through gameOver to the revive tip, which leads either to reset and back into the pass or to the
 * score and error views. mapLayer must be set before lazyInit, since the runner becomes its child
 * there.
 */
#include "zolvi/layers/EndlessLayer.h"

#include "core/base/BaseStartMovieScene.h"
#include "core/global/CoreMesgType.h"
#include "core/manager/MessageManager.h"
#include "core/manager/MusicManager.h"
#include "core/util/GFuncs.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/entity/Actor.h"
#include "zolvi/entity/Building.h"
#include "zolvi/entity/question/Question.h"
#include "zolvi/layers/EndlessMapLayer.h"
#include "zolvi/manager/BuffManager.h"
#include "zolvi/view/gameover/ReviveTip.h"
#include "zolvi/view/gameover/ScoreView.h"
#include "zolvi/view/wrongQuestion/ErrorView.h"

namespace zolvi {

using engine::Vec2;

// Taken once per frame before the sweeps, so objects are tested against the same pose even when an
// earlier reaction has already moved the runner.
struct EndlessLayer::Points {
  Vec2 leftBottom, rightBottom, leftTop, rightTop, centre;
};

namespace {

bool isGround(const Building& b) {
  return b.isType(BuildingType::GroundL) || b.isType(BuildingType::GroundM) || b.isType(BuildingType::GroundH);
}

// Pairs laddertop with LadderTop and ladderbelow with LadderDown. Any other pairing is false, and
// sweepQuestions then drops such a question as the current one.
bool onRunnerRow(const Question& q, const Actor& actor) {
  const QuestingType row = q.questModel->posType;
  return (actor.CurPosState == Actor::PosState::LadderTop && row == QuestingType::laddertop) ||
         (actor.CurPosState == Actor::PosState::LadderDown && row == QuestingType::ladderbelow);
}

}  // namespace

std::shared_ptr<EndlessLayer> EndlessLayer::create() { return engine::createNode<EndlessLayer>(); }

bool EndlessLayer::init() {
  if (!core::BaseLayer::init()) return false;
  setName(kClassName);
  IsGameOver = false;
  IsPause = true;
  IsMonsterPause = false;
  IsContact = false;
  return true;
}

float EndlessLayer::visibleWidth() const { return engine::director().getVisibleSize().width; }

// Objects keep their place in the world layer while the layer slides, so the two are added: an
// object at 1700 under a layer at -1000 shows at 700.
float EndlessLayer::screenX(const Building& object) const {
  return object.pos.x + (mapLayer ? mapLayer->getPositionX() : 0.f);
}

// When a check fails, nothing is scheduled and IsPause stays true, so the run never steps without
// a runner.
void EndlessLayer::lazyInit() {
  if (!mapLayer) {
    engine::printError("EndLessLayer.lazyInit: no world layer; the run cannot start");
    return;
  }
  actor = Actor::create();
  if (!actor) {
    engine::printError("EndLessLayer.lazyInit: no runner could be made; the run cannot start");
    return;
  }
  const float half = engine::director().getVisibleSize().height / 2.f;
  actor->setPosition(0.f, half + actor->engine::Node::getContentSize().height / 2.f);
  mapLayer->addChild(actor, GlobalParam::OrderLevel::norLvl_5);
  scheduleUpdate([this](float dt) { update(dt); });
  updateRegistered_ = true;
  IsPause = false;
  actor->startRun();
}

void EndlessLayer::update(float dt) {
  if (!actor || !mapLayer) return;
  // IsPause holds the step only while a current question exists; once cq has expired, the world
  // goes on even with the flag still set.
  if (ZolviTemp.isPause || IsMonsterPause || ZolviTemp.isTimePause || IsGameOver ||
      (IsPause && !ZolviTemp.cq.expired())) {
    ZolviTemp.backMove = false;
    return;
  }
  if (actor->getPositionY() < 0) {
    actor->playDropBackAnim([this] { gameOver("人物掉到屏幕外了"); });
    return;
  }
  if (ZolviGlobal.buffManager) ZolviGlobal.buffManager->refreshBuff();

  const Points p{actor->getLeftBottomPos(), actor->getRightBottomPos(), actor->getLeftTopPos(),
                 actor->getRightTopPos(), actor->getCenterPos()};
  // Cleared before both sweeps and raised by testObject, so it sums up the whole frame: one touch
  // is enough to keep the runner from dropping.
  IsContact = false;
  sweepBuildings(p);
  sweepQuestions(p);
  if (!IsContact) actor->drop();
  actor->logic(dt);
}

// Every reaction type counts as contact, None included, so an object can hold the runner up
// without changing its state. IsContact is only raised here, never lowered.
bool EndlessLayer::testObject(Building& object, const Points& p) {
  if (!object.isJoinContact()) return false;
  const ContactResult r = object.startContact(p.leftBottom, p.rightBottom, p.leftTop, p.rightTop, p.centre, *actor);
  if (!r.isContact) return false;
  IsContact = true;
  switch (r.type) {
    case ContactLogicType::None:
      break;
    case ContactLogicType::Move:
      actor->changeState(IsGameOver ? Actor::State::STOP : Actor::State::MOVE);
      break;
    case ContactLogicType::MoveBack:
      if (!IsGameOver) actor->playDropBackAnim([this] { gameOver("MoveBack"); });
      break;
    case ContactLogicType::Fire:
      actor->playFireEatAnim([this] { gameOver("Fire"); });
      break;
    case ContactLogicType::Flower:
      actor->playFlowerEatAnim([this] { gameOver("Flower"); });
      break;
    case ContactLogicType::Eat:
      actor->playEatAnim([this] { gameOver("Eat"); });
      break;
    case ContactLogicType::Stop:
      actor->changeState(Actor::State::STOP);
      break;
    case ContactLogicType::Pause: {
      // Only a question can halt the world. Another building that reports Pause still counts as
      // contact but has no further effect.
      auto* q = dynamic_cast<Question*>(&object);
      if (!q) break;
      const auto& m = *q->questModel;
      engine::printLog("题目暂停返回", "位置:{} 类型:{} 动作:{} 题目:{} NO.{}", name(m.posType), name(m.questType),
                       name(m.actionType), m.queststr, m.curqc);
      // Only the current question halts the world; another one's gate just holds the runner.
      auto cq = ZolviTemp.cq.lock();
      if (cq && cq.get() == q) {
        IsPause = true;
        if (!cq->isruncd) cq->startcd();
      }
      break;
    }
    case ContactLogicType::Jump:
      actor->playNormalJumpUp();
      break;
    case ContactLogicType::JumpToH:
      actor->jumpToH(r.h);
      break;
  }
  return true;
}

void EndlessLayer::sweepBuildings(const Points& p) {
  const float w = visibleWidth();
  auto& list = mapLayer->buildings;
  std::vector<std::shared_ptr<Building>> leaving;
  // By index, holding each object while it is asked: a reaction may change the world.
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::shared_ptr<Building> b = list[i];
    if (!b) continue;
    const float sx = screenX(*b);
    // The right edge must be past the left screen border: a piece 200 wide leaves at screen x -201
    // and stays at -200.
    if (sx + b->contentSize.width < 0) {
      leaving.push_back(b);
      continue;
    }
    if (sx <= w && b->rightX() >= p.leftBottom.x && b->leftX() <= p.rightBottom.x) testObject(*b, p);
  }
  // Objects that left are taken out after the walk, never while it runs.
  for (const auto& b : leaving) {
    std::erase(list, b);
    b->removeFromParent();
  }
}

void EndlessLayer::sweepQuestions(const Points& p) {
  const float w = visibleWidth();
  auto& list = mapLayer->questions;
  std::vector<std::shared_ptr<Question>> leaving;
  const auto& temp = ZolviTemp;
  const bool ladderDone = temp.totalN >= temp.beforeLaderNum + temp.laderNum;

  for (std::size_t i = 0; i < list.size(); ++i) {
    std::shared_ptr<Question> q = list[i];
    if (!q) continue;
    const float sx = screenX(*q);
    const float qw = q->contentSize.width;
    if (sx + qw < 0) {
      leaving.push_back(q);
      // The leaving list keeps the question alive until the end of the sweep, so the weak cq would
      // not expire by itself and would block the choice of a successor.
      if (ZolviTemp.cq.lock() == q) ZolviTemp.cq.reset();
      continue;
    }

    if (q->hasReply) {
      q->stopEffect();
    } else {
      auto cq = ZolviTemp.cq.lock();
      // When the runner has changed rows, the old question gives up its place before the choice
      // below, so one of the new row can take it in the same pass.
      if (cq && !onRunnerRow(*cq, *actor)) {
        cq->stopEffect();
        ZolviTemp.cq.reset();
        cq.reset();
      }
      if (onRunnerRow(*q, *actor)) {
        q->showNormal();
        if (!cq) {
          // A question is chosen as it starts to enter the screen, and its countdown waits for a
          // later pass when it is further in. With w 1000 and qw 200, it is chosen from screen x
          // 1100 and the countdown starts from 900, provided the runner has not passed it.
          if (sx - qw / 2 <= w && q->beforAllows()) {
            ZolviTemp.cq = q;
            q->startEffect();
          }
        } else if (cq == q && !q->isruncd && sx + qw / 2 <= w && q->pos.x > actor->getPositionX()) {
          q->startcd();
        }
      } else {
        q->showNoReach();
      }
    }

    // Which row is drawn normal and asked, by where the runner is.
    const bool groundRow = q->questModel->posType == QuestingType::ladderbelow;
    // The window opens kGateReach early: with the right foot at 300, a question whose left edge is
    // at 345 is already tested, since 345 - 50 = 295.
    const bool inWindow = q->leftX() - kGateReach <= p.rightBottom.x && q->rightX() >= p.leftBottom.x;
    bool tested = false;
    // Serves the cases where the ground row is the one being asked. With onlyAhead, a question
    // whose pos.x the runner's centre has already passed is left untested, so a runner coming down
    // is not stopped by it.
    auto groundCase = [&](bool onlyAhead) {
      if (groundRow) {
        q->showNormal();
        if (inWindow && (!onlyAhead || p.centre.x <= q->pos.x)) {
          testObject(*q, p);
          tested = true;
        }
      } else {
        q->showNoReach();
      }
    };
    if (ZolviTemp.state && actor->CurState == Actor::State::DROP && ladderDone) {
      groundCase(true);
    } else if (ZolviTemp.laderNum > 0 && ZolviTemp.state && actor->CurPosState == Actor::PosState::LadderDown &&
               ladderDone && !ZolviTemp.laderFlag) {
      // Raised before the test, so this case takes one question; while the flag stands, later ones
      // skip it.
      ZolviTemp.laderFlag = true;
      groundCase(true);
    } else if (actor->CurPosState == Actor::PosState::LadderTop) {
      if (!groundRow) {
        q->showNormal();
        if (inWindow) {
          testObject(*q, p);
          tested = true;
        }
      } else {
        q->showNoReach();
      }
    } else {
      groundCase(false);
    }
    // IsContact may already be true from the building sweep, so a tested question can end the walk
    // without touching the runner. Questions further down the list wait for the next frame.
    if (tested && IsContact) break;
  }
  for (const auto& q : leaving) {
    std::erase(list, q);
    q->removeFromParent();
  }
}

void EndlessLayer::gameOver(const std::string& cause) {
  // One death, one offer: a second death call of the same life changes nothing.
  if (IsGameOver) return;
  engine::print("gameover info:{}", cause);
  core::musicManager.playEffect("music/music_fail.mp3", false);
  IsGameOver = true;
  if (actor) actor->changeState(Actor::State::DIE);

  // The tip's callbacks hold the layer weakly: an open tip does not keep it alive, and a tap after
  // it is gone does nothing.
  std::weak_ptr<EndlessLayer> self = std::static_pointer_cast<EndlessLayer>(shared_from_this());
  core::TipCfg cfg;
  cfg.okFun = [self] {
    auto layer = self.lock();
    if (!layer) return;
    // The flower is taken and saved before the revive, then listeners are told of the change. With
    // BbtNum 1 the revive leaves 0, and without a new flower the next offer leads to the score.
    if (ZVPlayer.BbtNum >= 1) {
      --ZVPlayer.BbtNum;
      ZVPlayer.saveValues();
      core::message.sendMessage(core::MsgPayload(std::string(MsgType::PropsChange)));
      layer->reset();
    } else {
      // Without a flower the run cannot go on: the way out is the one Cancel takes, with a word
      // on why. The tip opens last so that it stands over the score until the child taps it away.
      engine::print("EndLessLayer: revive asked for without a flower; to the score");
      layer->openScoreView();
      core::MsgPayload tip(core::CoreMesgType::showFloatMsg);
      tip.set("info", std::string(kNoFlowerTip));
      core::message.sendMessage(tip);
    }
  };
  cfg.cancelFun = [self] {
    if (auto layer = self.lock()) layer->openScoreView();
  };
  core::GFuncs::showTip<ReviveTip>(this, cfg);
}

// Confirming the score opens the error view on this layer, and confirming that one replaces the
// scene. The last callback captures nothing, so it works without the layer.
void EndlessLayer::openScoreView() {
  std::weak_ptr<EndlessLayer> self = std::static_pointer_cast<EndlessLayer>(shared_from_this());
  core::TipCfg score;
  score.okFun = [self] {
    auto layer = self.lock();
    if (!layer) return;
    core::TipCfg errors;
    errors.okFun = [] {
      core::BSMScene::replaceWith("zolvi.scenes.ZolViMScene");
    };
    core::GFuncs::showTip<ErrorView>(layer.get(), errors);
  };
  core::GFuncs::showTip<ScoreView>(this, score);
}

void EndlessLayer::reset() {
  ZolviTemp.BossFlag = false;
  core::musicManager.playEffect("music/music_relive.mp3", false);
  if (!actor || !mapLayer) return;
  actor->changeState(Actor::State::JUMPUP2);

  std::shared_ptr<Building> piece = mapLayer->getNextGroundBuild(actor->getPositionX());
  if (!piece) {
    // Ground is always laid to the right screen edge, so this is a damaged world: take the last piece.
    for (auto it = mapLayer->buildings.rbegin(); it != mapLayer->buildings.rend(); ++it)
      if (*it && isGround(**it)) {
        piece = *it;
        break;
      }
  }
  if (piece) {
    // The runner comes back above the middle of the piece, 100 over its top: a piece at (800, 50)
    // sized 200 by 120 gives (900, 270).
    actor->reset(Vec2(piece->pos.x + piece->contentSize.width / 2, piece->pos.y + piece->contentSize.height + 100));
  } else {
    engine::printError("EndLessLayer.reset: no ground piece in the world; the runner falls from where it is");
    actor->reset(Vec2(actor->getPositionX(), engine::director().getVisibleSize().height));
  }
  // Lowered after the runner has been placed, because both flags can hold update back and the next
  // step must already see the new position.
  IsPause = false;
  IsGameOver = false;
  actor->startRun();
}

void EndlessLayer::dispose() {
  core::message.removeMessageByTarget(this);
  // Cleared only when it still points here, so another layer registered in its place is left
  // alone.
  if (ZolviGlobal.tgLayer.lock().get() == this) ZolviGlobal.tgLayer.reset();
}

}  // namespace zolvi
