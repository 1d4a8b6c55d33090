/*
 * Turns the player's taps into answers and keeps the clock of the current question. Digits gather
 * in one entry that is tested after each tap, while the frame step charges elapsed time to the
 * question and judges the entry when none is left. Both paths, and the flying shoes, end in one
 * routine that updates the record, saves it, plays the effects and lets go of the question. Props
 * and collected drops change the same player record and then redraw their counters. The layout is
 * loaded and shifted first, because the later parts are placed by measuring it.
 */
#include "zolvi/layers/EndlessCtorLayer.h"

#include <algorithm>
#include <cmath>

#include "core/base/BaseStartMovieScene.h"
#include "core/components/NumNode.h"
#include "core/effect/ButtonEffect.h"
#include "core/global/CoreMesgType.h"
#include "core/manager/MusicManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/entity/Actor.h"
#include "zolvi/entity/question/QBoss.h"
#include "zolvi/entity/question/Question.h"
#include "zolvi/layers/EndlessLayer.h"
#include "zolvi/manager/BuffManager.h"
#include "zolvi/model/ArithmeticEvaluator.h"
#include "zolvi/view/pause/PauseView.h"

namespace zolvi {

namespace {

using engine::Vec2;
using engine::ui::Button;
using engine::ui::LayoutReader;
using engine::ui::Widget;

// The top-bar images stand this far right in the layout of the original screen size.
constexpr float kTopBarShift = 167.f;
// Height of the typed number above the layer's bottom edge; its x is worked out again for each
// digit from the number's width.
constexpr float kEntryY = 55.f;
constexpr float kTimeBarWidth = 777.f;
constexpr float kTimeBarHeight = 21.f;

// The counters and notebook of one operation sign in the player record.
struct SignFields {
  // These point into ZVPlayer itself, so a write through them changes the live record at once.
  // Code that writes through them must call ZVPlayer.saveValues() afterwards, as
  // doActionByQuestion does.
  int* right;
  int* wrong;
  std::vector<std::string>* notebook;
};

// The whole sign string is matched, so a mixed question such as "+-" has counters and a notebook
// of its own and adds nothing to those of "+" or "-". An unknown sign gives nullopt, and callers
// must check for it: addNotebooks skips the record, doActionByQuestion logs it and leaves the sign
// counters alone.
std::optional<SignFields> fieldsOf(const std::string& sign) {
  auto& p = ZVPlayer;
  if (sign == "+") return SignFields{&p.AddRightNum, &p.AddErrorNum, &p.AddWQuestion};
  if (sign == "-") return SignFields{&p.ReduceRightNum, &p.ReduceErrorNum, &p.SubWQuestion};
  if (sign == "*") return SignFields{&p.MultiplyRightNum, &p.MultiplyErrorNum, &p.MulWQuestion};
  if (sign == "/") return SignFields{&p.ExceptRightNum, &p.ExceptErrorNum, &p.DivWQuestion};
  if (sign == "+-") return SignFields{&p.AddSubRightRightNum, &p.AddSubErrorNum, &p.AddSubQuestion};
  if (sign == "*/") return SignFields{&p.MulDivRightNum, &p.MulDivErrorNum, &p.MulDivQuestion};
  if (sign == "+-*/") return SignFields{&p.AddSubMulDivRightNum, &p.AddSubMulDivErrorNum, &p.AddSubMulDivQuestion};
  return std::nullopt;
}

// A widget's box in its parent's space (scale included).
engine::Rect boxOf(const Widget& w) { return w.getBoundingBox(); }

}  // namespace

std::shared_ptr<EndlessCtorLayer> EndlessCtorLayer::create() { return engine::createNode<EndlessCtorLayer>(); }

// Milliseconds. Only the difference between two readings is used, so where the clock starts does
// not matter.
double EndlessCtorLayer::clockMs() const { return engine::clock().processMs(); }

// Null once the logic layer is gone, since only a weak reference is held; callers test it before
// use.
std::shared_ptr<EndlessLayer> EndlessCtorLayer::logic() const { return ZolviGlobal.tgLayer.lock(); }

// Null when no question is being asked. The returned pointer also keeps the question alive for the
// caller, so doActionByQuestion can clear ZolviTemp.cq while it still holds q.
std::shared_ptr<Question> EndlessCtorLayer::current() const { return ZolviTemp.cq.lock(); }

// True implies that the buff manager exists; update relies on this when it calls removeBuff
// without testing the pointer again.
bool EndlessCtorLayer::shoesActive() const {
  return ZolviGlobal.buffManager && ZolviGlobal.buffManager->hasBuff(BuffManager::buffs.InShoes);
}

bool EndlessCtorLayer::init() {
  if (!core::BaseLayer::init()) return false;
  setName(kClassName);
  const engine::Size win = engine::director().getVisibleSize();

  // 1. The layout, centred on the screen; the bottom bar reaches both screen edges.
  root_ = LayoutReader::load(kLayoutFile);
  // An empty widget of screen size stands in for the layout, so the lookups below find nothing and
  // each step takes its own fallback instead of meeting a null root.
  if (!root_) {
    engine::printError("EndLessCtorLayer: the layout {} could not be read; the run has no keypad", kLayoutFile);
    root_ = Widget::create();
    root_->setContentSize(win);
  }
  const engine::Size rootSize = root_->getContentSize();
  root_->setPosition((win.width - rootSize.width) / 2.f, 0.f);
  addChild(root_);
  // The bar's x is in the root's space, where half the layout's width falls on the screen's centre
  // because the root has just been centred.
  if (auto bar = LayoutReader::seek<Widget>(root_.get(), "Image_bar")) {
    bar->setContentSize({win.width, bar->getContentSize().height});
    bar->setPositionX(rootSize.width / 2.f);
  }
  // The two key blocks and the pause button keep their distance from the screen's edges: out on a
  // screen wider than the layout, where thumbs reach them, and in on a narrower one (5:4), where
  // the layout's edges are off the screen; the prop bands widen or narrow with them.
  const float spread = (win.width - rootSize.width) / 2.f;
  // Example: a screen 1200 wide and a layout 1000 wide put the root at x 100 and make spread 100,
  // so these go 100 to the left and the right-hand keys 100 to the right. On a screen 900 wide
  // spread is -50 and both blocks move inwards. This has to come before buildProps, which measures
  // Button_5.
  for (const char* name : {"Button_1", "Button_2", "Button_3", "Button_4", "Button_5", "pausebtn"})
    if (auto w = LayoutReader::seek<Widget>(root_.get(), name)) w->setPositionX(w->getPositionX() - spread);
  for (const char* name : {"Button_6", "Button_7", "Button_8", "Button_9", "Button_0"})
    if (auto w = LayoutReader::seek<Widget>(root_.get(), name)) w->setPositionX(w->getPositionX() + spread);
  // Each handler captures its own copy of d, so every key sends its own digit. A missing key is
  // only logged and the others still work.
  for (int d = 0; d <= 9; ++d) {
    if (auto key = LayoutReader::seek<Widget>(root_.get(), "Button_" + std::to_string(d)))
      core::ButtonEffect.addClickEffect(key, [this, d] { enterNum(d); }, true);
    else
      engine::printError("EndLessCtorLayer: the layout has no Button_{}", d);
  }

  // 2. The layout's own bar stays hidden; nothing is counting yet.
  if (auto bar = LayoutReader::seek<engine::ui::LoadingBar>(root_.get(), "ProgressBar_24")) {
    bar->setVisible(false);
    bar->setPercent(0);
  }
  // -1 means that no question is counting. The frame step loads a question's time when it finds
  // this value, and doActionByQuestion puts it back after each answer.
  timenow = -1;
  totaltime = 0;
  lastTime = 0;
  enterNums.clear();
  if (auto label = LayoutReader::seek<engine::ui::Text>(root_.get(), "Label_25")) label->setString("");

  // 3. The pause button.
  if (auto pause = LayoutReader::seek<Widget>(root_.get(), "pausebtn"))
    core::ButtonEffect.addClickEffect(pause, [this] { onPauseClick(); }, true);

  // 4. The top bar moves left before anything is placed beside it.
  for (const char* name : {"Image_2", "Image_3", "Image_5", "Image_6", "Image_7"})
    if (auto w = LayoutReader::seek<Widget>(root_.get(), name)) w->setPositionX(w->getPositionX() - kTopBarShift);

  // 5. The numbers of the top bar and the entry.
  getqNN = core::NumNode::create();
  // The caption's box and position are in its parent's space, so the number is added to that same
  // parent. If the caption is missing the number goes on the layer instead: refreshUi uses getqNN
  // without a null test, so it must exist either way.
  if (auto caption = LayoutReader::seek<Widget>(root_.get(), "Image_5")) {
    const engine::Rect b = boxOf(*caption);
    getqNN->setPosition(b.maxX() + 10.f, caption->getPositionY());
    caption->getParent()->addChild(getqNN, 1);
  } else {
    addChild(getqNN, 1);
  }
  resultNN = core::NumNode::create();
  resultNN->setPosition(win.width / 2.f, kEntryY);
  addChild(resultNN, 5);
  rightNN = core::NumNode::create();
  if (auto caption = LayoutReader::seek<Widget>(root_.get(), "Image_7")) {
    // A provisional place: reCorrectRate moves the number further left by its own width once there
    // is a rate to show.
    rightNN->setPosition(caption->getPositionX() - 20.f, caption->getPositionY());
    caption->getParent()->addChild(rightNN, 1);
  } else {
    addChild(rightNN, 1);
  }
  moneyNN = core::NumNode::create();
  if (auto icon = LayoutReader::seek<Widget>(root_.get(), "Image_4")) {
    moneyNN->setPosition(icon->getPositionX() + 30.f, icon->getPositionY());
    icon->getParent()->addChild(moneyNN, 1);
    // The icon is hidden but stays in the layout, because buildProps takes its centre as the point
    // where collected diamonds land.
    icon->setVisible(false);
  } else {
    addChild(moneyNN, 1);
  }
  if (auto frame = LayoutReader::seek<Widget>(root_.get(), "Image_1")) frame->setVisible(false);
  moneyNN->setVisible(false);  // no diamond can be collected in this build
  reMoney();

  // 6. and 7. Props and the bus.
  buildProps();
  // Registered after buildProps, so the counters and the landing points that the handlers use are
  // already there.
  core::message.addMessage(
      this, std::string(MsgType::PropsChange), [this](core::MsgTarget, core::MsgPayload&) { reProps(); },
      "EndLessCtorLayer.reProps");
  core::message.addMessage(this, std::string(MsgType::GetSomeDrop), &EndlessCtorLayer::diamondDrop);
  core::message.addMessage(this, core::CoreMesgType::onEnterBackground, &EndlessCtorLayer::onBackGround);

  // 8. and 9.
  showCleanBtn(false);
  topTimeProgress();
  scheduleUpdate([this](float dt) { update(dt); });
  // Goes with the scheduled step: doActionByQuestion clears it when a boss question ends the
  // counting.
  updating_ = true;
  return true;
}

// The bus handlers work on this layer, so they have to be taken off the bus before the layer goes.
// A counter is still null if init stopped before buildProps, hence the test.
void EndlessCtorLayer::dispose() {
  core::message.removeMessageByTarget(this);
  for (auto* counter : {&redpropNN, &bluepropNN, &bbtpropNN, &fxxpropNN})
    if (*counter) (*counter)->clean();
}

// Goes through world space, so the result is right however deeply the widget is nested and
// whatever its anchor. The flying drop icons are children of this layer and need their targets in
// its space.
engine::Vec2 EndlessCtorLayer::centreInLayer(const Widget& w) const {
  const engine::Size s = w.getContentSize();
  return convertToNodeSpace(w.convertToWorldSpace({s.width / 2.f, s.height / 2.f}));
}

// Leaves counter set in every case; without a widget it sits at the layer's origin. The position
// is copied from the widget once, so the widget must already be in its final place.
void EndlessCtorLayer::placeCounter(const std::shared_ptr<Widget>& widget, std::shared_ptr<core::NumNode>& counter) {
  counter = core::NumNode::create();
  if (!widget || !widget->getParent()) {
    addChild(counter, 2);
    return;
  }
  const engine::Rect b = boxOf(*widget);
  counter->setPosition(b.maxX() - 20.f, widget->getPositionY() - 30.f);
  widget->getParent()->addChild(counter, widget->getLocalZOrder() + 1);
}

void EndlessCtorLayer::buildProps() {
  auto red = LayoutReader::seek<Widget>(root_.get(), "hongyao");
  auto blue = LayoutReader::seek<Widget>(root_.get(), "lanyao");
  auto flower = LayoutReader::seek<Widget>(root_.get(), "bbt");
  auto shoes = LayoutReader::seek<Widget>(root_.get(), "fxx");
  auto key5 = LayoutReader::seek<Widget>(root_.get(), "Button_5");
  auto panel = LayoutReader::seek<Widget>(root_.get(), "Image_24");
  if (key5 && panel) {
    // The free band between the fifth key and the centre panel, and the same width right of the panel.
    const float left = boxOf(*key5).maxX();
    // Boxes are in the parent's space, so this sum holds only while the key, the panel and the
    // props share one parent. Example: a key ending at 300 and a panel from 480 to 660 give a band
    // of 180, which puts red at 360, blue at 420, the flower at 720 and the shoes at 780.
    const float band = boxOf(*panel).minX() - left;
    const float right = boxOf(*panel).maxX();
    if (red) red->setPositionX(left + band / 3.f);
    if (blue) blue->setPositionX(left + band * 2.f / 3.f);
    if (flower) flower->setPositionX(right + band / 3.f);
    if (shoes) shoes->setPositionX(right + band * 2.f / 3.f);
  } else {
    engine::printError("EndLessCtorLayer: the layout lacks Button_5 or Image_24; the props keep their places");
  }
  placeCounter(red, redpropNN);
  placeCounter(blue, bluepropNN);
  placeCounter(flower, bbtpropNN);
  placeCounter(shoes, fxxpropNN);
  reProps();

  // The bottom centre of the layer, used as the landing point for a prop whose widget is missing.
  const Vec2 nowhere(getContentSize().width / 2.f, 0.f);
  // Taken after the props were moved and not worked out again, so a later change to their
  // positions must also refresh these points.
  hongyaopos = red ? centreInLayer(*red) : nowhere;
  lanyaopos = blue ? centreInLayer(*blue) : nowhere;
  bbtpos = flower ? centreInLayer(*flower) : nowhere;
  fxxpos = shoes ? centreInLayer(*shoes) : nowhere;
  auto diamond = LayoutReader::seek<Widget>(root_.get(), "Image_4");
  image4pos = diamond ? centreInLayer(*diamond) : nowhere;

  if (red) core::ButtonEffect.addClickEffect(red, [this] { onBrakeClick(); }, true);
  if (blue) core::ButtonEffect.addClickEffect(blue, [this] { onSlowClick(); }, true);
  if (shoes) core::ButtonEffect.addClickEffect(shoes, [this] { onShoesClick(); }, true);
}

// --- keypad and entry ------------------------------------------------------------------------

void EndlessCtorLayer::enterNum(int digit) {
  // There is no confirm key: the whole entry is tested after each digit. For an answer of 12, "1"
  // is not yet right and "12" settles the question at once. A wrong entry costs nothing by itself;
  // it stays until it is cleared or the time runs out.
  auto q = current();
  // The length is tested before the digit is added, so the entry never grows past kMaxEntry. Once
  // full it ignores more digits until it is cleared.
  if (!q || enterNums.size() >= kMaxEntry || digit < 0 || digit > 9) return;
  // A question already resolved (the boss stays in the world unanswered) takes no further entry.
  if (q->isResolved()) return;
  enterNums += static_cast<char>('0' + digit);
  reEnterNums();
  // Must stay the last step, since doActionByQuestion empties enterNums and releases the current
  // question.
  if (ArithmeticEvaluator::isRightAnswer(enterNums, q->questModel->queststr)) doActionByQuestion(true);
}

void EndlessCtorLayer::reEnterNums() {
  core::NumNode::Cfg cfg;
  cfg.nums = enterNums;
  cfg.type = core::NumNode::type::Normal;
  const float w = resultNN->setInfo(cfg).value_or(0.f);
  // The number is drawn rightwards from its x, so it starts half its width left of the centre: a
  // width of 80 on a layer 1000 wide gives x 460. If no width comes back it starts at the centre
  // itself.
  resultNN->setPositionX(getContentSize().width / 2.f - w / 2.f);
}

// Drops the digits as well as their display. Cleaning resultNN alone, as the frame step does for a
// new question, leaves the digits counting.
void EndlessCtorLayer::onCleanClick() {
  enterNums.clear();
  resultNN->clean();
}

// Called every frame, so it acts only on a change: the button is made once when digits appear and
// removed when the entry is empty or wanted is false. A click on it only clears the entry; the
// removal follows in the next frame step, not inside the button's own click handler.
void EndlessCtorLayer::showCleanBtn(bool wanted) {
  if (wanted && !enterNums.empty()) {
    if (cleanBtn) return;
    cleanBtn = Button::create("img/UI_frame_botton2_cancel.png");
    cleanBtn->setName("cleanBtn");
    cleanBtn->setPosition(getContentSize().width / 2.f + 90.f, 100.f);
    core::ButtonEffect.addClickEffect(cleanBtn, [this] { onCleanClick(); });
    addChild(cleanBtn, 6);
  } else if (cleanBtn) {
    cleanBtn->removeFromParent();
    cleanBtn.reset();
  }
}

// --- top bar ---------------------------------------------------------------------------------

void EndlessCtorLayer::topTimeProgress() {
  const engine::Size win = getContentSize();
  auto frame = engine::Scale9Sprite::create("img/UI_timebar2.png", engine::Rect(30, 10, 10, 10));
  frame->setAnchorPoint({0.5f, 1.f});
  frame->setPosition(win.width / 2.f, win.height);
  addChild(frame, 3);
  front_color = engine::ui::LoadingBar::create("img/UI_timebar1.png", 100.f);
  front_color->setName("front_color");
  front_color->setContentSize({kTimeBarWidth, kTimeBarHeight});
  front_color->setDirection(engine::ui::LoadingBar::Direction::LeftToRight);
  front_color->setAnchorPoint({0.f, 0.5f});
  // The bar is anchored at its left end, so its x is half of what the screen leaves over, plus 2:
  // a width of 1000 gives (1000 - 777) / 2 + 2 = 113.5.
  front_color->setPosition((win.width - kTimeBarWidth) / 2.f + 2.f, win.height - 17.f);
  addChild(front_color, 4);
}

// Takes the share of time used and shows the share left: 30 fills the bar to 70.
void EndlessCtorLayer::setTimeProgress(double elapsedPercent) {
  if (front_color) front_color->setPercent(static_cast<float>(100.0 - elapsedPercent));
}

void EndlessCtorLayer::refreshUi() {
  // This runs every frame; the number is rebuilt only when totalN has changed.
  if (getqNN->getNums() == core::NumNode::Value(ZolviTemp.totalN)) return;
  core::NumNode::Cfg cfg;
  cfg.nums = ZolviTemp.totalN;
  cfg.type = core::NumNode::type::Normal;
  cfg.height = 30.f;
  getqNN->setInfo(cfg);
}

void EndlessCtorLayer::reCorrectRate() {
  // Also guards the division below against a zero total.
  if (ZolviTemp.totalN <= 0) return;
  // Rounded down to a whole percent: 2 right out of 3 shows 66.
  const auto rate = static_cast<long long>(
      std::floor(static_cast<double>(ZolviTemp.rightq->size()) / ZolviTemp.totalN * 100.0));
  core::NumNode::Cfg cfg;
  cfg.nums = rate;
  cfg.type = core::NumNode::type::Normal;
  cfg.height = 30.f;
  const float w = rightNN->setInfo(cfg).value_or(0.f);
  // The number ends 20 units left of the caption's x.
  if (auto caption = LayoutReader::seek<Widget>(root_.get(), "Image_7"))
    rightNN->setPositionX(caption->getPositionX() - 20.f - w);
}

// --- the frame step --------------------------------------------------------------------------

void EndlessCtorLayer::update(float) {
  auto layer = logic();
  // Time while the run is over (the revive offer), the rest reminder or the pause view is open is
  // never charged: the clock mark moves along with it.
  if (!layer || layer->IsGameOver || ZolviTemp.isTimePause || ZolviTemp.isPause) {
    lastTime = clockMs();
    return;
  }
  refreshUi();
  showCleanBtn(!shoesActive());
  auto q = current();
  // The question may be there before its countdown has begun. Keeping timenow at -1 makes the
  // first frame with isruncd set load the full time.
  if (!q || !q->isruncd) {
    timenow = -1;
    lastTime = 0;
    return;
  }
  // The first counted frame of a question. The clock mark is set here, so nothing that passed
  // earlier is charged. The model's time has to be in milliseconds, because clock differences are
  // subtracted from it.
  if (timenow == -1) {
    totaltime = timenow = q->questModel->time;
    lastTime = clockMs();
    if (auto label = LayoutReader::seek<engine::ui::Text>(root_.get(), "Label_25")) label->setString("");
    // The typed digits stay and count on; only their display goes.
    resultNN->clean();
  }
  // The charge is the clock's own difference, not the frame time passed in, so a long frame costs
  // as much as it really took.
  const double now = clockMs();
  timenow -= now - lastTime;
  lastTime = now;
  if (timenow > 0) {
    // Whole percent used: 7500 left of 10000 gives 25, and the bar shows 75. A total of zero
    // counts as nothing used instead of dividing by it.
    const double elapsed = totaltime > 0 ? std::floor((totaltime - timenow) / totaltime * 100.0) : 0.0;
    if (auto bar = LayoutReader::seek<engine::ui::LoadingBar>(root_.get(), "ProgressBar_24")) bar->setPercent(0);
    setTimeProgress(elapsed);
    if (shoesActive()) {
      // While the shoes act, an ordinary question is answered right on its first frame with time
      // left. A boss ends the shoes instead, so the player has to answer it.
      if (q->questModel->questType == QuestingType::boss)
        ZolviGlobal.buffManager->removeBuff(BuffManager::buffs.InShoes);
      else
        doActionByQuestion(true);
    }
    return;
  }
  setTimeProgress(100);
  // At zero the entry gets one more test. In training a wrong or empty entry is not judged: the
  // question stays open and the right digits can still be typed.
  if (ArithmeticEvaluator::isRightAnswer(enterNums, q->questModel->queststr))
    doActionByQuestion(true);
  else if (ZolviTemp.playType != PlayType::Training)
    doActionByQuestion(false);
}

// --- answers ---------------------------------------------------------------------------------

void EndlessCtorLayer::removeRep(const std::string& text, const std::vector<std::string>& notebook) {
  // Removes nothing: it only reports, through isRepeat, whether the notebook already holds exactly
  // this text. The caller must read isRepeat before the next call overwrites it.
  isRepeat = false;
  for (const auto& t : notebook)
    if (t == text) {
      isRepeat = true;
      return;
    }
}

// Walks the whole of errorq on each call; a question already in its notebook is skipped, so going
// over old records adds no doubles.
void EndlessCtorLayer::addNotebooks() {
  for (const auto& record : *ZolviTemp.errorq) {
    auto fields = fieldsOf(record->sign);
    if (!fields) continue;
    removeRep(record->queststr, *fields->notebook);
    if (isRepeat) continue;
    auto& book = *fields->notebook;
    // The newest goes in front and the surplus is cut from the back, so a full notebook loses its
    // last entry for each one added.
    book.insert(book.begin(), record->queststr);
    while (book.size() > kNotebookSize) book.pop_back();
  }
}

void EndlessCtorLayer::doActionByQuestion(bool result) {
  auto q = current();
  // A question is judged once. A second call for the same one, or a call without a question, only
  // stops the count.
  if (!q || q->isResolved()) {
    timenow = -1;
    return;
  }
  const QuestModelPtr model = q->questModel;
  const bool isBoss = model->questType == QuestingType::boss;
  auto layer = logic();
  const bool training = ZolviTemp.playType == PlayType::Training;
  auto fields = fieldsOf(model->sign);
  if (!fields) engine::printError("EndLessCtorLayer: no counters for the sign \"{}\"", model->sign);

  // The boss's place relative to the runner, noted before the boss's effect is started below. A
  // boss at (900, 200) and a runner at (300, 150) give (600, 50).
  if (isBoss && layer && layer->actor) {
    const Vec2 d = q->getPosition() - layer->actor->getPosition();
    ZolviTemp.huoyanPos = ZolviTempTable::Offset{d.x, d.y};
  }
  // Runs once for each judged question, right or wrong, bosses included.
  if (ZolviGlobal.buffManager) ZolviGlobal.buffManager->addCount();

  auto& rightq = *ZolviTemp.rightq;
  auto& errorq = *ZolviTemp.errorq;
  if (result) {
    // Keeps right and wrong together within totalN. With a total of 5 and 1 wrong, a fourth right
    // one is added (3 <= 3) and a fifth is not (4 <= 3 fails). The casts matter: the right side
    // can be -1, which unsigned sizes would turn into a huge number.
    if (static_cast<int>(rightq.size()) <= ZolviTemp.totalN - static_cast<int>(errorq.size()) - 1)
      rightq.push_back(model);
    // Training leaves the lasting counters and the best score untouched, though its right answers
    // still enter rightq for the rate.
    if (!training) {
      if (fields) ++*fields->right;
      if (ZVPlayer.HighrqNum < static_cast<int>(rightq.size())) ZVPlayer.HighrqNum = static_cast<int>(rightq.size());
    }
    if (isBoss)
      if (auto boss = std::dynamic_pointer_cast<QBoss>(q)) boss->playEffet();
  } else {
    core::musicManager.playEffect("music/answerwrong.mp3", false);
    if (static_cast<int>(errorq.size()) <= ZolviTemp.totalN - static_cast<int>(rightq.size()) - 1)
      errorq.push_back(model);
    // Must follow the push above, because it reads the questions from errorq.
    addNotebooks();
    if (!training && fields) ++*fields->wrong;
    if (isBoss)
      if (auto boss = std::dynamic_pointer_cast<QBoss>(q)) boss->playfailureAni();
  }
  // One save after the counters, the best score and the notebooks have all been changed.
  ZVPlayer.saveValues();
  playResultEffect(result);
  reCorrectRate();

  q->setQState(result);
  if (isBoss) {
    // The boss stays in the world for its sequence; this layer's counting ends here.
    unscheduleUpdate();
    updating_ = false;
  } else {
    q->hasReply = true;
  }
  ZolviTemp.state = true;
  ZolviTemp.cq.reset();
  // The digits must not count towards the next question. Their display is left alone here and goes
  // when the next countdown starts.
  enterNums.clear();
  timenow = -1;
  if (layer) layer->IsPause = false;
}

void EndlessCtorLayer::playResultEffect(bool result) {
  // The shoes answer question after question by themselves, so those answers show no word and no
  // cheer.
  if (shoesActive()) return;
  if (result) {
    if (auto layer = logic(); layer && layer->actor) layer->actor->playAnswerRight();
  }
  auto word = engine::Sprite::create(result ? "img/gamewords_answer_right.png" : "img/gamewords_answer_wrong.png");
  word->setName(result ? "answerRightWord" : "answerWrongWord");
  const float cx = getContentSize().width / 2.f;
  word->setAnchorPoint({0.5f, 0.f});
  word->setPosition(cx, 0.f);
  addChild(word, 20);
  // Scaling (0.3 s) and fading (0.2 s) run in turn beside the 0.6 s move; the spawn ends with the
  // longest, then the word removes itself. Each answer makes its own word, so two in quick
  // succession may overlap.
  word->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.5f), engine::FadeTo::create(0.2f, 100)),
                            engine::MoveTo::create(0.6f, Vec2(cx, 50.f))),
      engine::RemoveSelf::create()));
}

