// The title scene as a child meets it on this desktop: the entrance's timeline, the music, the play
// period it opens, the promotion panel behind the parental gate, and leaving early.
#include <cmath>

#include "core/global/CoreMesgType.h"
#include "engine/scene/Sprite.h"
#include "zolvi/ScreenFixture.h"
#include "zolvi/scenes/StartScene.h"
#include "zolvi/scenes/ZolViMScene.h"

namespace zolvitest {
namespace {

using zolvi::StartScene;

class TitleTest : public ScreenTest {};

TEST_F(TitleTest, OnADesktopTheTitleComesFirstAndItsEntranceKeepsTime) {
  harness->clock().setWallSeconds(100);
  boot();
  auto title = sceneAs<StartScene>();
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(log->has("zolvi.init not available"));
  EXPECT_EQ(zolvi::ZolviTemp.selectPalyerIndex, 5);
  EXPECT_EQ(zolvi::ZolviTemp.curDiff, 1);
  // The logo drops from above the top edge and settles 1.1 heights lower.
  auto logo = harness->find("logo");
  ASSERT_NE(logo, nullptr);
  const float lh = logo->getContentSize().height;
  wait(0.4);
  EXPECT_EQ(harness->find("enter"), nullptr);
  wait(0.2);  // 0.6 s
  auto enter = harness->find("enter");
  ASSERT_NE(enter, nullptr);
  EXPECT_NEAR(logo->getPositionY(), 768 + lh / 2 - 1.1f * lh, 0.5f);
  EXPECT_EQ(harness->find("shine"), nullptr);
  EXPECT_EQ(harness->find("rainbow"), nullptr);
  EXPECT_EQ(plays("music/scenestart.mp3"), 0);
  wait(0.1);  // 0.7 s
  EXPECT_NE(harness->find("shine"), nullptr);
  EXPECT_NEAR(enter->getScale(), 1.f, 1e-3);
  wait(0.35);  // 1.05 s
  EXPECT_NE(harness->find("rainbow"), nullptr);
  EXPECT_EQ(plays("music/scenestart.mp3"), 1);
  ASSERT_EQ(title->babies().size(), 5u);
  for (const auto& b : title->babies()) {
    EXPECT_TRUE(b->isRocking());
    EXPECT_EQ(b->getPosition(), engine::Vec2(-145, 330));
  }

  // Each animal lands at its end point at its time, then settles and later bobs.
  struct Landing {
    int number;
    double at;
  };
  const Landing order[] = {{5, 3.6}, {4, 4.7}, {3, 5.8}, {2, 6.7}, {1, 7.3}};
  double now = 1.05;
  for (const Landing& l : order) {
    auto baby = title->babies()[static_cast<std::size_t>(l.number - 1)];
    wait(l.at - 0.05 - now);
    EXPECT_FALSE(baby->hasLanded()) << l.number;
    wait(0.1);
    now = l.at + 0.05;
    EXPECT_TRUE(baby->hasLanded()) << l.number;
    const engine::Vec2 end = StartScene::endPoint(l.number, 1024);
    EXPECT_NEAR(baby->getPositionX(), end.x, 0.5f) << l.number;
    EXPECT_NEAR(baby->getPositionY(), end.y, 0.5f) << l.number;
  }
  wait(1.2);  // the last one settled and bobs
  for (const auto& b : title->babies()) {
    EXPECT_FALSE(b->isRocking()) << b->number();
    EXPECT_TRUE(b->isBobbing()) << b->number();
    EXPECT_NEAR(std::fabs(b->image()->getRotation()), 7.5f, 1e-3) << b->number();
  }
  shot("title");
  // The play period opened at the start and was saved.
  ASSERT_EQ(zolvi::ZVPlayer.LoginTime.size(), 1u);
  EXPECT_EQ(zolvi::ZVPlayer.LoginTime[0], 100);
  EXPECT_EQ(core::userData["zolviData"]["LoginTime"], nlohmann::json::array({100}));
}

// The shine behind the enter button keeps the speed of a turn in 9 s but takes it in steps, 20 a
// second: between two steps the frames show the same picture, which the renderer need not draw again.
TEST_F(TitleTest, TheShineTurnsOnceIn9SecondsInTwentyStepsASecond) {
  boot();
  wait(0.7);
  auto shine = harness->find("shine");
  ASSERT_NE(shine, nullptr);
  int changes = 0;
  float last = shine->getRotation(), unwound = 0.f;
  for (int frame = 0; frame < 180; ++frame) {
    harness->step();
    const float now = shine->getRotation();
    if (now != last) {
      ++changes;
      const float step = std::fmod(now - last + 360.f, 360.f);
      EXPECT_NEAR(step, 2.f, 0.5f) << frame;
      unwound += step;
    }
    last = now;
  }
  EXPECT_NEAR(changes, 60, 1);
  EXPECT_NEAR(unwound, 3.f * 40.f, 3.f);
}

TEST_F(TitleTest, TheEndPointsFollowTheScreenWidth) {
  EXPECT_EQ(StartScene::endPoint(1, 1000), engine::Vec2(160, 170));
  EXPECT_EQ(StartScene::endPoint(2, 600), engine::Vec2(180, 170));
  EXPECT_EQ(StartScene::endPoint(3, 600), engine::Vec2(250, 170));
  EXPECT_EQ(StartScene::endPoint(4, 600), engine::Vec2(380, 220));
  EXPECT_EQ(StartScene::endPoint(5, 600), engine::Vec2(530, 250));
}

// Left at any moment, nothing of the title's schedule fires afterwards.
TEST_F(TitleTest, LeavingEarlyCancelsEveryDelayedCall) {
  for (double leaveAt : {0.55, 1.5, 4.0, 7.5}) {
    SCOPED_TRACE(leaveAt);
    takeDown();
    boot();
    auto title = sceneAs<StartScene>();
    ASSERT_NE(title, nullptr);
    wait(leaveAt);
    std::vector<engine::TimerId> pending = title->pendingTimers();
    for (const auto& b : title->babies())
      pending.insert(pending.end(), b->pendingTimers().begin(), b->pendingTimers().end());
    ASSERT_TRUE(harness->tapNode("enter"));
    harness->step();
    ASSERT_NE(sceneAs<zolvi::ZolViMScene>(), nullptr);
    for (engine::TimerId id : pending) EXPECT_FALSE(engine::timers().isScheduled(id));
    std::vector<std::pair<bool, bool>> before;
    for (const auto& b : title->babies()) before.emplace_back(b->hasLanded(), b->isBobbing());
    wait(8 - leaveAt);
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(title->babies()[i]->hasLanded(), before[i].first) << i;
      EXPECT_EQ(title->babies()[i]->isBobbing(), before[i].second) << i;
    }
    EXPECT_EQ(plays("music/scenestart.mp3"), leaveAt >= 1.0 ? 1 : 0);
    EXPECT_EQ(harness->find("rainbow"), nullptr);
  }
}

TEST_F(TitleTest, WithTheMusicOffTheTitleIsSilent) {
  boot([] { core::userData["sysData"]["yinyue"] = false; });
  wait(1.5);
  EXPECT_EQ(plays("music/scenestart.mp3"), 0);
}

TEST_F(TitleTest, EveryOpeningAddsOnePlayPeriodAndHubModeNone) {
  harness->clock().setWallSeconds(500);
  boot();
  ASSERT_EQ(zolvi::ZVPlayer.LoginTime.size(), 1u);
  auto again = core::BSMScene::makeScene(StartScene::kModule);
  harness->director().replaceScene(again);
  harness->step();
  EXPECT_EQ(zolvi::ZVPlayer.LoginTime.size(), 2u);
  EXPECT_EQ(core::userData["zolviData"]["LoginTime"].size(), 2u);
  zolvi::setHubMode(true);
  harness->director().replaceScene(core::BSMScene::makeScene(StartScene::kModule));
  harness->step();
  EXPECT_EQ(zolvi::ZVPlayer.LoginTime.size(), 2u);
}

TEST_F(TitleTest, ThePromotionPanelOpensBehindTheGateOnceAndItsTilesOpenWebLinks) {
  boot();
  std::function<void()> okFun;
  bool hasCancel = false;
  core::message.addMessage(this, core::CoreMesgType::showChildLockView, [&](core::MsgTarget, core::MsgPayload& p) {
    if (auto* f = p.get<std::function<void()>>("okFun")) okFun = *f;
    hasCancel = p.get<std::function<void()>>("cancelFun") != nullptr;
  }, "gate");
  wait(0.7);
  ASSERT_TRUE(harness->tapNode("recommend"));
  ASSERT_TRUE(okFun);
  EXPECT_TRUE(hasCancel);
  EXPECT_EQ(harness->find("promotion"), nullptr);
  ASSERT_TRUE(harness->tapNode("childLockClose"));  // the gate itself is the core's
  okFun();
  okFun();  // a second opening replaces the first
  harness->step();
  int panels = 0;
  for (const auto& c : harness->scene()->getChildren()) panels += c->getName() == "promotion";
  EXPECT_EQ(panels, 1);
  shot("title_promotion");
  {
    // The header tile stands behind the frame: its word reads whole in the part above the frame.
    auto frame = harness->find("promotionFrame");
    auto header = harness->find("promotionHeader");
    ASSERT_TRUE(frame && header);
    auto top = [](const engine::Node& n) {
      const engine::Rect r = n.getBoundingBox();
      return n.getParent()->convertToWorldSpace({r.minX(), r.maxY()});
    };
    const engine::Vec2 frameTop = top(*frame), headerTop = top(*header);
    const engine::Rect hb = header->getBoundingBox();
    const float left = header->getParent()->convertToWorldSpace({hb.minX(), 0}).x;
    ASSERT_GT(headerTop.y, frameTop.y + 48) << "room for a 40-unit word above the frame";
    int white = 0;
    for (float y = frameTop.y + 1; y < headerTop.y; y += 1)
      for (float x = left; x < left + hb.size.width; x += 1) {
        const engine::Color4B c = harness->pixel({x, y});
        white += c.r > 235 && c.g > 235 && c.b > 235;
      }
    EXPECT_GT(white, 900) << "the white strokes of \"更多好玩的\" above the frame";
  }

  ASSERT_TRUE(harness->tapNode("promotionApp1"));
  ASSERT_TRUE(harness->tapNode("promotionApp4"));
  const std::string base = "http://127.0.0.1:" + std::to_string(config::settings().HTTP_SERVER_PORT);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], base + "/orvelane/Jump?gameid=1&platform_key=0&os_type=linux");
  EXPECT_EQ(opened[1], base + "/orvelane/Jump?gameid=0&platform_key=0&os_type=linux");
  EXPECT_TRUE(log->has("打开连接:" + opened[0]));

  // The dark cover takes no touches: where the panel does not cover it, the recommendation
  // button beneath still answers.
  okFun = nullptr;
  harness->tap({100, 760});
  EXPECT_TRUE(okFun);
  ASSERT_TRUE(harness->tapNode("childLockClose"));
  ASSERT_TRUE(harness->tapNode("promotionClose"));
  EXPECT_EQ(harness->find("promotion"), nullptr);
}

// A channel id is outside input: it stays a value of the query whatever it holds.
TEST_F(TitleTest, ThePromotionLinkEncodesWhatItDidNotChoose) {
  boot();
  engine::setPlatformName("odd platform&x=1");
  const std::string link = StartScene::promotionLink(2);
  EXPECT_NE(link.find("os_type=odd%20platform%26x%3D1"), std::string::npos) << link;
  EXPECT_TRUE(engine::isWebUrl(link));
}

}  // namespace
}  // namespace zolvitest
