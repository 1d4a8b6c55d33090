/*
 * Lays out the title picture in init and plays its entrance from timers: the button 0.5 s after
 * the scene is made, the shine 0.15 s after the button, the rainbow and the waiting animals at 1
 * s. Each animal's start is counted from the rainbow's call, and the end of its curve tells it to
 * land. The scene's timer ids gather in timers_; cancelTimers cancels them together with the
 * animals' own, on leaving and again on destruction. The recommendation button sends a gate
 * message first, and the gate's okFun opens the panel held in panel_.
 */
#include "zolvi/scenes/StartScene.h"

#include <cmath>

#include "config/config.h"
#include "core/base/BaseStartMovieScene.h"
#include "core/effect/ButtonEffect.h"
#include "core/global/CoreGlobals.h"
#include "core/global/CoreMesgType.h"
#include "core/manager/MessageManager.h"
#include "core/manager/MusicManager.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/device/ChannelSdk.h"
#include "engine/device/OpenUrl.h"
#include "engine/device/Platform.h"
#include "engine/module/ModuleLoader.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "zolvi/ZolviInit.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/global/HubMode.h"

namespace zolvi {
namespace {

using engine::Vec2;

// Scales a full-screen picture up to the screen's width on a screen wider than the picture.
void coverWidth(engine::Node& node, float w, bool bothAxes) {
  // A picture 960 wide on a screen 1200 wide is scaled by 1200 / 960 = 1.25; on a narrower screen
  // it keeps its size. The test for a zero width keeps the division valid.
  const float iw = node.getContentSize().width;
  if (iw > 0 && w > iw) {
    const float s = w / iw;
    if (bothAxes) node.setScale(s);
    else node.setScaleX(s);
  }
}

std::shared_ptr<engine::ui::Button> pushButton(const std::string& image) {
  auto b = engine::ui::Button::create(image);
  return b;
}

}  // namespace

const std::array<StartScene::Run, 5>& StartScene::runs() {
  // The rows stand from left to right, but the rightmost animal starts first, so a later one never
  // has to pass those already landed. Number 5 sets off 0.1 s after the rainbow's call and lands
  // at 2.6 s; number 1 sets off at 5.2 s and lands at 6.3 s.
  static const std::array<Run, 5> table{{
      {1, 5.2, 1.1f, 1.6f, 10.f, 0.f, 170.f},
      {2, 4.4, 1.3f, 1.8f, 6.f, 0.f, 170.f},
      {3, 3.2, 1.6f, 2.8f, 6.f, -30.f, 170.f},
      {4, 1.7, 2.0f, 3.8f, 6.f, 0.f, 220.f},
      {5, 0.1, 2.5f, 5.3f, 6.f, 0.f, 250.f},
  }};
  return table;
}

// On a screen 1200 wide, number 3 ends at x = 1200 * 2.8 / 6 - 30 = 530. A number without a row
// gives a default point.
Vec2 StartScene::endPoint(int number, float w) {
  for (const Run& r : runs())
    if (r.number == number) return {w * r.num / r.den + r.dx, r.y};
  return {};
}

bool StartScene::init() {
  if (!engine::Scene::init()) return false;
  const engine::Size size = engine::director().getVisibleSize();
  const float w = size.width, h = size.height;

  ZolviTemp.curDiff = 1;
  ZolviTemp.selectPalyerIndex = 5;

  auto bg = engine::Sprite::create("img/startg.jpg");
  if (bg) {
    bg->setPosition(w / 2, h / 2);
    coverWidth(*bg, w, true);
    addChild(bg, -1);
  }
  if (auto c = engine::Sprite::create("img/entercloud1.png")) {
    c->setPosition(170, 140);
    addChild(c, 1);
  }
  if (auto c = engine::Sprite::create("img/entercloud2.png")) {
    c->setPosition(w - 240, 150);
    addChild(c, 1);
  }

  logo_ = engine::Sprite::create("img/logo.png");
  if (logo_) {
    logo_->setName("logo");
    const float lh = logo_->getContentSize().height;
    // Starts just above the screen and comes to rest at h - 0.6 * lh. With a logo 200 high the
    // centre starts at h + 100, drops 220 to h - 120, bounces up to h - 100 and settles at h -
    // 120.
    logo_->setPosition(w / 2, h + lh / 2);
    addChild(logo_, 1);
    logo_->runAction(engine::Sequence::create(engine::MoveBy::create(0.3f, {0.f, -1.1f * lh}),
                                              engine::MoveBy::create(0.2f, {0.f, 20.f}),
                                              engine::MoveBy::create(0.1f, {0.f, -20.f})));
  }

  auto recommend = pushButton("img/cn_tuijian_06.png");
  recommend->setName("recommend");
  recommend->setAnchorPoint({0.5f, 1.f});
  recommend->setPosition(100, h);
  addChild(recommend, 1);
  std::weak_ptr<StartScene> weak = std::static_pointer_cast<StartScene>(shared_from_this());
  // The gate may answer long after the click, so okFun looks the scene up again through the weak
  // pointer; if the title is gone by then, nothing opens.
  core::ButtonEffect.addClickEffect(recommend, [weak] {
    core::MsgPayload gate(core::CoreMesgType::showChildLockView);
    gate.set("okFun", std::function<void()>([weak] {
      if (auto self = weak.lock()) self->showPromotion();
    }));
    gate.set("cancelFun", std::function<void()>([] {}));
    core::message.sendMessage(gate);
  });

  after(kButtonAt, [this] { showEnterButton(); });
  after(kRainbowAt, [this] { showRainbowAndAnimals(); });

  // The start of the play period is stored in whole seconds and saved at once. In hub mode nothing
  // is added or saved here.
  if (!isHubMode()) {
    ZVPlayer.LoginTime.push_back(static_cast<std::int64_t>(std::floor(engine::clock().wallSeconds())));
    ZVPlayer.saveValues();
  }
  return true;
}

StartScene::~StartScene() { cancelTimers(); }

// Runs fn once after the delay. The callers' functions capture a plain this, so the weak pointer
// is locked first and holds the scene alive for the length of the call. It uses shared_from_this,
// so the scene must already be owned by a shared pointer, even during init.
void StartScene::after(double seconds, std::function<void()> fn) {
  std::weak_ptr<StartScene> weak = std::static_pointer_cast<StartScene>(shared_from_this());
  timers_.push_back(engine::timers().once(seconds, [weak, fn = std::move(fn)] {
    if (auto self = weak.lock()) fn();
  }));
}

void StartScene::showEnterButton() {
  const engine::Size size = engine::director().getVisibleSize();
  enter_ = pushButton("img/enterB.png");
  enter_->setName("enter");
  enter_->setPosition(size.width / 2, size.height / 2);
  addChild(enter_, 1);
  // Wired at its resting scale, so the press effect grows it from 1, not from where it comes up.
  core::ButtonEffect.addClickEffect(enter_, [] { replaceSceneZv("zolvi.scenes.ZolViMScene"); });
  enter_->setScale(0.2f);
  // One beat lasts 2.5 + 4 * 0.1 = 2.9 s and ends at scale 1, so the next begins without a jump.
  auto pulse = engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(2.5f), engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.f),
      engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.f)));
  // A never-ending action cannot stand inside a sequence: the pulse starts once the button is up.
  engine::Node* button = enter_.get();
  // The callback keeps a plain pointer because it runs as the button's own action; an owning one
  // would let the button hold itself alive.
  enter_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.f),
                                             engine::CallFunc::create([button, pulse] { button->runAction(pulse); })));
  after(kShineAfter, [this] { showShine(); });
}

