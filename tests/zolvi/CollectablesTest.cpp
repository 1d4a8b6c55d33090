// Gift boxes and diamonds hooked to a question: when they can be collected, what a collection
// announces on the bus and where, the weighted drop of the gift box, and the box that vanishes at
// its opening movement's first event.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/base/Random.h"
#include "zolvi/entity/Diamond.h"
#include "zolvi/entity/GiftBox.h"
#include "zolvi/entity/question/QNormal.h"

namespace {
using engine::Vec2;

// What one drop message carried. A missing field is recorded as "?" or (-1, -1), so it fails a
// comparison in the test instead of dereferencing null.
struct Drop {
  std::string dropType;
  Vec2 pos;
};

// The fixture listens on the message bus and stores drops in order of arrival, so tests can check
// how many were announced as well as what they held.
class CollectablesTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    core::message.addMessage(
        this, std::string(zolvi::MsgType::GetSomeDrop),
        [this](core::MsgTarget, core::MsgPayload& p) {
          const auto* t = p.get<std::string>("dropType");
          const auto* pos = p.get<Vec2>("pos");
          drops.push_back({t ? *t : "?", pos ? *pos : Vec2(-1, -1)});
        },
        "drops");
    // The map layer has scrolled 200 units, so screen x = world x - 200.
    holder->setPosition(-200, 0);
    runner = runnerAt(0, 0);
  }
  // The holder and the returned pointer share ownership of the question. A collectable hooked to
  // it holds it weakly, so it must stay in the world, or in the test's hands, for as long as it is
  // meant to count.
  std::shared_ptr<zolvi::Question> question() {
    auto m = std::make_shared<zolvi::QuestModel>();
    m->questType = zolvi::QuestingType::gift;
    m->queststr = "3+4";
    m->curqc = 1;
    auto q = zolvi::QNormal::create(m);
    holder->addChild(q);
    return q;
  }
  // Touches `b` with a runner box centred at c (half size 20); false when no contact was reported.
  template <typename B>
  bool touch(B& b, Vec2 c) {
    // The corners go lower left, lower right, upper left, upper right, then the centre. For c =
    // (500, 300) they are (480, 280), (520, 280), (480, 320) and (520, 320).
    auto r = b.startContact({c.x - 20, c.y - 20}, {c.x + 20, c.y - 20}, {c.x - 20, c.y + 20}, {c.x + 20, c.y + 20}, c,
                            *runner);
    // A collection therefore shows in hasget and in the recorded drops, not in this result.
    EXPECT_FALSE(r.isContact) << "a collectable never carries, stops or turns the runner";
    return r.isContact;
  }
  // Seeds the shared generator so that the box's next draw falls on the row `key`.
  void seedForRow(const zolvi::GiftBox& box, const std::string& key) {
    // Tries seeds in turn until the first draw lands on the wanted row. Nothing else may draw from
    // the shared generator between this call and the touch, or the box would get a different
    // number.
    for (std::uint64_t seed = 1; seed < 10000; ++seed) {
      engine::random().seed(seed);
      // A copy, so that probing does not advance the shared generator.
      engine::Random probe = engine::random();
      // The range has to match the box's own draw, 1 to totalv inclusive, for the probe to
      // foretell its result.
      const auto* row = box.rowFor(static_cast<int>(probe.range(1, box.totalv)));
      if (row && row->key == key) {
        engine::random().seed(seed);
        return;
      }
    }
    FAIL() << "no seed draws " << key;
  }

  std::vector<Drop> drops;
  std::shared_ptr<zolvi::Actor> runner;
};

