/*
 * Builds the picture and pedestal of one carousel card and sets both floating. Each has its own
 * slot in timers_ for the delayed start, and the slots are emptied on exit and again on
 * destruction.
 */
#include "zolvi/view/rotaionEffect/PicReader.h"

#include "engine/action/Actions.h"
#include "engine/module/ModuleLoader.h"
#include "engine/scene/Sprite.h"
#include "zolvi/global/AssetGlobal.h"

namespace zolvi {

PicReader::~PicReader() { cancelTimers(); }

// The first move lifts the node by 5 and ends as the delay runs out. The loop then goes down 10
// and up 10, so the node swings between 5 above and 5 below its place.
void PicReader::floatLater(const engine::Node::Ptr& node, std::size_t slot) {
  node->runAction(engine::MoveBy::create(0.5f, {0.f, 5.f}));
  std::weak_ptr<engine::Node> weak = node;
  timers_[slot] = engine::timers().once(kFloatDelay, [weak] {
    if (auto n = weak.lock())
      n->runAction(engine::RepeatForever::create(engine::Sequence::create(
          engine::MoveBy::create(1.f, {0.f, -10.f}), engine::MoveBy::create(1.f, {0.f, 10.f}))));
  });
}

std::pair<engine::Node::Ptr, engine::Node::Ptr> PicReader::_initEffect() {
  const RoleAsset* role = AssetGlobal.AssetPlayer.byIndex(_index);
  auto picture = role ? engine::Sprite::create(std::string(role->picUrl)) : nullptr;
  // An unknown role or a missing picture gives an empty sprite, so the code below never meets
  // null.
  if (!picture) picture = engine::Sprite::create();
  picture->setName("rolePicture" + std::to_string(_index));
  contentSize = picture->getContentSize();
  floatLater(picture, 0);

  auto pedestal = engine::Sprite::create(kPedestal);
  if (!pedestal) pedestal = engine::Sprite::create();
  pedestal->setName("rolePedestal" + std::to_string(_index));
  floatLater(pedestal, 1);
  addChild(pedestal);
  return {picture, pedestal};
}

void PicReader::cancelTimers() {
  for (auto& id : timers_) {
    if (id) engine::timers().cancel(id);
    id = 0;
  }
}

void PicReader::onExit() {
  core::EPnode::onExit();
  cancelTimers();
}

ENGINE_MODULE(PicReader::kModule, []() -> std::any { return core::EPnode::reader<PicReader>(); });

}  // namespace zolvi
