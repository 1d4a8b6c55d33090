// The settings dialog and the rest reminder, driven by taps: the switches reach the sound calls
// and the save file, the interval choice restarts the reminder's count and is saved, a stored
// interval out of range is shown and saved as 30 minutes, and the reminder's back button lets a
// frozen run and the count go on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "core/util/GFuncs.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "zolvi/view/remind/RemindDialog.h"
#include "zolvi/view/set/Set.h"

namespace {

using nlohmann::json;
using Op = engine::AudioCall::Op;
using zolvi::Set;
using zolvi::ZolviTemp;
using zolvi::ZVPlayer;

// The base fixture brings the harness h, the recorded audio and the current scene. The helpers
// here put a dialog on the stage, read the save back and swap the scene under the dialog.
class SettingsTest : public dialogtest::DialogTest {
 protected:
  // Opening makes sound calls of its own, so the record is emptied once the first frame has run.
  // What a test then finds in it comes from its taps alone. A test of the opening sounds has to
  // build the dialog itself.
  std::shared_ptr<Set> open() {
    auto set = Set::create();
    EXPECT_TRUE(core::GFuncs::showWin(set));
    h.step();
    audio->clearCalls();
    return set;
  }
  // The switches and the record as the save file holds them.
  json savedSys() {
    // Loading first replaces the values in memory, so a switch that was changed but not saved
    // shows its old value.
    loadRecord();
    return core::userData["sysData"];
  }
  // The scene is a bare one with nothing but its name set, so the name and ZolviTemp are all the
  // music switch has to choose a track by. The fixture's scene pointer is renewed because the run
  // replaced the scene it held.
  void runScene(const char* name) {
    auto s = engine::Scene::create();
    s->setName(name);
    h.run(s);
    h.step();
    scene = h.scene();
  }
};

TEST_F(SettingsTest, MusicOnInARunStartsTheMapsTrackFromItsBeginning) {
  // Music begins switched off, so that the single tap turns it on.
  startWith(json::object(), {{"yinyue", false}});
  runScene("TollgateScene");
  // The map number goes into the track's file name: 4 gives map4_background.mp3. The start value
  // is 1, so a fixed name or an untouched start value would fail here.
  ZolviTemp.mapN = 4;
  auto set = open();
  EXPECT_EQ(set->musicButton()->getNormalFile(), "img/cy_zongshezhi_ui4.png");
  tap("musicButton");
  const auto& calls = audio->calls();
  // The fatal check guards the index below: without a stop and a play there may be no calls[0] to
  // read.
  ASSERT_GE(calls.size(), 2u);
  // The stop has to come before the play, which is what makes the track begin anew.
  EXPECT_EQ(calls[0].op, Op::StopMusic);
  auto plays = audio->callsOf(Op::PlayMusic);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].path, "music/map4_background.mp3");
  EXPECT_TRUE(plays[0].loop);
  EXPECT_EQ(set->musicButton()->getNormalFile(), "img/cy_zongshezhi_ui1.png");
  EXPECT_EQ(savedSys()["yinyue"], true);
}

TEST_F(SettingsTest, MusicOnInTheMenuStartsTheMenuTrack) {
  startWith(json::object(), {{"yinyue", false}});
  runScene("ZolViMScene");
  open();
  tap("musicButton");
  auto plays = audio->callsOf(Op::PlayMusic);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].path, "music/music_background.mp3");
  EXPECT_TRUE(plays[0].loop);
}