TEST_F(CollectablesTest, TheGiftBoxDrawsByWeightAndNeverADiamondOutsideTheHub) {
  auto box = zolvi::GiftBox::create();
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isType(zolvi::BuildingType::GiftBox));
  EXPECT_TRUE(box->isJoinContact());
  EXPECT_EQ(box->curAni, "quil_effect_giftbox");
  EXPECT_EQ(box->curState, "close");
  EXPECT_FALSE(box->hasget);
  ASSERT_TRUE(box->_ani);
  EXPECT_EQ(box->_ani->getLocalZOrder(), 10);
  EXPECT_EQ(box->_ani->getAnimation()->getCurrentMovementID(), "close");
  EXPECT_EQ(box->contentSize, box->_ani->getContentSize());
  EXPECT_EQ(box->contentSize, engine::Size(120, 110));
  EXPECT_EQ(box->totalv, 100);
  std::map<std::string, int> chances;
  // Walking through each number from 1 to 100 gives the exact weights without any randomness: 30 +
  // 30 + 2 + 3 + 35 = 100.
  for (int r = 1; r <= box->totalv; ++r) ++chances[std::string(box->rowFor(r)->key)];
  EXPECT_EQ(chances, (std::map<std::string, int>{{"bluey", 30}, {"redy", 30}, {"bbt", 2}, {"fxx", 3}, {"nothing", 35}}));
  // The numbers just outside the range, 0 and 101, belong to no row and give null.
  EXPECT_EQ(box->rowFor(0), nullptr);
  EXPECT_EQ(box->rowFor(101), nullptr);
}

TEST_F(CollectablesTest, CollectedOnlyAfterARightAnswerAndOnlyOnce) {
  struct Case {
    const char* what;
    bool hooked, answered, right;
    Vec2 at;
    bool collected;
  };
  // Beside, the runner's box spans x 580 to 620, clear of the diamond at 500. Inside, it is
  // centred on the diamond.
  const Vec2 inside{500, 300}, beside{600, 300};
  // Each of the first four rows lacks one condition for collecting, and the last meets them all.
  const std::vector<Case> cases = {
      {"not hooked", false, false, false, inside, false},
      {"question unanswered", true, false, false, inside, false},
      {"question answered wrong", true, true, false, inside, false},
      {"answered right, runner beside", true, true, true, beside, false},
      {"answered right, runner inside", true, true, true, inside, true},
  };
  for (const auto& c : cases) {
    drops.clear();
    auto d = zolvi::Diamond::create();
    holder->addChild(d);
    d->setPosition(500, 300);
    std::shared_ptr<zolvi::Question> q;
    if (c.hooked) {
      q = question();
      d->setHookQ(q);
      if (c.answered) {
        // A wrong answer also sets hasReply, so having been answered is not enough: the answer
        // must have been right.
        q->setQState(c.right);
        q->hasReply = true;
      }
    }
    touch(*d, c.at);
    EXPECT_EQ(d->hasget, c.collected) << c.what;
    EXPECT_EQ(d->isVisible(), !c.collected) << c.what;
    ASSERT_EQ(drops.size(), c.collected ? 1u : 0u) << c.what;
    if (c.collected) {
      EXPECT_EQ(drops[0].dropType, "1");
      // The holder stands at x = -200, so world (500, 300) becomes screen (300, 300).
      EXPECT_EQ(drops[0].pos, Vec2(300, 300)) << "the screen point of the diamond";
      touch(*d, c.at);
      EXPECT_EQ(drops.size(), 1u) << "collected once only";
    }
  }
}

TEST_F(CollectablesTest, AQuestionThatLeftTheWorldEnablesNothing) {
  auto box = zolvi::GiftBox::create();
  holder->addChild(box);
  box->setPosition(500, 300);
  {
    auto q = question();
    box->setHookQ(q);
    q->setQState(true);
    // The local pointer is now the last owner, so the question is destroyed at the closing brace.
    // Its right answer must not count after that.
    q->removeFromParent();
  }
  EXPECT_TRUE(box->hookq.expired());
  touch(*box, {500, 300});
  EXPECT_FALSE(box->hasget);
}