void StartScene::showShine() {
  const engine::Size size = engine::director().getVisibleSize();
  shine_ = engine::Sprite::create("img/enterBshining.png");
  if (!shine_) return;
  shine_->setName("shine");
  shine_->setPosition(size.width / 2, size.height / 2);
  // Shares order -1 with the background from init, so showing in front of it depends on equal
  // orders being drawn in the order they were added.
  addChild(shine_, -1);
  // A full turn in 9 s, as a RotateBy would, but taken in kShineSteps steps a second: a soft glow
  // turning 2 degrees at a step looks as smooth, and drawing a turned picture this large is most of
  // what the title costs while it waits.
  std::weak_ptr<StartScene> weak = std::static_pointer_cast<StartScene>(shared_from_this());
  timers_.push_back(engine::timers().schedule(1.0 / kShineSteps, true, [weak](double dt) {
    auto self = weak.lock();
    if (!self || !self->shine_) return;
    // The step follows the time really passed: 0.05 s turns it 2 degrees, a late tick of 0.1 s
    // turns it 4, so a turn still takes 9 s. The remainder keeps the angle below 360.
    const double turned = self->shine_->getRotation() + dt * 360.0 / kShineTurnSeconds;
    self->shine_->setRotation(static_cast<float>(std::fmod(turned, 360.0)));
  }));
}

void StartScene::showRainbowAndAnimals() {
  const engine::Size size = engine::director().getVisibleSize();
  const float w = size.width;
  if (auto rainbow = engine::Sprite::create("img/rinbow.png")) {
    rainbow->setName("rainbow");
    rainbow->setAnchorPoint({0.5f, 0.f});
    rainbow->setPosition(w / 2, 0);
    coverWidth(*rainbow, w, false);
    rainbow->setOpacity(0);
    addChild(rainbow, 0);
    rainbow->runAction(engine::FadeIn::create(0.5f));
  }
  // All five are made now and rock off the left edge until their turn. The timer copies its row
  // and holds the animal only weakly.
  for (const Run& run : runs()) {
    auto baby = Baby::create(run.number);
    baby->setPosition(-145, 330);
    addChild(baby, 99);
    baby->startRock();
    babies_.push_back(baby);
    std::weak_ptr<Baby> weakBaby = baby;
    after(run.startAfter, [this, weakBaby, run] {
      if (auto b = weakBaby.lock()) runAnimal(b, run);
    });
  }
  core::musicManager.playMusic("music/scenestart.mp3", true);
}

