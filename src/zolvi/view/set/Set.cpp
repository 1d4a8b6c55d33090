/*
 * Builds both settings pages up front and switches between them by visibility. The two sound
 * switches live in the sysData object of core::userData and the reminder choice in
 * ZVPlayer.SleepTime; the dialog keeps no copies of its own. A click handler flips the stored
 * switch, starts or stops playback and saves, then changeSoundsBtn or changeMusicBtn picks the
 * picture from the stored value. init ends with the same refresh methods, so a new dialog reflects
 * the stored settings.
 */
#include "zolvi/view/set/Set.h"

#include <any>
#include <string>

#include "core/effect/ButtonEffect.h"
#include "core/global/UserData.h"
#include "core/manager/MusicManager.h"
#include "engine/action/MoveBy.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "zolvi/config/companyRead.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/view/components/DialogParts.h"

namespace zolvi {

namespace {

constexpr const char* kAboutFont = "fonts/hkwwzt.TTF";
// The marker's x within the reminder row for choices 1, 2 and 3, read as kMarkerX[choice - 1].
constexpr float kMarkerX[3] = {373.f, 505.f, 660.f};

// Returns a reference into core::userData, so writing through it changes the stored settings.
// Anything that is not an object is replaced by an empty one first, because setting a key on, say,
// a number or an array would throw.
nlohmann::json& sysData() {
  nlohmann::json& sys = core::userData["sysData"];
  if (!sys.is_object()) sys = nlohmann::json::object();
  return sys;
}

// A missing or non-boolean entry counts as on, so a record without these settings has sound. The
// type check also keeps get<bool> from throwing on a value such as 1.
bool sysSwitch(const char* key) {
  const nlohmann::json& sys = sysData();
  auto it = sys.find(key);
  return it != sys.end() && it->is_boolean() ? it->get<bool>() : true;
}

void setSysSwitch(const char* key, bool on) { sysData()[key] = on; }

void save() { ZVPlayer.saveValues(); }

// The about page's one item: titles hang from their lines, bodies stand on theirs.
std::shared_ptr<engine::Node> aboutItem() {
  auto item = engine::Node::create();
  // Lines from the bottom: body 6 on 0, title 5 and body 4 at 215, title 3 and body 2 at 395,
  // title 1 at 575; the item ends 10 above that.
  const float lines[7] = {0.f, 575.f, 395.f, 395.f, 215.f, 215.f, 0.f};
  item->setContentSize({900.f, 585.f});
  const auto& table = companyRead();
  // lines has slots for rows 1 to 6, so the table must not hold more than six texts.
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    // Odd rows are titles and even rows bodies. Row 3 hangs down from 395 and row 4 stands up from
    // 215, so this title and its body share the 180 units between.
    const bool title = row % 2 == 1;
    auto label = engine::Label::create(std::string(table[i].text), kAboutFont, title ? 35.f : 29.f, {900.f, 0.f},
                                       engine::Label::HAlign::Center);
    label->setTextColor({255, 80, 5, 255});
    label->setAnchorPoint({0.f, title ? 1.f : 0.f});
    label->setPosition(0.f, lines[row]);
    label->setName("about" + std::to_string(row));
    item->addChild(label);
  }
  return item;
}

}  // namespace

