/*
 * Draws one weighted drop when a gift box is first touched after a right answer, and plays its
 * opening. Creation loads the armature and copies the drop table with running sums, which the
 * later draw depends on. Opening picks a row from those sums, then either hides the box on the
 * armature's next movement event or lets an icon rise first. In the second case the drop message
 * goes out only when the icon has arrived.
 */
#include "zolvi/entity/GiftBox.h"

#include "core/global/GlobalClient.h"
#include "core/manager/MessageManager.h"
#include "engine/action/Actions.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Random.h"
#include "zolvi/entity/Diamond.h"
#include "zolvi/entity/question/Question.h"

namespace zolvi {
namespace {
constexpr float kIconRise = 100;
constexpr float kIconTime = 0.5f;
}  // namespace

bool GiftBox::init() {
  setType(BuildingType::GiftBox);
  curAni = "quil_effect_giftbox";
  curState = "close";
  hasget = false;
  initPosition();
  engine::armatureDataManager().load(engine::ArmatureDataManager::pathForName(curAni));
  _ani = engine::Armature::create(curAni);
  if (_ani) {
    _ani->getAnimation()->play(curState);
    addChild(_ani, 10);
    setContentSize(_ani->getContentSize());
    contentSize = _ani->getContentSize();
  }
  prepareDrops();
  return true;
}

void GiftBox::prepareDrops() {
  const DropConfigTable& table = zolvi::dropConfig();
  int sum = 0;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    // A copy, so changing the weight here leaves the shared table as it was for other boxes.
    DropRow row = table.rows[i];
    // Diamonds come out of gift boxes only inside the hub.
    if (row.key == "dia" && core::GlobalClient.hasGameCenter().empty()) row.wei = 0;
    sum += row.wei;
    // The weight's running sum: weights 10, 0 and 30 give 10, 10 and 40, and totalv becomes 40.
    row.values = sum;
    dropConfig[i] = row;
  }
  totalv = sum;
}

const DropRow* GiftBox::rowFor(int r) const {
  if (r < 1 || r > totalv) return nullptr;
  // With sums 10, 10 and 40, r = 10 takes the first row and r = 11 the third; the row of weight 0
  // is never drawn.
  for (const DropRow& row : dropConfig)
    if (row.wei > 0 && row.values >= r) return &row;
  return nullptr;
}

std::string GiftBox::iconFor(std::string_view key) {
  if (key == "dia") return "img/prop_cion.png";
  if (key == "redy") return "img/UI0_itemicon_Iredpotion.png";
  if (key == "bluey") return "img/UI0_itemicon_Ibluepotion.png";
  if (key == "bbt") return "img/UI0_itemicon_Irerose.png";
  if (key == "fxx") return "img/UI0_itemicon_Iflyshoes.png";
  return "";
}

ContactResult GiftBox::startContact(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                                    engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor&) {
  if (Diamond::collectable(*this, hookq, hasget, leftBottomPos, rightBottomPos, leftTopPos, rightTopPos, centerPos)) {
    hasget = true;
    open();
  }
  return {false, ContactLogicType::None, 0};
}

void GiftBox::open() {
  hasget = true;
  // Without any weight there is no range from 1 to totalv to draw from, so the box goes without a
  // drop.
  if (totalv <= 0) {
    setVisible(false);
    return;
  }
  const int r = static_cast<int>(engine::random().range(1, totalv));
  // Points into this box's own dropConfig, so it must not be kept longer than the box.
  drawn = rowFor(r);
  curState = "open";
  if (_ani) _ani->getAnimation()->play(curState);
  // Weak, because the handler and the action below hang on the box's own children: a shared
  // pointer in the armature's handler would form a cycle and keep the box alive.
  std::weak_ptr<GiftBox> self = std::static_pointer_cast<GiftBox>(shared_from_this());

  if (!drawn || drawn->key == "nothing") {
    if (!_ani) {
      setVisible(false);
      return;
    }
    _ani->getAnimation()->setMovementEventCallFunc(
        [self](engine::Armature* a, engine::MovementEventType, const std::string&) {
          a->getAnimation()->stop();
          a->getAnimation()->setMovementEventCallFunc(nullptr);
          if (auto box = self.lock()) box->setVisible(false);
        });
    return;
  }

  auto icon = engine::Sprite::create(iconFor(drawn->key));
  addChild(icon, 5);
  const std::string dropType(drawn->dropType);
  icon->runAction(engine::Sequence::create(
      engine::MoveTo::create(kIconTime, engine::Vec2(0, kIconRise)), engine::CallFunc::create([self, dropType] {
        auto box = self.lock();
        if (!box) return;
        box->removeChildByName("dropIcon");
        core::MsgPayload payload{std::string(MsgType::GetSomeDrop)};
        payload.set("dropType", dropType);
        // The icon's end point in the map layer's space: for a box at (500, 300) that is (500,
        // 400), which is then converted to the screen.
        payload.set("pos", Diamond::screenPoint(*box, engine::Vec2(box->pos.x, box->pos.y + kIconRise)));
        core::message.sendMessage(payload);
        box->setVisible(false);
        if (box->_ani) box->_ani->getAnimation()->stop();
      })));
  icon->setName("dropIcon");
}

}  // namespace zolvi
