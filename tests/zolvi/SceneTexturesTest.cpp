// The pictures a screen loads go when the screen goes: after every scene replacement of a walk
// through the game (title, main menu, level select, a run played for a while, back to the main
// menu and on into a second run) the texture cache holds nothing only the cache holds, the
// pictures only the screen that left showed are gone, the two screens' pictures were never held
// together (a retried run excepted, which takes the old run's over), and the run loads nothing
// from disk in its play frames that the screen before it had loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "zolvi/ScreenFixture.h"
#include "zolvi/entity/question/Question.h"
#include "zolvi/layers/EndlessCtorLayer.h"
#include "zolvi/layers/EndlessLayer.h"
#include "zolvi/model/ArithmeticEvaluator.h"
#include "zolvi/scenes/SelectGScene.h"
#include "zolvi/scenes/StartScene.h"
#include "zolvi/scenes/TollgateScene.h"
#include "zolvi/scenes/ZolViMScene.h"
#include "zolvi/view/mapNode/MapNode.h"

namespace zolvitest {
namespace {

using PathSet = std::set<std::string>;

PathSet cached() {
  const auto p = engine::textureCache().paths();
  return PathSet(p.begin(), p.end());
}

// Paths of the cache that nothing but the cache holds (addImage's copy and the cache's own are two).
std::vector<std::string> heldOnlyByTheCache() {
  std::vector<std::string> out;
  for (const auto& p : engine::textureCache().paths())
    if (engine::textureCache().addImage(p).use_count() <= 2) out.push_back(p);
  return out;
}

PathSet minus(const PathSet& a, const PathSet& b) {
  PathSet out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
  return out;
}

std::string list(const PathSet& s) {
  std::string out;
  for (const auto& p : s) out += "\n  " + p;
  return out;
}

class SceneTexturesTest : public ScreenTest {
 protected:
  // The scene on screen and the pictures cached while it shows, before it is replaced.
  struct Left {
    std::weak_ptr<engine::Scene> scene;
    PathSet pictures;
    std::size_t bytes = 0;
  };
  Left leaving() {
    engine::textureCache().resetPeak();
    return {harness->scene(), cached(), engine::textureCache().bytes()};
  }

  // What every replacement must leave: the old scene freed, nothing only the cache holds, and no
  // picture that only the old scene showed. A screen made once the old one went never held its
  // pictures together with the old one's: the cache never held more than the larger of the two.
  void expectReleased(const Left& old, const std::string& where, bool madeOnceTheOldWent = true) {
    EXPECT_TRUE(old.scene.expired()) << where << ": the old scene is still held";
    const auto only = heldOnlyByTheCache();
    EXPECT_TRUE(only.empty()) << where << ": held by nothing but the cache:" << list(PathSet(only.begin(), only.end()));
    if (madeOnceTheOldWent) {
      EXPECT_LE(engine::textureCache().peakBytes(), std::max(old.bytes, engine::textureCache().bytes()))
          << where << ": the old screen's pictures and the new one's were held together";
    }
  }

  std::shared_ptr<zolvi::EndlessCtorLayer> ctor() {
    auto logic = zolvi::ZolviGlobal.tgLayer.lock();
    return logic ? logic->ctorui.lock() : nullptr;
  }
  void tapWidgetIn(engine::Node* root, const std::string& name) {
    harness->step();
    ASSERT_NE(root, nullptr);
    engine::Vec2 at;
    {
      auto w = engine::ui::LayoutReader::seek<engine::ui::Widget>(root, name);
      ASSERT_TRUE(w) << "no " << name;
      at = support::Harness::onScreen(support::Harness::centreOf(*w));
    }
    harness->tap(at);
  }
  static std::optional<std::string> answerOf(const zolvi::Question& q) {
    auto v = zolvi::ArithmeticEvaluator::evaluate(q.questModel->queststr);
    if (!v || *v < 0 || *v != std::floor(*v)) return std::nullopt;
    return std::to_string(static_cast<long long>(*v));
  }

