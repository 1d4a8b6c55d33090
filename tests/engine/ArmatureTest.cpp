#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/render/ResourcePath.h"
#include "support/Harness.h"

namespace {
using engine::Armature;
using engine::armatureDataManager;
using engine::MovementEventType;
using engine::Vec2;

const char* kWalker = "ani/test_walker.json";
const char* kOther = "ani/test_other.json";

struct Event {
  unsigned long long frame;
  int type;
  std::string movement;
  bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << "{frame " << e.frame << ", type " << e.type << ", " << e.movement << "}";
}

// Collects log lines while alive.
struct LogCapture {
  std::vector<std::string> lines;
  engine::LogSink old;
  LogCapture() {
    old = engine::setLogSink([this](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
  }
  ~LogCapture() { engine::setLogSink(old); }
  bool contains(const std::string& s) const {
    for (const auto& l : lines)
      if (l.find(s) != std::string::npos) return true;
    return false;
  }
};

class ArmatureTest : public ::testing::Test {
 protected:
  ArmatureTest() {
    engine::setSearchPaths({std::string(ZOLVI_TEST_DATA_DIR) + "/"});
    armatureDataManager().clear();
    scene = h.run();
  }
  ~ArmatureTest() override { armatureDataManager().clear(); }

  // The walker stands at (300, 200): its data origin (bottom centre of its box) sits there.
  std::shared_ptr<Armature> walker() {
    EXPECT_TRUE(armatureDataManager().load(kWalker));
    auto a = Armature::create("test_walker");
    EXPECT_NE(a, nullptr);
    if (!a) return nullptr;
    a->setPosition(300, 200);
    scene->addChild(a);
    return a;
  }

  void record(Armature& a) {
    a.getAnimation()->setMovementEventCallFunc([this](Armature*, MovementEventType t, const std::string& m) {
      events.push_back({h.director().getFrameCount() + 1, static_cast<int>(t), m});
    });
  }

  // Where a bone's origin is on the design surface.
  static Vec2 boneOrigin(const Armature& a, const std::string& bone) {
    return a.convertToWorldSpace(a.getBone(bone)->getBoneToArmature().apply({0, 0}));
  }

  support::Harness h;
  std::shared_ptr<engine::Scene> scene;
  std::vector<Event> events;
};

void expectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-2f);
  EXPECT_NEAR(got.y, want.y, 1e-2f);
}

TEST_F(ArmatureTest, MadeFromLoadedDataWithTheDataSizeAndAnchor) {
  auto a = walker();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getArmatureName(), "test_walker");
  EXPECT_EQ(a->getContentSize(), engine::Size(100, 200));
  EXPECT_EQ(a->getAnchorPoint(), Vec2(0.5f, 0.f));
  ASSERT_EQ(a->getBones().size(), 4u);
  EXPECT_EQ(a->getBone("nobody"), nullptr);
  // Rest pose: hip 100 above the origin, body on the hip, the arm 40 right of the body.
  expectNear(boneOrigin(*a, "hip"), {300, 300});
  expectNear(boneOrigin(*a, "arm"), {340, 300});
  // Moving the anchor moves the box, and the bones with it.
  a->setAnchorPoint({0.5f, 0.5f});
  expectNear(boneOrigin(*a, "hip"), {300, 200});
}

TEST_F(ArmatureTest, UnknownNameGivesNullAndALogLine) {
  LogCapture log;
  EXPECT_EQ(Armature::create("test_walker"), nullptr);  // not loaded yet
  EXPECT_TRUE(log.contains("test_walker"));
  ASSERT_TRUE(armatureDataManager().load(kWalker));
  EXPECT_EQ(Armature::create("nobody_here"), nullptr);
  EXPECT_TRUE(log.contains("nobody_here"));
}