// --- props -----------------------------------------------------------------------------------

void EndlessCtorLayer::reProps() {
  const std::pair<std::shared_ptr<core::NumNode>*, int> rows[] = {
      {&redpropNN, ZVPlayer.RedPorpNum},
      {&bluepropNN, ZVPlayer.BluePorpNum},
      {&bbtpropNN, ZVPlayer.BbtNum},
      {&fxxpropNN, ZVPlayer.FxxNum},
  };
  for (const auto& [counter, count] : rows) {
    // Null until placeCounter has made it.
    if (!*counter) continue;
    core::NumNode::Cfg cfg;
    cfg.nums = count;
    cfg.type = core::NumNode::type::Colors;
    cfg.height = 30.f;
    cfg.gap = -2.f;
    cfg.vix = true;
    (*counter)->setInfo(cfg);
  }
}

void EndlessCtorLayer::reMoney() {
  core::NumNode::Cfg cfg;
  cfg.nums = ZVPlayer.DiamondNum;
  cfg.type = core::NumNode::type::Normal;
  cfg.height = 30.f;
  moneyNN->setInfo(cfg);
}

void EndlessCtorLayer::onShoesClick() {
  // Unlike the potions, the shoes need no question in progress, so they can be put on between
  // questions.
  if (ZVPlayer.FxxNum < 1 || ZolviTemp.BossPause) return;
  --ZVPlayer.FxxNum;
  ZVPlayer.saveValues();
  if (ZolviGlobal.buffManager) ZolviGlobal.buffManager->addBuff(BuffManager::buffs.InShoes);
  core::musicManager.playEffect("music/music_fly.mp3", false);
  reProps();
}