bool Set::init() {
  if (!VQTipNode::init()) return false;
  engine::print("setting_scene");
  const engine::Size win = engine::director().getWinSize();
  frame_ = engine::Scale9Sprite::create("img/cy_zongshezhi_kuang.png", {90.f, 90.f, 10.f, 10.f});
  frame_->setPreferredSize(frame_->getOriginalSize());
  frame_->setPosition(win.width / 2.f, win.height / 2.f - 50.f);
  frame_->setName("setFrame");
  addChild(frame_);
  dialogparts::fitOnScreen(*frame_, win);
  const engine::Size fs = frame_->getContentSize();

  // Buttons get this helper and not a shared pointer, which would tie the dialog and its buttons
  // into a cycle. The pointer it returns keeps the dialog alive while one click is handled.
  auto self = [this] { return std::static_pointer_cast<Set>(shared_from_this()); };
  auto close = dialogparts::pushButton("img/cy_zongshezhi_guanbi.png", "closeButton", [self] { self()->closeSelf(); });
  close->setPosition(fs.width - 41.f, fs.height - 41.f);
  frame_->addChild(close, 100);

  // Tabs stand behind the frame and reach out above it.
  const char* tabImages[2][2] = {{"img/cy_zongshezhi_yxsz1.png", "img/cy_zongshezhi_yxsz2.png"},
                                 {"img/cy_zongshezhi_gsjs1.png", "img/cy_zongshezhi_gsjs2.png"}};
  // Tab 1 starts 20 units higher than tab 2, the same distance changePage moves them, because
  // page_ starts at 1. Changing one of these heights alone would leave the tabs uneven after a
  // switch.
  const engine::Vec2 tabAt[2] = {{150.f, 705.f}, {388.f, 685.f}};
  for (int k = 0; k < 2; ++k) {
    auto tab = engine::ui::Button::create(tabImages[k][0], tabImages[k][1]);
    tab->setName("tab" + std::to_string(k + 1));
    tab->setPosition(tabAt[k]);
    core::ButtonEffect.addClickEffect(tab, [self, k] { self()->changePage(k + 1); });
    frame_->addChild(tab, -1);
    tabs_[k] = tab;
  }

  // Page 1: the switches and the reminder interval.
  auto switches = engine::Node::create();
  switches->setContentSize({580.f, 600.f});
  // Half the page's 580 by 600 is taken off the frame's centre, which centres the page. The
  // captions at x = 290 therefore sit on the frame's middle line.
  switches->setPosition(fs.width / 2.f - 290.f, fs.height / 2.f - 300.f);
  switches->setName("page1");
  frame_->addChild(switches);
  pages_[0] = switches;

  auto soundsCaption = engine::Sprite::create("img/cy_zongshezhi_yinxiao.png");
  soundsCaption->setPosition(290.f, 480.f);
  switches->addChild(soundsCaption);
  sounds_ = dialogparts::pushButton("img/cy_zongshezhi_ui2.png", "soundsButton", [self] { self()->onSoundsClick(); });
  sounds_->setPosition(522.f, 480.f);
  switches->addChild(sounds_);

  auto musicCaption = engine::Sprite::create("img/cy_zongshezhi_yinyue.png");
  musicCaption->setPosition(290.f, 300.f);
  switches->addChild(musicCaption);
  music_ = dialogparts::pushButton("img/cy_zongshezhi_ui1.png", "musicButton", [self] { self()->onMusicClick(); });
  music_->setPosition(522.f, 300.f);
  switches->addChild(music_);

  auto row = engine::Sprite::create("img/cy_zongshezhi_xxtx.png");
  row->setPosition(290.f, 120.f);
  row->setName("remindRow");
  switches->addChild(row);
  remindRow_ = row;
  const engine::Size rs = row->getContentSize();
  auto marker = engine::Sprite::create("img/cy_zongshezhi_ui5.png");
  marker->setName("remindMarker");
  // A provisional place; setRemidTime at the end of init moves the marker to the saved choice.
  marker->setPosition(kMarkerX[2], rs.height / 2.f + 11.f);
  row->addChild(marker, 2);
  marker_ = marker;
  const float areaX[3] = {rs.width / 2.f - 2.f, rs.width / 2.f + 130.f, rs.width / 2.f + 285.f};
  // Three invisible touch areas, each as large as the marker, lie above the row and the marker, so
  // a choice can be touched whether or not the marker covers it.
  for (int k = 1; k <= 3; ++k) {
    auto area = engine::ui::Widget::create();
    area->setName("remindChoice" + std::to_string(k));
    area->setContentSize(marker->getContentSize());
    area->setAnchorPoint({0.5f, 0.5f});
    area->setPosition(areaX[k - 1], rs.height / 2.f + 11.f);
    area->setTouchEnabled(true);
    // Copied for the handler, since areaX is gone once init returns.
    const float x = areaX[k - 1];
    core::ButtonEffect.addClickEffect(area, [self, k, x] { self()->setRemidTime(k, x); });
    row->addChild(area, 3);
  }

  // Page 2: the about texts in a scrolling list.
  auto about = engine::ui::ListView::create();
  about->setName("page2");
  about->setDirection(engine::ui::ScrollView::Direction::Vertical);
  about->setTouchEnabled(true);
  about->setContentSize({958.f, 590.f});
  about->setPosition(-10.f, 30.f);
  auto holder = engine::Node::create();
  auto text = aboutItem();
  holder->setContentSize({958.f, text->getContentSize().height + 10.f});
  // Centred on the frame: the list starts 10 left of the frame's edge.
  text->setPosition(10.f + fs.width / 2.f - 450.f, 10.f);
  holder->addChild(text);
  about->pushBackCustomItem(holder);
  // Matches page_, which starts at 1; changePage relies on just the page named there being
  // visible.
  about->setVisible(false);
  frame_->addChild(about);
  pages_[1] = about;

  // These calls need the buttons and the marker made above. With music switched off, this one also
  // stops whatever is playing when the dialog is built.
  changeMusicBtn();
  changeSoundsBtn();
  setRemidTime();
  // setRemidTime without arguments may have corrected the stored choice but does not save it, and
  // the save inside changeMusicBtn came earlier.
  save();
  return true;
}

