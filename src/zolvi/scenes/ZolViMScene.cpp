/*
 * Shows the main menu: init lays out the background and the prop bar, and the first onEnter adds
 * the music, the buttons and the role carousel. A selection in the carousel stores the role in
 * ZolviTemp, plays its sound and swaps the name picture. The prop counters are filled from
 * ZVPlayer once in init and again on each PropsChange message. On the way back to the hub, dispose
 * empties the menu before the frame is cleaned.
 */
#include "zolvi/scenes/ZolViMScene.h"

#include <string>

#include "core/base/BaseStartMovieScene.h"
#include "core/effect/ButtonEffect.h"
#include "core/global/GlobalClient.h"
#include "core/manager/MusicManager.h"
#include "core/util/GFuncs.h"
#include "engine/app/Director.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "zolvi/ZolviInit.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/global/AssetGlobal.h"
#include "zolvi/global/HubMode.h"
#include "zolvi/global/ZolviGlobal.h"
#include "zolvi/view/components/DialogParts.h"
#include "zolvi/view/infoPanel/InfoPanel.h"
#include "zolvi/view/rotaionEffect/PicReader.h"
#include "zolvi/view/set/Set.h"

namespace zolvi {
namespace {

constexpr std::array<const char*, 4> kIcons{"img/UI0_itemicon_Iredpotion.png", "img/UI0_itemicon_Ibluepotion.png",
                                            "img/UI0_itemicon_Irerose.png", "img/UI0_itemicon_Iflyshoes.png"};
// Places in eighths of the screen width from the bar's origin. At a width of 1200 a unit is 150,
// so the icons stand at -225, -75, 75 and 225, each count 30 further right.
constexpr std::array<float, 4> kIconAt{-1.5f, -0.5f, 0.5f, 1.5f};

}  // namespace

bool ZolViMScene::init() {
  if (!engine::Scene::init()) return false;
  setName("ZolViMScene");
  const engine::Size size = engine::director().getVisibleSize();
  const float w = size.width, h = size.height;

  if (auto bg = engine::Sprite::create("img/tvbq_mainui_bg_03.jpg")) {
    bg->setPosition(w / 2, h / 2);
    const float iw = bg->getContentSize().width;
    if (iw > 0 && w > iw) bg->setScale(w / iw);
    addChild(bg);
  }

  bar_ = engine::Node::create();
  bar_->setName("propBar");
  bar_->setContentSize({w * 6.f / 9.f, 90.f});
  bar_->setPosition(w / 2 - 80, h - 50);
  addChild(bar_, 20);
  if (auto frame = engine::Scale9Sprite::create("img/UI0_topitemframe.png")) {
    frame->setContentSize({bar_->getContentSize().width * 0.9f, 90.f});
    frame->setPosition(70, 0);
    bar_->addChild(frame);
  }
  const float u = w / 8.f;
  for (std::size_t i = 0; i < 4; ++i) {
    if (auto icon = engine::Sprite::create(kIcons[i])) {
      icon->setPosition(kIconAt[i] * u, 0);
      bar_->addChild(icon, 9);
    }
    counters_[i] = core::NumNode::create();
    counters_[i]->setName("propCount" + std::to_string(i + 1));
    counters_[i]->setPosition(kIconAt[i] * u + 30, 0);
    bar_->addChild(counters_[i], 10);
  }
  updateProps();
  return true;
}

ZolViMScene::~ZolViMScene() { core::message.removeMessageByTarget(this); }

// The counts must keep the order of kIcons, since icon and counter share an index. All four
// counters have to exist, so init calls this only after its loop.
void ZolViMScene::updateProps() {
  const std::array<int, 4> counts{ZVPlayer.RedPorpNum, ZVPlayer.BluePorpNum, ZVPlayer.BbtNum, ZVPlayer.FxxNum};
  for (std::size_t i = 0; i < 4; ++i) {
    core::NumNode::Cfg cfg;
    cfg.nums = counts[i];
    cfg.type = core::NumNode::type::Normal;
    cfg.height = 20.f;
    counters_[i]->setInfo(cfg);
  }
}

void ZolViMScene::onPropsChange(core::MsgPayload&) { updateProps(); }

void ZolViMScene::onEnter() {
  engine::Scene::onEnter();
  // The scene can be entered more than once; the flag keeps a second entry from adding another set
  // of buttons and another carousel.
  if (entered_) return;
  entered_ = true;
  core::musicManager.stopMusic();
  core::musicManager.playMusic("music/music_background.mp3", true);
  buildButtons();

  const engine::Size size = engine::director().getVisibleSize();
  const float w = size.width, h = size.height;
  carousel_ = core::EPlayer::create(core::EPnode::reader<PicReader>(), 5, w / 2 - 150, h / 2 - 150,
                                    {w / 2, h / 2 + 50}, 90.0, 0.4f);
  carousel_->setName("carousel");
  addChild(carousel_, 10);
  std::weak_ptr<ZolViMScene> weak = std::static_pointer_cast<ZolViMScene>(shared_from_this());
  // The carousel is a child of the scene, so its callback holds the scene weakly to avoid a cycle
  // of owners.
  carousel_->onSelect([weak](const std::shared_ptr<core::EPnode>& item) {
    if (auto self = weak.lock(); self && item) self->onRoleSelected(item->getIndex());
  });
  if (auto stage = engine::Sprite::create("img/tvbq_mainui_bg_02.png")) {
    stage->setPosition(w / 2, h / 2 - 100);
    addChild(stage, 0);
  }

  core::message.addMessage(this, std::string(MsgType::PropsChange), &ZolViMScene::onPropsChange);
}

void ZolViMScene::onRoleSelected(int n) {
  ZolviTemp.selectPalyerIndex = n;
  engine::print("obj:getIndex() == {}", n);
  // Cuts off the sound of the role chosen before, so quick changes do not play over each other.
  core::musicManager.stopEffects();
  core::musicManager.playEffect("music/baby" + std::to_string(n) + ".mp3", false);
  // The old name goes before the lookup, so an index without a role leaves no name on screen. By
  // then the index is already stored in ZolviTemp.
  if (name_) {
    name_->removeFromParent();
    name_.reset();
  }
  const RoleAsset* role = AssetGlobal.AssetPlayer.byIndex(n);
  if (!role) return;
  name_ = engine::Sprite::create(std::string(role->nameUrl));
  if (!name_) return;
  name_->setName("roleName");
  name_->setPosition(engine::director().getVisibleSize().width / 2, 50);
  addChild(name_, 11);
}

void ZolViMScene::buildButtons() {
  const engine::Size size = engine::director().getVisibleSize();
  const float w = size.width, h = size.height;

  auto set = engine::ui::Button::create("img/tvbq_mainui_ICON_mysetting.png");
  set->setName("settings");
  set->setPosition(90, 50);
  addChild(set, 99);
  // The corner buttons' pictures are larger than their margins: they move in to stand whole.
  dialogparts::keepOnScreen(*set, size);
  core::ButtonEffect.addClickEffect(set, [] {
    requireZv("zolvi.view.set.Setting");
    core::GFuncs::showWin(Set::create());
  });

  auto record = engine::ui::Button::create("img/tvbq_mainui_ICON_mynotebook.png");
  record->setName("record");
  record->setPosition(w - 70, h - 50);
  addChild(record, 99);
  dialogparts::keepOnScreen(*record, size);
  core::ButtonEffect.addClickEffect(record, [] {
    requireZv("zolvi.view.infoPanel.InfoPanel");
    core::GFuncs::showWin(InfoPanel::create());
  });

  auto start = engine::ui::Button::create("img/UI_framebutton_yellow.png");
  start->setName("start");
  // With nine-part scaling on, the picture is stretched to 260 by 100 with its borders kept,
  // rather than scaled as a whole.
  start->setScale9Enabled(true);
  start->setContentSize({260.f, 100.f});
  start->setPosition(w - 150, 60);
  if (auto caption = engine::Sprite::create("img/UI0enter_button_jryx.png")) start->setCaption(caption);
  addChild(start, 99);
  dialogparts::keepOnScreen(*start, size);
  std::weak_ptr<ZolViMScene> weak = std::static_pointer_cast<ZolViMScene>(shared_from_this());
  core::ButtonEffect.addClickEffect(start, [weak] {
    auto self = weak.lock();
    if (!self) return;
    // Reads the role standing in front at the moment of the click, which also covers a start
    // without any selection callback. With no front item the stored index stays as it was.
    if (self->carousel_) {
      if (auto front = self->carousel_->getCurSelect()) ZolviTemp.selectPalyerIndex = front->getIndex();
    }
    replaceSceneZv("zolvi.scenes.SelectGScene");
  });

  if (isHubMode()) {
    auto back = engine::ui::Button::create("img/backorvelane.png");
    back->setName("backToHub");
    back->setPosition(50, h - 50);
    addChild(back, 99);
    dialogparts::keepOnScreen(*back, size);
    core::ButtonEffect.addClickEffect(back, [weak] {
      core::musicManager.stopMusic();
      // Nothing on the menu may act once the record is torn down: a click or a dialog left on it
      // would save the record's defaults over the player's.
      if (auto self = weak.lock()) self->dispose();
      // The order matters: the menu is emptied first, then the hub is called, and the frame is
      // cleaned last.
      core::GlobalClient.backToGameCenter();
      cleanZolViFrame();
    });
  }
}

void ZolViMScene::dispose() {
  // The message target goes first, because updateProps writes through counters_, which is emptied
  // below. The members are released before the children are removed, so they do not keep the
  // removed nodes alive. entered_ stays true, so entering again would not rebuild the menu.
  core::message.removeMessageByTarget(this);
  stopAllActions();
  carousel_.reset();
  name_.reset();
  bar_.reset();
  counters_ = {};
  removeAllChildren();
}

void ZolViMScene::onExit() {
  core::musicManager.stopEffects();
  core::message.removeMessageByTarget(this);
  auto& data = engine::armatureDataManager();
  // Gives back the animation data of the rainbow effect and of every role in the table, not just
  // the selected one, so whatever needs them next has to load them again.
  data.unload(engine::ArmatureDataManager::pathForName("quil_effect_uirinbow"));
  for (const RoleAsset& role : AssetGlobal.AssetPlayer.roles)
    data.unload(engine::ArmatureDataManager::pathForName(std::string(role.Ani)));
  engine::print("···ZolViMScene:onExit...");
  engine::Scene::onExit();
}

// The module hands out a maker, so each call builds a new menu with entered_ still false.
ENGINE_MODULE(ZolViMScene::kModule, []() -> std::any {
  return core::SceneMaker([]() -> std::shared_ptr<engine::Scene> { return ZolViMScene::create(); });
});

}  // namespace zolvi