void EndlessCtorLayer::onBrakeClick() {
  auto q = current();
  // The test on timenow also covers -1, so a potion is not spent while nothing is counting or
  // after the time has run out.
  if (!q || ZVPlayer.RedPorpNum < 1 || timenow <= 0 || q->questModel->questType == QuestingType::boss) return;
  --ZVPlayer.RedPorpNum;
  ZVPlayer.saveValues();
  timenow += kBrakeMs;
  // Keeps the used share from going negative when the added time exceeds the total. If kBrakeMs
  // were 3000, 9000 left of 10000 would become 12000 left of 15000 and the bar would show 80; 5000
  // left would become 8000 of an unchanged 10000.
  if (timenow > totaltime) totaltime = timenow + kBrakeMs;
  core::musicManager.playEffect("music/music_yaoshui.mp3", false);
  if (ZolviGlobal.buffManager) ZolviGlobal.buffManager->addBuff(BuffManager::buffs.BrakeDrug);
  reProps();
}

void EndlessCtorLayer::onSlowClick() {
  auto q = current();
  // Stricter than the red potion: it works on monster questions only, not on every question that
  // is no boss.
  if (!q || ZVPlayer.BluePorpNum < 1 || timenow <= 0 || q->questModel->questType != QuestingType::monster) return;
  --ZVPlayer.BluePorpNum;
  ZVPlayer.saveValues();
  timenow += kSlowMs;
  if (timenow > totaltime) totaltime = timenow + kSlowMs;
  core::musicManager.playEffect("music/music_yaoshui.mp3", false);
  if (ZolviGlobal.buffManager) ZolviGlobal.buffManager->addBuff(BuffManager::buffs.SlowDrug);
  reProps();
}