void Set::onEnter() {
  VQTipNode::onEnter();
  // The spoken greeting counts as a sound effect, so it obeys that switch and not the music one.
  if (sysSwitch("yinxiao")) core::musicManager.stopAndPlayEffect("music/voice_setting.mp3", false);
}

void Set::onExit() { VQTipNode::onExit(); }

void Set::changePage(int k) {
  // Rejecting the shown page matters because the tab moves below are relative: a repeated choice
  // would move the same tab down and up again for nothing. Other numbers would index outside the
  // two-element arrays.
  if (k == page_ || (k != 1 && k != 2)) return;
  pages_[page_ - 1]->setVisible(false);
  pages_[k - 1]->setVisible(true);
  // The first switch to page 2 takes tab 1 from 705 to 685 and tab 2 from 685 to 705.
  tabs_[page_ - 1]->runAction(engine::MoveBy::create(0.1f, {0.f, -20.f}));
  tabs_[k - 1]->runAction(engine::MoveBy::create(0.1f, {0.f, 20.f}));
  page_ = k;
}

void Set::setRemidTime(std::optional<int> k, std::optional<float> position) {
  int choice = 0;
  if (k) {
    // A new interval is counted from now.
    ZolviTemp.times = 0;
    choice = *k;
  } else {
    // Showing the saved choice leaves ZolviTemp.times alone, so merely opening the dialog does not
    // restart the count.
    choice = ZVPlayer.SleepTime;
  }
  // Everything but 1 and 2 becomes 3, and the corrected value is written back: a stored 0 turns
  // into 3 and the marker goes to x = 660.
  if (choice != 1 && choice != 2) choice = 3;
  ZVPlayer.SleepTime = choice;
  if (marker_) marker_->setPositionX(kMarkerX[choice - 1]);
  // Only the presence of position counts, as the sign of a touch; the marker's place comes from
  // kMarkerX. A call with k alone changes the choice without saving it.
  if (position) save();
}

void Set::changeSoundsBtn() {
  if (sounds_) sounds_->loadTextureNormal(sysSwitch("yinxiao") ? "img/cy_zongshezhi_ui2.png" : "img/cy_zongshezhi_ui3.png");
}

// Stops music when the switch is off but never starts it when on; starting is left to
// onMusicClick, which knows which track fits the scene.
void Set::changeMusicBtn() {
  if (sysSwitch("yinyue")) {
    if (music_) music_->loadTextureNormal("img/cy_zongshezhi_ui1.png");
  } else {
    core::musicManager.stopMusic();
    if (music_) music_->loadTextureNormal("img/cy_zongshezhi_ui4.png");
  }
  save();
}

void Set::onMusicClick() {
  if (!sysSwitch("yinyue")) {
    setSysSwitch("yinyue", true);
    auto scene = engine::director().getRunningScene();
    // In the scene of this name the map's own track is played, so mapN = 3 gives
    // music/map3_background.mp3. Elsewhere, or with no running scene, it is the general background
    // track.
    if (scene && scene->getName() == "TollgateScene") {
      // From the beginning of the map's track, even if it was the one last asked for.
      core::musicManager.stopMusic();
      core::musicManager.playMusic("music/map" + std::to_string(ZolviTemp.mapN) + "_background.mp3", true);
    } else {
      core::musicManager.playMusic("music/music_background.mp3", true);
    }
  } else {
    setSysSwitch("yinyue", false);
    core::musicManager.stopMusic();
  }
  save();
  // Called after the switch is stored, because it chooses the picture from the stored value.
  changeMusicBtn();
}

void Set::onSoundsClick() {
  if (!sysSwitch("yinxiao")) {
    setSysSwitch("yinxiao", true);
  } else {
    setSysSwitch("yinxiao", false);
    // The stored switch does not silence effects already sounding, so they are cut off here.
    // Turning the switch on starts nothing.
    core::musicManager.stopEffects();
  }
  save();
  changeSoundsBtn();
}

// Pages are numbered from 1 outside and from 0 in the array; other numbers give null.
engine::Node* Set::page(int k) const { return k == 1 || k == 2 ? pages_[k - 1].get() : nullptr; }

engine::ui::Button* Set::tabButton(int k) const { return k == 1 || k == 2 ? tabs_[k - 1].get() : nullptr; }

// The explicit WindowMaker matters because std::any hands a value back only under the exact type
// it was stored with.
ENGINE_MODULE("zolvi.view.set.Setting", []() -> std::any {
  return Set::WindowMaker([]() -> std::shared_ptr<core::VQTipNode> { return Set::create(); });
});

}  // namespace zolvi