void StartScene::runAnimal(const std::shared_ptr<Baby>& baby, const Run& run) {
  const float w = engine::director().getVisibleSize().width;
  const Vec2 end = endPoint(run.number, w);
  std::weak_ptr<Baby> weak = baby;
  // Both control points lie at height 150, so the animal dips and then climbs to its place. Number
  // 4 goes from 330 to 220 and is at (330 + 3 * 150 + 3 * 150 + 220) / 8, about 181, halfway
  // through the curve.
  baby->runAction(engine::Sequence::create(
      engine::BezierTo::create(run.seconds, engine::BezierConfig{{0.f, 150.f}, {end.x, 150.f}, end}),
      engine::CallFunc::create([weak] {
        if (auto b = weak.lock()) b->land();
      })));
}

std::string StartScene::promotionLink(int gameId) {
  const auto& s = config::settings();
  // The key stays "0" when the channel SDK is off, on iOS, or when there is no channel agent.
  std::string key = "0";
  if (core::IS_CHANNEL_SDK && engine::platformName() != "ios") {
    if (engine::ChannelAgent* agent = engine::channelAgent()) key = agent->channelId();
  }
  // The channel id and the platform name come from outside the game: encoded, they stay values.
  return "http://" + s.HTTP_SERVER_PATH + ":" + std::to_string(s.HTTP_SERVER_PORT) +
         "/orvelane/Jump?gameid=" + std::to_string(gameId) +
         "&platform_key=" + engine::HttpClient::urlEncode(key) +
         "&os_type=" + engine::HttpClient::urlEncode(engine::platformName());
}

void StartScene::showPromotion() {
  // Closing first means two panels never stack. If the frame picture then fails to load, the old
  // panel is gone and panel_ stays empty.
  closePromotion();
  const engine::Size size = engine::director().getVisibleSize();
  auto cover = engine::LayerColor::create({0, 0, 0, 180}, size.width, size.height);
  cover->setName("promotion");
  auto frame = engine::Scale9Sprite::create("img/cy_zongtuijian_kuang.png", engine::Rect(90, 90, 10, 10));
  if (!frame) return;
  frame->setName("promotionFrame");
  frame->setPosition(size.width / 2, size.height / 2 - 50);
  cover->addChild(frame);
  const engine::Size fs = frame->getContentSize();

  auto close = pushButton("img/cy_zongtuijian_guanbi.png");
  close->setName("promotionClose");
  close->setPosition(fs.width - 36, fs.height - 36);
  frame->addChild(close, 10);
  std::weak_ptr<StartScene> weak = std::static_pointer_cast<StartScene>(shared_from_this());
  core::ButtonEffect.addClickEffect(close, [weak] {
    if (auto self = weak.lock()) self->closePromotion();
  });

  auto header = pushButton("img/cy_zongtuijian_tile0.png");
  header->setName("promotionHeader");
  header->setPosition(150, 700);
  frame->addChild(header, -1);
  const std::array<float, 4> xs{0.15f, 0.39f, 0.62f, 0.85f};
  const std::array<int, 4> ids{1, 2, 3, 0};
  // Tile i + 1 goes in the upper row and tile i + 5 below it. Only the upper one gets a click; the
  // fourth upper tile sends game id 0.
  for (std::size_t i = 0; i < 4; ++i) {
    auto app = pushButton("img/cy_zongtuijian_tile" + std::to_string(i + 1) + ".png");
    app->setName("promotionApp" + std::to_string(i + 1));
    app->setPosition(fs.width * xs[i], fs.height * 0.73f);
    frame->addChild(app);
    const int id = ids[i];
    core::ButtonEffect.addClickEffect(app, [id] {
      const std::string link = promotionLink(id);
      engine::print("打开连接:{}", link);
      engine::openURL(link);
    });
    auto later = pushButton("img/cy_zongtuijian_tile" + std::to_string(i + 5) + ".png");
    later->setPosition(fs.width * xs[i], fs.height * 0.27f);
    frame->addChild(later);
  }
  addChild(cover, 9999);
  panel_ = cover;
}

void StartScene::closePromotion() {
  if (!panel_) return;
  panel_->removeFromParent();
  panel_.reset();
}

void StartScene::cancelTimers() {
  // Ids stay in the list after their timers have fired, so some cancelled here are already spent.
  // The animals keep their own lists, which is why each is asked separately.
  for (engine::TimerId id : timers_) engine::timers().cancel(id);
  timers_.clear();
  for (const auto& b : babies_) b->cancelTimers();
}

void StartScene::onExit() {
  cancelTimers();
  engine::Scene::onExit();
}

ENGINE_MODULE(StartScene::kModule, []() -> std::any {
  return core::SceneMaker([]() -> std::shared_ptr<engine::Scene> { return StartScene::create(); });
});

}  // namespace zolvi