TEST_F(ArmatureTest, PartsDrawInZOrderWhereTheBoneChainPutsThem) {
  auto a = walker();
  h.step();
  EXPECT_EQ(h.pixel({295, 300}), engine::Color4B(255, 0, 0));  // body alone
  EXPECT_EQ(h.pixel({305, 300}), engine::Color4B(0, 0, 255));  // the shield (z 1) over the body (z 0)
  EXPECT_EQ(h.pixel({350, 300}), engine::Color4B(0, 255, 0));  // the arm, a child of the body
  EXPECT_EQ(h.pixel({250, 300}), engine::Color4B(0, 0, 0));
  // Fading the armature fades every part.
  a->setOpacity(0);
  h.step();
  EXPECT_EQ(h.pixel({295, 300}), engine::Color4B(0, 0, 0));
}

struct EventCase {
  const char* movement;
  int frames;
  std::vector<Event> want;
};

TEST_F(ArmatureTest, EventsComeFromTheTicksAfterPlay) {
  const EventCase cases[] = {
      // 0.5 s looping: start on the first tick, a loop completion every 30 ticks.
      {"run", 61, {{1, 0, "run"}, {30, 2, "run"}, {60, 2, "run"}}},
      // 1 s once: start, completion at 60 ticks, then silence.
      {"wave", 120, {{1, 0, "wave"}, {60, 1, "wave"}}},
      // Shorter than a tick: start and completion in the same tick, in that order.
      {"blink", 10, {{1, 0, "blink"}, {1, 1, "blink"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.movement);
    auto a = walker();
    events.clear();
    record(*a);
    unsigned long long base = h.director().getFrameCount();
    a->getAnimation()->play(c.movement);
    EXPECT_TRUE(events.empty()) << "nothing is reported from inside play";
    EXPECT_TRUE(a->getAnimation()->isPlaying());
    h.step(c.frames);
    for (auto& e : events) e.frame -= base;
    EXPECT_EQ(events, c.want);
    a->removeFromParent();
  }
}

TEST_F(ArmatureTest, AMovementWithoutLoopHoldsItsLastPose) {
  auto a = walker();
  a->getAnimation()->play("wave");
  h.step(90);
  EXPECT_TRUE(a->getAnimation()->isComplete());
  EXPECT_FALSE(a->getAnimation()->isPlaying());
  EXPECT_NEAR(a->getBone("body")->getPose().rotation, 90.f, 1e-3f);
  EXPECT_NEAR(a->getBone("arm")->getPose().x, 10.f, 1e-3f);
}

TEST_F(ArmatureTest, KeyframesInterpolateLinearly) {
  auto a = walker();
  auto* anim = a->getAnimation();
  anim->play("run");
  h.step(9);  // 0.15 s: hip at 0.15 / 0.25 of its way to +10
  EXPECT_NEAR(a->getBone("hip")->getPose().y, 6.f, 1e-3f);
  expectNear(boneOrigin(*a, "body"), {300, 306});
  h.step(30);  // 0.15 s into the second pass
  EXPECT_NEAR(a->getBone("hip")->getPose().y, 6.f, 1e-3f);
  h.step(6);  // 0.25 s: the peak
  EXPECT_NEAR(a->getBone("hip")->getPose().y, 10.f, 1e-3f);
  h.step(9);  // 0.4 s: on the way down
  EXPECT_NEAR(a->getBone("hip")->getPose().y, 4.f, 1e-3f);

  anim->play("wave");  // bones without a track in the new movement go back to rest
  EXPECT_NEAR(a->getBone("hip")->getPose().y, 0.f, 1e-6f);
  struct Mid {
    int frame;
    float bodyRotation, armX, armOpacity, armScaleX;
  };
  // The arm's keyframes come unsorted; its last keyframe names only x, so opacity and scale carry.
  const Mid mids[] = {{15, 22.5f, 0.f, 127.5f, 1.5f}, {30, 45.f, 0.f, 0.f, 2.f}, {45, 67.5f, 5.f, 0.f, 2.f}};
  int at = 0;
  for (const auto& m : mids) {
    SCOPED_TRACE(m.frame);
    h.step(m.frame - at);
    at = m.frame;
    const auto& body = a->getBone("body")->getPose();
    const auto& arm = a->getBone("arm")->getPose();
    EXPECT_NEAR(body.rotation, m.bodyRotation, 1e-2f);
    EXPECT_NEAR(arm.x, m.armX, 1e-2f);
    EXPECT_NEAR(arm.opacity, m.armOpacity, 1e-2f);
    EXPECT_NEAR(arm.scaleX, m.armScaleX, 1e-3f);
    // The arm hangs off the turning body: its rest offset plus its own, turned clockwise.
    float r = m.bodyRotation * std::numbers::pi_v<float> / 180.f;
    float dx = 40.f + m.armX;
    expectNear(boneOrigin(*a, "arm"), {300 + dx * std::cos(r), 300 - dx * std::sin(r)});
  }
}

TEST_F(ArmatureTest, UnknownMovementLogsAndChangesNothing) {
  auto a = walker();
  record(*a);
  a->getAnimation()->play("run");
  h.step(5);
  LogCapture log;
  a->getAnimation()->play("fly");
  EXPECT_TRUE(log.contains("fly"));
  EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "run");
  EXPECT_TRUE(a->getAnimation()->isPlaying());
  h.step(25);
  // The run goes on undisturbed: its first loop ends 30 ticks after it started.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].type, 2);
  EXPECT_EQ(events[1].movement, "run");

  auto idle = walker();
  idle->getAnimation()->play("fly");
  EXPECT_FALSE(idle->getAnimation()->isPlaying());
  EXPECT_EQ(idle->getAnimation()->getCurrentMovementID(), "");
}

TEST_F(ArmatureTest, AHandlerMayStopPlayOrRemoveItsOwnArmature) {
  // Stops itself at the start: no pose change and no events afterwards.
  {
    auto a = walker();
    int calls = 0;
    a->getAnimation()->setMovementEventCallFunc([&](Armature* self, MovementEventType, const std::string&) {
      ++calls;
      self->getAnimation()->stop();
    });
    a->getAnimation()->play("run");
    h.step(100);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    EXPECT_NEAR(a->getBone("hip")->getPose().y, 0.f, 1e-6f);
    a->removeFromParent();
  }
  // Chains movements: the next one's start comes on the following tick.
  {
    auto a = walker();
    events.clear();
    a->getAnimation()->setMovementEventCallFunc([&](Armature* self, MovementEventType t, const std::string& m) {
      events.push_back({h.director().getFrameCount() + 1, static_cast<int>(t), m});
      if (t == MovementEventType::LoopComplete) self->getAnimation()->play("blink");
    });
    auto base = h.director().getFrameCount();
    a->getAnimation()->play("run");
    h.step(40);
    for (auto& e : events) e.frame -= base;
    const std::vector<Event> want = {{1, 0, "run"}, {30, 2, "run"}, {31, 0, "blink"}, {31, 1, "blink"}};
    EXPECT_EQ(events, want);
    a->removeFromParent();
  }
  // Removes itself, and with it the last reference: the tick must not touch it afterwards.
  {
    std::weak_ptr<Armature> weak;
    int calls = 0;
    {
      auto a = walker();
      weak = a;
      a->getAnimation()->setMovementEventCallFunc([&](Armature* self, MovementEventType t, const std::string&) {
        ++calls;
        if (t == MovementEventType::LoopComplete) self->removeFromParent();
      });
      a->getAnimation()->play("run");
    }
    h.step(29);
    EXPECT_FALSE(weak.expired());
    h.step(1);
    EXPECT_TRUE(weak.expired());
    h.step(40);
    EXPECT_EQ(calls, 2);
  }
  // Removes itself at the start of a movement that also completes in that tick.
  {
    std::weak_ptr<Armature> weak;
    int calls = 0;
    {
      auto a = walker();
      weak = a;
      a->getAnimation()->setMovementEventCallFunc([&](Armature* self, MovementEventType, const std::string&) {
        ++calls;
        self->removeFromParent();
      });
      a->getAnimation()->play("blink");
    }
    h.step(3);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(ArmatureTest, UnloadingKeepsStandingArmaturesDrawingAndAnimating) {
  auto a = walker();
  record(*a);
  a->getAnimation()->play("run");
  armatureDataManager().unload(kWalker);
  EXPECT_FALSE(armatureDataManager().isLoaded(kWalker));
  EXPECT_EQ(Armature::create("test_walker"), nullptr);  // new ones need the data loaded again
  h.step(15);
  EXPECT_EQ(h.pixel({295, 310}), engine::Color4B(255, 0, 0));  // the body, lifted 10 by the run
  EXPECT_NEAR(a->getBone("hip")->getPose().y, 10.f, 1e-3f);
  h.step(15);
  EXPECT_EQ(events.size(), 2u);
  a->getAnimation()->play("wave");
  EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "wave");
}

TEST_F(ArmatureTest, UnloadingAPathNeverLoadedDoesNothing) {
  ASSERT_TRUE(armatureDataManager().load(kWalker));
  armatureDataManager().unload("ani/never_loaded.json");
  armatureDataManager().unload("");
  EXPECT_EQ(armatureDataManager().loadedFiles(), std::vector<std::string>{kWalker});
  EXPECT_NE(Armature::create("test_walker"), nullptr);
}

TEST_F(ArmatureTest, LoadingFilesAndTheirFaults) {
  struct LoadCase {
    const char* path;
    bool ok;
  };
  const LoadCase cases[] = {{"ani/missing.json", false}, {"ani/test_broken.json", false},
                            {"ani/test_future.json", false}, {kOther, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    LogCapture log;
    EXPECT_EQ(armatureDataManager().load(c.path), c.ok);
    EXPECT_EQ(armatureDataManager().isLoaded(c.path), c.ok);
    EXPECT_FALSE(log.lines.empty());  // the good file still reports its bad parts
  }
  EXPECT_EQ(armatureDataManager().find("test_future"), nullptr);
  EXPECT_EQ(armatureDataManager().find("test_bad"), nullptr);

  // The good armature of a file with faults: bad bones are dropped, an unknown parent or a loop of
  // parents leaves a root, the movement without a duration lasts to its last keyframe.
  auto partly = armatureDataManager().find("test_partly");
  ASSERT_NE(partly, nullptr);
  ASSERT_EQ(partly->bones.size(), 4u);
  EXPECT_EQ(partly->bones[1].parent, -1);
  EXPECT_EQ(partly->evalOrder.size(), 4u);
  ASSERT_NE(partly->movement("idle"), nullptr);
  EXPECT_FLOAT_EQ(partly->movement("idle")->duration, 0.4f);
  auto a = Armature::create("test_partly");
  ASSERT_NE(a, nullptr);
  scene->addChild(a);
  a->getAnimation()->play("idle");
  h.step(60);

  // A name held by two loaded files: the latest loaded wins until it is unloaded.
  ASSERT_TRUE(armatureDataManager().load(kWalker));
  EXPECT_EQ(armatureDataManager().find("test_walker")->file, kWalker);
  ASSERT_TRUE(armatureDataManager().load(kOther));  // already loaded: kept as it was
  EXPECT_EQ(armatureDataManager().find("test_walker")->file, kWalker);
  armatureDataManager().unload(kWalker);
  EXPECT_EQ(armatureDataManager().find("test_walker")->file, kOther);
}

TEST_F(ArmatureTest, AnArmatureAddedAgainAnimatesAgain) {
  auto a = walker();
  a->getAnimation()->play("run");
  a->removeFromParent();  // cleanup drops its frame callback
  scene->addChild(a);
  h.step(15);
  EXPECT_NEAR(a->getBone("hip")->getPose().y, 10.f, 1e-3f);
}

}  // namespace