// Serves all five kinds of drop, not just diamonds. The icon flies to its prop first and the item
// is counted on landing.
void EndlessCtorLayer::diamondDrop(core::MsgPayload& msg) {
  const std::string* type = msg.get<std::string>("dropType");
  const Vec2* pos = msg.get<Vec2>("pos");
  if (!type || !pos) {
    engine::printError("EndLessCtorLayer: a drop without its dropType or pos");
    return;
  }
  struct Row {
    std::string_view type;
    const char* icon;
    int* field;
    Vec2 target;
  };
  // Built on each call. The field pointers lead into ZVPlayer, so they outlast this table; a type
  // that matches no row does nothing.
  const Row rows[] = {
      {DropType::DropRedY, "img/UI0_itemicon_Iredpotion.png", &ZVPlayer.RedPorpNum, hongyaopos},
      {DropType::DropBlueY, "img/UI0_itemicon_Ibluepotion.png", &ZVPlayer.BluePorpNum, lanyaopos},
      {DropType::DropBtt, "img/UI0_itemicon_Irerose.png", &ZVPlayer.BbtNum, bbtpos},
      {DropType::DropFxx, "img/UI0_itemicon_Iflyshoes.png", &ZVPlayer.FxxNum, fxxpos},
      {DropType::DropDiamond, "img/prop_cion.png", &ZVPlayer.DiamondNum, image4pos},
  };
  for (const auto& row : rows) {
    if (row.type != *type) continue;
    auto icon = engine::Sprite::create(row.icon);
    icon->setName("dropIcon");
    // The message gives the position in world space, while the icon becomes a child of this layer.
    icon->setPosition(convertToNodeSpace(*pos));
    addChild(icon, 30);
    const bool diamond = row.type == DropType::DropDiamond;
    // Copied out of the row, because the table is gone when the callback runs half a second later.
    int* field = row.field;
    // Weak on purpose: the icon owns the action and the action owns the callback, so a strong
    // pointer here would close a ring that keeps the icon alive.
    std::weak_ptr<engine::Node> weakIcon = icon;
    icon->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, row.target), engine::CallFunc::create([this, weakIcon, field, diamond] {
      if (auto i = weakIcon.lock()) i->removeFromParent();
      ++*field;
      ZVPlayer.saveValues();
      if (diamond)
        reMoney();
      else
        reProps();
    })));
    return;
  }
}

