/*
 * Keeps the active buffs in a map and remembers the answer count at which each timed one began.
 * Counting an answer ends nothing by itself: the next refresh drops expired buffs first, then
 * passes what remains on to the runner, the shared speed bonus and the current question.
 */
#include "zolvi/manager/BuffManager.h"

#include <functional>

#include "core/manager/MusicManager.h"
#include "engine/module/ModuleLoader.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/entity/Actor.h"
#include "zolvi/entity/question/QMonster.h"
#include "zolvi/entity/question/Question.h"
#include "zolvi/global/ZolviGlobal.h"
#include "zolvi/layers/EndlessLayer.h"

namespace zolvi {

namespace {
// The shoes' speed bonus: the runner moves 4 + 0.5 x 100 units a frame.
constexpr double kShoesBonus = 100;


using BuffManagerMaker = std::function<std::shared_ptr<BuffManager>()>;
ENGINE_MODULE("zolvi.manager.BuffManager", [] { return std::any(BuffManagerMaker(&BuffManager::create)); });
}  // namespace

std::shared_ptr<BuffManager> BuffManager::create() { return std::make_shared<BuffManager>(); }

BuffManager::BuffManager() { ZolviTemp.curDiff = 0; }

bool BuffManager::hasBuff(std::string_view key) const { return _bufft.find(key) != _bufft.end(); }

std::optional<std::string> BuffManager::getBuff(std::string_view key) const {
  auto it = _bufft.find(key);
  if (it == _bufft.end()) return std::nullopt;
  return it->second;
}

// Adding an active key again keeps one entry and restarts its count. A key without a start count,
// such as RePlant, stays until removeBuff is called.
void BuffManager::addBuff(std::string_view key) {
  _bufft[std::string(key)] = std::string(key);
  if (key == buffs.InShoes) {
    shoesq = totalCount;
    core::musicManager.playEffect("music/music_fly.mp3", false);
  } else if (key == buffs.SlowDrug) {
    slowdq = totalCount;
  } else if (key == buffs.BrakeDrug) {
    brakeq = totalCount;
  }
  // The start count must be set by now, as this call checks expiry first: with totalCount 12 and
  // an old shoesq of 3, the new shoes would end at once (9 >= 5).
  refreshBuff();
}

void BuffManager::addCount() { totalCount += 1; }

void BuffManager::removeBuff(std::string_view key) {
  auto it = _bufft.find(key);
  if (it != _bufft.end()) _bufft.erase(it);
}

// Shoes put on at totalCount 7 end when it reaches 12; either potion ends after one more answer.
void BuffManager::checkBuff() {
  if (hasBuff(buffs.InShoes) && totalCount - shoesq >= counts.InShoes) removeBuff(buffs.InShoes);
  if (hasBuff(buffs.SlowDrug) && totalCount - slowdq >= counts.SlowDrug) removeBuff(buffs.SlowDrug);
  if (hasBuff(buffs.BrakeDrug) && totalCount - brakeq >= counts.BrakeDrug) removeBuff(buffs.BrakeDrug);
}

void BuffManager::refreshBuff() {
  auto layer = ZolviGlobal.tgLayer.lock();
  refreshBuff(layer ? layer->actor.get() : nullptr, ZolviTemp.cq.lock());
}

void BuffManager::refreshBuff(Actor* actor, const std::shared_ptr<Question>& cq) {
  checkBuff();
  if (hasBuff(buffs.InShoes)) {
    ZolviTemp.curDiff = kShoesBonus;
    // The runner ignores the request while it already flies.
    if (actor) actor->changeState(Actor::State::FLY);
  } else if (actor && actor->IsInvcb) {
    ZolviTemp.curDiff = 0;
    actor->changeState(Actor::State::FLYDOWN);
    // Clearing the flag makes the descent a single request instead of one at every refresh.
    actor->IsInvcb = false;
  }
  if (actor) {
    if (hasBuff(buffs.BrakeDrug)) {
      actor->IsInAddTime = true;
      actor->refectBuff();
    } else {
      actor->IsInAddTime = false;
    }
  }
  if (hasBuff(buffs.SlowDrug)) {
    // The cast yields null for an absent question or any kind but a monster, which then gets no
    // marker.
    if (auto monster = std::dynamic_pointer_cast<QMonster>(cq)) {
      monster->IsInAddTime = true;
      monster->refectBuff();
    }
  }
}

}  // namespace zolvi