TEST_F(CollectablesTest, AnItemRisesFromTheBoxAndIsAnnouncedWhereItArrives) {
  struct Case {
    const char* row;
    const char* dropType;
    const char* icon;
  };
  const std::vector<Case> cases = {{"bluey", "3", "img/UI0_itemicon_Ibluepotion.png"},
                                   {"redy", "2", "img/UI0_itemicon_Iredpotion.png"},
                                   {"bbt", "4", "img/UI0_itemicon_Irerose.png"},
                                   {"fxx", "5", "img/UI0_itemicon_Iflyshoes.png"}};
  for (const auto& c : cases) {
    drops.clear();
    auto q = question();
    q->setQState(true);
    auto box = zolvi::GiftBox::create();
    holder->addChild(box, 13);
    box->setPosition(500, 400);
    box->setHookQ(q);
    seedForRow(*box, c.row);
    // Counted before the touch, so that the one child added can be known as the item's icon.
    const std::size_t children = box->getChildrenCount();
    touch(*box, {480, 390});
    EXPECT_TRUE(box->hasget);
    EXPECT_EQ(std::string(box->drawn->key), c.row);
    EXPECT_EQ(box->curState, "open");
    EXPECT_EQ(box->_ani->getAnimation()->getCurrentMovementID(), "open");
    ASSERT_EQ(box->getChildrenCount(), children + 1) << c.row;
    // Holding the icon here keeps it alive after it leaves the box, so its parent can still be
    // read at the end.
    auto icon = box->getChildren().back();
    auto* sprite = dynamic_cast<engine::Sprite*>(icon.get());
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getTexture()->name(), c.icon);
    EXPECT_EQ(icon->getLocalZOrder(), 5);
    EXPECT_EQ(icon->getPosition(), Vec2(0, 0));
    touch(*box, {480, 390});  // touched again while the icon rises: nothing more
    // Fifteen frames are 0.25 s, half of the rise, so the icon is at 50 of 100.
    h.step(15);
    EXPECT_NEAR(icon->getPositionY(), 50, 1) << "halfway after 0.25 s";
    EXPECT_TRUE(drops.empty()) << "announced when it arrives";
    // 31 frames in all, one more than the half second the rise takes, leave room for the arrival
    // to be handled.
    h.step(16);
    ASSERT_EQ(drops.size(), 1u) << c.row;
    EXPECT_EQ(drops[0].dropType, c.dropType);
    // World (500, 400) plus the rise of 100 is (500, 500), and the scroll of 200 makes it (300,
    // 500).
    EXPECT_EQ(drops[0].pos, Vec2(300, 500)) << "the screen point 100 above the box";
    EXPECT_EQ(icon->getParent(), nullptr);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(box->_ani->getAnimation()->isPlaying());
    h.step(40);
    EXPECT_EQ(drops.size(), 1u);
  }
}

TEST_F(CollectablesTest, AnEmptyBoxVanishesAtItsOpeningsFirstEventWithoutAMessage) {
  auto q = question();
  q->setQState(true);
  auto box = zolvi::GiftBox::create();
  holder->addChild(box, 13);
  box->setPosition(500, 400);
  box->setHookQ(q);
  seedForRow(*box, "nothing");
  touch(*box, {500, 400});
  EXPECT_TRUE(box->hasget);
  EXPECT_TRUE(box->isVisible()) << "no event comes from inside play";
  // The event is delivered with the next frame's update, so one step is enough to hide the box.
  h.step(1);
  EXPECT_FALSE(box->isVisible());
  EXPECT_FALSE(box->_ani->getAnimation()->isPlaying());
  // Twice the time an icon needs to rise, so a late message would have shown up by now.
  h.step(60);
  EXPECT_TRUE(drops.empty());
}

TEST_F(CollectablesTest, ABoxWhoseHandlerRemovesItFromTheWorldDoesNoHarm) {
  // The logic layer may take a box out of the world in the same frame its opening reports.
  auto q = question();
  q->setQState(true);
  auto box = zolvi::GiftBox::create();
  holder->addChild(box, 13);
  box->setPosition(500, 400);
  box->setHookQ(q);
  seedForRow(*box, "nothing");
  touch(*box, {500, 400});
  // Held weakly so that neither the test nor the handler keeps the box alive.
  std::weak_ptr<zolvi::GiftBox> weak = box;
  box->_ani->getAnimation()->setMovementEventCallFunc([&](engine::Armature*, engine::MovementEventType, const std::string&) {
    if (auto b = weak.lock()) b->removeFromParent();
  });
  // The holder now has the owning reference. Removing the box inside the handler therefore
  // destroys it, along with its animation, while that animation is still reporting the event.
  box.reset();
  h.step(3);
  // Shows that the handler really ran and that nothing else kept the box.
  EXPECT_TRUE(weak.expired());
}

}  // namespace