// --- pause -----------------------------------------------------------------------------------

void EndlessCtorLayer::onPauseClick() {
  ZolviTemp.isPause = !ZolviTemp.isPause;
  changePause();
}

// Brings the view in line with ZolviTemp.isPause, so set the flag first and then call this. When
// the two already agree it does nothing, which keeps a second view from opening.
void EndlessCtorLayer::changePause() {
  if (ZolviTemp.isPause && !pausev) {
    auto view = PauseView::create();
    if (!view) return;
    view->setName("PauseView");
    view->onRSGame([] {
      core::BSMScene::replaceWith("zolvi.scenes.TollgateScene", core::BSMScene::Making::WhileTheOldStands);
    });
    view->onGOGame([this] {
      ZolviTemp.isPause = false;
      changePause();
    });
    view->onRMScene([] {
      core::BSMScene::replaceWith("zolvi.scenes.ZolViMScene");
    });
    pausev = view;
    addChild(view, 100);
  } else if (!ZolviTemp.isPause && pausev) {
    pausev->removeFromParent();
    pausev.reset();
  }
}

// Only ever pauses, never toggles: a run already paused stays so, and coming back does not resume
// it; the player does that from the pause view.
void EndlessCtorLayer::onBackGround(core::MsgPayload&) {
  if (ZolviTemp.isPause) return;
  ZolviTemp.isPause = true;
  changePause();
}

}  // namespace zolvi