  // Plays the run, answering each question right on the keypad, until `questions` were answered
  // (or the time runs out). Every frame is drawn, as in the window. Returns the pictures read
  // from disk during these frames.
  PathSet playRun(int questions, int maxFrames = 20000) {
    PathSet loaded;
    std::shared_ptr<zolvi::Question> last;
    int answered = 0;
    auto watch = [&](auto&& frames) {
      const auto before = engine::textureCache().loadsFromDisk();
      const PathSet had = cached();
      frames();
      if (engine::textureCache().loadsFromDisk() != before)
        for (const auto& p : minus(cached(), had)) loaded.insert(p);
    };
    for (int i = 0; i < maxFrames && answered < questions; ++i) {
      watch([&] { harness->step(); });
      auto q = zolvi::ZolviTemp.cq.lock();
      if (!q || q == last || !q->isruncd) continue;
      last = q;
      auto answer = answerOf(*q);
      if (!answer) continue;
      auto c = ctor();
      if (!c) break;
      for (char d : *answer) watch([&] { tapWidgetIn(c->root().get(), std::string("Button_") + d); });
      ++answered;
    }
    EXPECT_GE(answered, questions) << "the run did not reach its questions";
    return loaded;
  }
};

TEST_F(SceneTexturesTest, EachReplacedScreenGivesBackThePicturesOnlyItShowed) {
  boot();
  wait(8.0);
  ASSERT_NE(sceneAs<zolvi::StartScene>(), nullptr);
  const std::string titleOnly = "img/startg.jpg", menuOnly = "img/tvbq_mainui_bg_03.jpg",
                    selectOnly = "img/vuskglenmor_bigmap_level1.png", runOnly = "img/map1_road_start.png";
  ASSERT_TRUE(engine::textureCache().hasTexture(titleOnly));

  // Title -> main menu.
  Left title = leaving();
  ASSERT_TRUE(harness->tapNode("enter"));
  harness->step();
  ASSERT_NE(sceneAs<zolvi::ZolViMScene>(), nullptr);
  expectReleased(title, "main menu");
  EXPECT_FALSE(engine::textureCache().hasTexture(titleOnly));
  EXPECT_TRUE(engine::textureCache().hasTexture(menuOnly));
  wait(1.0);

  // Main menu -> level select.
  Left menu = leaving();
  ASSERT_TRUE(harness->tapNode("start"));
  harness->step();
  ASSERT_NE(sceneAs<zolvi::SelectGScene>(), nullptr);
  expectReleased(menu, "level select");
  EXPECT_FALSE(engine::textureCache().hasTexture(menuOnly));
  EXPECT_TRUE(engine::textureCache().hasTexture(selectOnly));
  wait(0.3);

  // Level select -> a run of map 1 level 1, played for a dozen questions.
  auto levelButton = [&](std::size_t i) {
    return support::Harness::onScreen(
        support::Harness::centreOf(*sceneAs<zolvi::SelectGScene>()->mapNode()->mapLayer->items().at(i)->img));
  };
  const engine::Vec2 level1 = levelButton(0);
  Left select = leaving();
  harness->tap(level1);
  harness->step(3);
  ASSERT_NE(sceneAs<zolvi::TollgateScene>(), nullptr);
  expectReleased(select, "run");
  EXPECT_FALSE(engine::textureCache().hasTexture(selectOnly));
  const PathSet firstRun = playRun(12);
  // Nothing the level select had loaded is read again in the middle of play.
  EXPECT_TRUE(minus(firstRun, minus(firstRun, select.pictures)).empty())
      << "read from disk in play, though the level select had it:" << list(minus(firstRun, minus(firstRun, select.pictures)));
  ASSERT_FALSE(firstRun.empty()) << "a first run makes some pictures as it plays (or this test sees nothing)";

  // Pause -> main menu: the run's pictures go.
  ASSERT_TRUE(harness->tapNode("pausebtn"));
  wait(0.5);
  Left run = leaving();
  ASSERT_TRUE(harness->tapNode("backButton"));
  harness->step(2);
  ASSERT_NE(sceneAs<zolvi::ZolViMScene>(), nullptr);
  expectReleased(run, "main menu after the run");
  EXPECT_FALSE(engine::textureCache().hasTexture(runOnly));
  for (const auto& p : firstRun) EXPECT_FALSE(engine::textureCache().hasTexture(p)) << p << " outlived its run";
  wait(1.0);

  // Main menu -> level select -> level 2: what the first run made as it played is loaded while the
  // second is made, never in its play frames.
  ASSERT_TRUE(harness->tapNode("start"));
  harness->step();
  ASSERT_NE(sceneAs<zolvi::SelectGScene>(), nullptr);
  wait(0.3);
  const engine::Vec2 level2 = levelButton(1);
  select = leaving();
  harness->tap(level2);
  harness->step(3);
  ASSERT_NE(sceneAs<zolvi::TollgateScene>(), nullptr);
  EXPECT_EQ(zolvi::ZolviTemp.mapY, 2);
  expectReleased(select, "second run");
  const PathSet secondRun = playRun(12);
  const PathSet again = minus(secondRun, minus(secondRun, firstRun));
  EXPECT_TRUE(again.empty()) << "the second run read from disk in play what the first had made:" << list(again);

  // Retry from the pause view: the new run takes over the pictures of the old, from memory.
  ASSERT_TRUE(harness->tapNode("pausebtn"));
  wait(0.5);
  run = leaving();
  const auto loads = engine::textureCache().loadsFromDisk();
  ASSERT_TRUE(harness->tapNode("retryButton"));
  harness->step(2);
  ASSERT_NE(sceneAs<zolvi::TollgateScene>(), nullptr);
  expectReleased(run, "retried run", false);
  EXPECT_EQ(engine::textureCache().loadsFromDisk(), loads) << "a retry read pictures the run before held";
  const PathSet retried = playRun(12);
  EXPECT_TRUE(minus(retried, minus(retried, run.pictures)).empty())
      << "the retried run read from disk in play what the run before had:" << list(minus(retried, minus(retried, run.pictures)));
}

}  // namespace
}  // namespace zolvitest
