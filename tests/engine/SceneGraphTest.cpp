/*
 * Checks the node tree with hand-computed numbers: transforms and bounding boxes, visiting order,
 * lookup, removal hooks and cascading opacity. Nodes are mostly tested on their own, without a
 * screen; the test of hooks needs a running scene, because enter and exit follow from joining and
 * leaving it. Transforms are compared within a small tolerance, while visiting order and opacity
 * are compared exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/Harness.h"

namespace {
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

void expectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

// One case for a 100x50 node: `local` must map to `world` and back, and `box` is the expected
// bounding box. The node has no parent, so its world and parent coordinates are the same.
struct TransformCase {
  const char* what;
  Vec2 anchor, position, scale;
  float rotation;
  Vec2 local, world;
  Rect box;
};

TEST(Node, TransformsAndBoundingBoxes) {
  // The anchor is the fixed point at `position`. Scaled twice, the origin lands at (200, 100) - 2
  // * (50, 25) = (100, 50). Rotated 90 clockwise, (10, 0) turns to (0, -10) and lands at (100,
  // 90).
  const TransformCase cases[] = {
      {"anchor centre", {0.5f, 0.5f}, {200, 100}, {1, 1}, 0, {0, 0}, {150, 75}, {150, 75, 100, 50}},
      {"scaled twice", {0.5f, 0.5f}, {200, 100}, {2, 2}, 0, {0, 0}, {100, 50}, {100, 50, 200, 100}},
      {"rotated clockwise", {0, 0}, {100, 100}, {1, 1}, 90, {10, 0}, {100, 90}, {100, 0, 50, 100}},
      {"mirrored", {0.5f, 0.5f}, {200, 100}, {-1, 1}, 0, {0, 0}, {250, 75}, {150, 75, 100, 50}},
      {"squashed", {0, 1}, {0, 0}, {1, 0.5f}, 0, {100, 50}, {100, 0}, {0, -25, 100, 25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(c.anchor);
    n->setPosition(c.position);
    n->setScale(c.scale.x, c.scale.y);
    n->setRotation(c.rotation);
    expectNear(n->convertToWorldSpace(c.local), c.world);
    expectNear(n->convertToNodeSpace(c.world), c.local);
    Rect b = n->getBoundingBox();
    expectNear(b.origin, c.box.origin);
    EXPECT_NEAR(b.size.width, c.box.size.width, 1e-3f);
    EXPECT_NEAR(b.size.height, c.box.size.height, 1e-3f);
  }
}

TEST(Node, NestedTransformsCompose) {
  auto parent = Node::create();
  parent->setPosition(100, 100);
  parent->setScale(2);
  auto child = Node::create();
  child->setPosition(10, 10);
  child->setRotation(90);
  parent->addChild(child);
  // (5,0) in the child -> rotated (0,-5) -> +(10,10) -> (10,5) in the parent -> *2 +(100,100)
  expectNear(child->convertToWorldSpace({5, 0}), {120, 110});
  expectNear(child->convertToNodeSpace({120, 110}), {5, 0});
  // This variant measures from the anchor, so zero gives the child's position in the world: 10 * 2
  // + 100 = 120.
  expectNear(child->convertToWorldSpaceAR({0, 0}), {120, 120});
}

TEST(Node, ZOrderTiesDrawInOrderOfArrival) {
  auto parent = Node::create();
  std::vector<std::shared_ptr<Node>> kids;
  const int zs[] = {0, -1, 0, 1, 0};
  for (int i = 0; i < 5; ++i) {
    kids.push_back(Node::create());
    parent->addChild(kids.back(), zs[i]);
  }
  // Visits the tree afresh and returns the visit numbers in the order of `kids`, with the parent's
  // last. Numbers count from 1.
  auto orderOf = [&] {
    Node::beginTraversal();
    int n = 0;
    parent->visit(nullptr, engine::Affine::identity(), engine::Color4B(), false, false, n);
    std::vector<int> order;
    for (auto& k : kids) order.push_back(k->visitOrder());
    order.push_back(parent->visitOrder());
    return order;
  };
  // b(-1) under the parent, then a, c, e (all 0, as they came), then d(1)
  EXPECT_EQ(orderOf(), (std::vector<int>{3, 1, 4, 6, 5, 2}));
  kids[0]->setLocalZOrder(1);  // re-ordered: last among its new equals
  EXPECT_EQ(orderOf(), (std::vector<int>{6, 1, 3, 5, 4, 2}));
  kids[2]->setVisible(false);
  // A hidden node is not visited, so it reads 0 instead of its number from the previous pass.
  EXPECT_EQ(orderOf()[2], 0);
}

TEST(Node, TreeLookupAndRemovalWithHooks) {
  support::Harness h;
  auto scene = h.run();
  std::vector<std::string> log;
  auto panel = Node::create();
  panel->setName("panel");
  auto button = Node::create();
  button->setTag(7);
  button->setName("button");
  button->setOnEnterCallback([&] { log.push_back("enter"); });
  button->setOnExitCallback([&] { log.push_back("exit"); });
  button->setOnCleanupCallback([&] { log.push_back("cleanup"); });
  panel->addChild(button);
  EXPECT_TRUE(log.empty());  // not on the scene yet
  scene->addChild(panel);
  EXPECT_EQ(log, (std::vector<std::string>{"enter"}));
  EXPECT_EQ(h.find("button"), button);
  EXPECT_EQ(panel->getChildByTag(7), button);
  EXPECT_EQ(scene->getChildByName("button"), nullptr);  // direct children only
  // Scheduled only so that the check below can show that removal cancels it.
  button->scheduleUpdate([](float) {});
  panel->removeFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit", "cleanup"}));
  EXPECT_FALSE(button->isRunning());
  EXPECT_FALSE(button->isUpdateScheduled());
  EXPECT_EQ(panel->getParent(), nullptr);
  // Removing the panel detaches it from the scene but leaves its own subtree intact.
  EXPECT_EQ(button->getParent(), panel.get());

  auto other = Node::create();
  scene->addChild(other);
  scene->addChild(other);  // a second parent is refused
  // The single child also shows that the panel is gone.
  EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST(Node, OpacityCascadesOnlyWhenAsked) {
  auto panel = Node::create();
  auto child = engine::LayerColor::create(engine::Color4B(255, 255, 255, 200), 10, 10);
  panel->addChild(child);
  panel->setOpacity(128);
  // Without cascading the parent's 128 has no effect on the child.
  EXPECT_EQ(child->getDisplayedOpacity(), 200);
  panel->setCascadeOpacityEnabled(true);
  // Opacities multiply: 200 * 128 / 255 is about 100.4, stored as 100.
  EXPECT_EQ(child->getDisplayedOpacity(), 100);
}

}  // namespace
