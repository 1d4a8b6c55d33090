/*
 * Turns the first touch after a right answer into one drop message carrying the object's place on
 * the screen. The contact call runs the collect test, marks the diamond taken, sends the message
 * and hides the node, and it reports no contact either way. Gift boxes share the static test and
 * the point conversion.
 */
#include "zolvi/entity/Diamond.h"

#include "core/manager/MessageManager.h"
#include "zolvi/entity/question/Question.h"

namespace zolvi {

bool Diamond::init() {
  initTexture("img/prop_diamond.png");
  setType(BuildingType::Diamond);
  hasget = false;
  return true;
}

bool Diamond::collectable(const Building& self, const std::weak_ptr<Question>& hookq, bool hasget,
                          engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                          engine::Vec2 rightTopPos, engine::Vec2 centerPos) {
  if (hasget) return false;
  // A false state covers an unanswered question as well as a wrongly answered one, so neither
  // gives anything.
  auto q = hookq.lock();
  if (!q || !q->state) return false;
  return self.isContact(centerPos) || self.isContact(rightBottomPos) || self.isContact(rightTopPos) ||
         self.isContact(leftBottomPos) || self.isContact(leftTopPos);
}

engine::Vec2 Diamond::screenPoint(const engine::Node& self, engine::Vec2 p) {
  const engine::Node* parent = self.getParent();
  return parent ? parent->convertToWorldSpace(p) : p;
}

ContactResult Diamond::startContact(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                                    engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor&) {
  if (collectable(*this, hookq, hasget, leftBottomPos, rightBottomPos, leftTopPos, rightTopPos, centerPos)) {
    // Hiding the node does not stop further contact calls; this flag does, so the drop is
    // announced once.
    hasget = true;
    core::MsgPayload payload{std::string(MsgType::GetSomeDrop)};
    payload.set("dropType", std::string(DropType::DropDiamond));
    payload.set("pos", screenPoint(*this, pos));
    core::message.sendMessage(payload);
    setVisible(false);
  }
  return {false, ContactLogicType::None, 0};
}

}  // namespace zolvi