TEST_F(SettingsTest, MusicOffStopsTheTrackAndIsSaved) {
  // A track must be running for the stop to show. Its own play call is wiped by open(), so the
  // empty list of plays below speaks only of the tap.
  core::musicManager.playMusic("music/music_background.mp3", true);
  auto set = open();
  tap("musicButton");
  EXPECT_FALSE(audio->isMusicPlaying());
  EXPECT_TRUE(audio->callsOf(Op::PlayMusic).empty());
  EXPECT_EQ(set->musicButton()->getNormalFile(), "img/cy_zongshezhi_ui4.png");
  EXPECT_EQ(savedSys()["yinyue"], false);
  // Off, a track asked for later stays silent.
  core::musicManager.playMusic("music/music_background.mp3", true);
  EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(SettingsTest, SoundSwitchBothWays) {
  auto set = open();
  tap("soundsButton");
  // Switching off also cuts effects that are already sounding, with one call.
  EXPECT_EQ(audio->callsOf(Op::StopAllEffects).size(), 1u);
  EXPECT_EQ(set->soundsButton()->getNormalFile(), "img/cy_zongshezhi_ui3.png");
  EXPECT_EQ(savedSys()["yinxiao"], false);
  // Without this the stop from the first tap would still be counted after the second.
  audio->clearCalls();
  tap("soundsButton");
  EXPECT_TRUE(audio->callsOf(Op::StopAllEffects).empty());
  EXPECT_EQ(set->soundsButton()->getNormalFile(), "img/cy_zongshezhi_ui2.png");
  EXPECT_EQ(savedSys()["yinxiao"], true);
}

TEST_F(SettingsTest, OpeningPlaysItsVoiceOnlyWithSoundsOn) {
  for (bool on : {true, false}) {
    startWith(json::object(), {{"yinxiao", on}});
    // Cleared before the dialog is built, since building and showing it are what is under test;
    // open() would wipe those calls.
    audio->clearCalls();
    auto set = Set::create();
    core::GFuncs::showWin(set);
    h.step();
    auto effects = audio->callsOf(Op::PlayEffect);
    if (on) {
      ASSERT_EQ(effects.size(), 1u);
      EXPECT_EQ(effects[0].path, "music/voice_setting.mp3");
      EXPECT_FALSE(effects[0].loop);
      // The stop comes ahead of the voice; the other way round it would silence the voice just
      // started.
      EXPECT_EQ(audio->calls().front().op, Op::StopAllEffects);
    } else {
      EXPECT_TRUE(effects.empty());
    }
    EXPECT_EQ(set->soundsButton()->getNormalFile(), on ? "img/cy_zongshezhi_ui2.png" : "img/cy_zongshezhi_ui3.png");
    // Closed so that the second round's dialog does not stand on top of the first.
    set->closeSelf();
  }
}

TEST_F(SettingsTest, IntervalChoiceRestartsTheCountAndIsSaved) {
  struct Case {
    int choice;
    float markerX;
  };
  auto set = open();
  // Choice 3 comes twice in a row to cover a tap on the interval already chosen.
  for (const Case& c : {Case{2, 505.f}, Case{1, 373.f}, Case{3, 660.f}, Case{3, 660.f}}) {
    // Any count other than 0 would do: here 900 must fall to 0 at each tap.
    ZolviTemp.times = 15 * 60;
    tap("remindChoice" + std::to_string(c.choice));
    EXPECT_EQ(ZolviTemp.times, 0) << c.choice;  // the same choice again restarts it too
    EXPECT_EQ(ZVPlayer.SleepTime, c.choice);
    EXPECT_FLOAT_EQ(set->marker()->getPositionX(), c.markerX);
    // The load overwrites ZVPlayer from the save, so the second check of SleepTime is about the
    // file and the first about memory.
    loadRecord();
    EXPECT_EQ(ZVPlayer.SleepTime, c.choice) << "saved";
  }
}

TEST_F(SettingsTest, StoredIntervalOutOfRangeShowsAndSavesThirtyMinutes) {
  struct Case {
    json stored;
    int shown;
    float markerX;
  };
  // Stored 1 and 2 are kept, while 0, 7 and -2 lie outside 1 to 3 and all come out as 3, with the
  // marker at 660.
  for (const Case& c : {Case{1, 1, 373.f}, Case{2, 2, 505.f}, Case{0, 3, 660.f}, Case{7, 3, 660.f}, Case{-2, 3, 660.f}}) {
    startWith({{"SleepTime_key", c.stored}});
    ZolviTemp.times = 42;
    auto set = open();
    EXPECT_FLOAT_EQ(set->marker()->getPositionX(), c.markerX) << c.stored;
    EXPECT_EQ(ZolviTemp.times, 42) << "showing the choice restarts nothing";
    loadRecord();  // the dialog saved the record while it was built
    EXPECT_EQ(ZVPlayer.SleepTime, c.shown) << c.stored;
    set->closeSelf();
  }
}

TEST_F(SettingsTest, TabsSwapPagesAndTheShownTabStandsHigher) {
  auto set = open();
  EXPECT_TRUE(set->page(1)->isVisible());
  EXPECT_FALSE(set->page(2)->isVisible());
  EXPECT_EQ(set->tabButton(1)->getPosition(), (engine::Vec2{150.f, 705.f}));
  EXPECT_EQ(set->tabButton(2)->getPosition(), (engine::Vec2{388.f, 685.f}));
  // Noted while the first page still shows, so the later touch can go to the bare point on the
  // screen where the switch was.
  const engine::Vec2 soundsAt = support::Harness::centreOf(*set->soundsButton());
  tap("tab2");
  h.step(8);  // 0.1 s
  // The hidden page's switches hear nothing.
  h.tap(soundsAt);
  EXPECT_EQ(core::userData["sysData"]["yinxiao"], true);
  EXPECT_EQ(set->pageShown(), 2);
  EXPECT_FALSE(set->page(1)->isVisible());
  EXPECT_TRUE(set->page(2)->isVisible());
  EXPECT_NEAR(set->tabButton(1)->getPositionY(), 685.f, 0.01f);
  EXPECT_NEAR(set->tabButton(2)->getPositionY(), 705.f, 0.01f);
  // A second tap on the shown tab must not lift it by another 20, from 705 to 725.
  tap("tab2");
  h.step(8);
  EXPECT_EQ(set->pageShown(), 2);
  EXPECT_NEAR(set->tabButton(2)->getPositionY(), 705.f, 0.01f);
  // The about page holds the six texts, titles larger than bodies.
  for (int row = 1; row <= 6; ++row) {
    auto label = std::dynamic_pointer_cast<engine::Label>(h.find("about" + std::to_string(row)));
    ASSERT_NE(label, nullptr) << row;
    // Odd rows are titles and even rows bodies, so row 1 wants 35 and row 2 wants 29.
    EXPECT_FLOAT_EQ(label->getFontSize(), row % 2 ? 35.f : 29.f);
    EXPECT_EQ(label->getFontFile(), "fonts/hkwwzt.TTF");
  }
  tap("closeButton");
  // The local pointer keeps the dialog alive, so its missing parent can still be asked for after
  // closing.
  EXPECT_EQ(set->getParent(), nullptr);
}

TEST_F(SettingsTest, OpenedByItsModuleName) {
  // The module name ends in Setting although the class is Set. The loader hands back a pointer to
  // the maker, and the cast shows which window the maker builds.
  auto* maker = engine::ModuleLoader::instance().requireAs<Set::WindowMaker>("zolvi.view.set.Setting");
  ASSERT_NE(maker, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<Set>((*maker)()), nullptr);
}

// --- rest reminder ---------------------------------------------------------------------------

TEST_F(SettingsTest, ReminderTextsForItsMinutes) {
  EXPECT_EQ(zolvi::RemindDialog::create()->minutes(), 10);
  for (int minutes : {10, 20, 30}) {
    auto dialog = zolvi::RemindDialog::create(minutes);
    auto label = std::dynamic_pointer_cast<engine::Label>(dialog->findChildByName("remindText"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "已经游戏" + std::to_string(minutes) + "分钟了,注意休息哦!");
  }
}

TEST_F(SettingsTest, ReminderBackLetsTheRunAndTheCountGoOn) {
  // As the tick leaves things when it opens the reminder.
  ZolviTemp.allRamind = false;
  ZolviTemp.isTimePause = true;
  ZolviTemp.times = 0;
  auto* maker = engine::ModuleLoader::instance().requireAs<zolvi::RemindDialog::DialogMaker>(zolvi::RemindDialog::kModule);
  ASSERT_NE(maker, nullptr);
  auto dialog = (*maker)(30);
  ASSERT_NE(dialog, nullptr);
  scene->addChild(dialog, 9999);
  // Many frames pass, so a change of the flags made by a later frame would show as well.
  h.step(30);
  // Nothing beneath it hears a touch, and the flags stay as the tick set them while it stands.
  EXPECT_FALSE(ZolviTemp.allRamind);
  EXPECT_TRUE(ZolviTemp.isTimePause);
  tap("remindBack");
  EXPECT_TRUE(ZolviTemp.allRamind);
  EXPECT_FALSE(ZolviTemp.isTimePause);
  EXPECT_EQ(dialog->getParent(), nullptr);
  // One more frame runs with the dialog gone, which gives anything it left scheduled the chance to
  // fail inside this test.
  h.step();
}

}  // namespace
