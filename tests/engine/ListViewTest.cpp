#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "support/Harness.h"

namespace {
using engine::Node;
using engine::Vec2;
using engine::ui::ListView;
using engine::ui::ScrollView;
using engine::ui::Widget;

// A 300 x 200 vertical list at (100, 100) of 100 cells of 50 units with a 10-unit margin: four cells
// fit in the view (60 units a step). Every node the maker made is watched.
struct ListScene {
  support::Harness h;
  std::shared_ptr<ListView> list;
  std::vector<std::weak_ptr<Node>> made;
  std::vector<int> madeFor;
  int reused = 0;
  bool reuse = true;

  explicit ListScene(bool reuseCells = true) : reuse(reuseCells) {
    auto scene = h.run();
    list = ListView::create();
    list->setAnchorPoint({0, 0});
    list->setPosition(100, 100);
    list->setContentSize({300, 200});
    list->setCellCount(100);
    list->setCellExtent(50);
    list->setItemsMargin(10);
    list->setCellMaker([this](int i, std::shared_ptr<Node> old) {
      std::shared_ptr<Node> n = old;
      if (n && reuse) {
        ++reused;
      } else {
        n = Node::create();
        n->setContentSize({300, 50});
        made.push_back(n);
      }
      n->setTag(i);
      madeFor.push_back(i);
      return n;
    });
    list->reloadData();
    scene->addChild(list);
    h.step();
  }

  int aliveNodes() const {
    int n = 0;
    for (auto& w : made) n += !w.expired();
    return n;
  }
  // Every alive cell node stands in its own cell and carries its index.
  void expectCellsInPlace() const {
    for (int i : list->visibleCells()) {
      Node* n = list->cellNode(i);
      ASSERT_NE(n, nullptr) << i;
      EXPECT_EQ(n->getTag(), i);
      EXPECT_EQ(n->getPosition(), list->cellRect(i).origin);
    }
  }
};

TEST(ListView, MakesOnlyTheVisibleCells) {
  for (bool reuse : {true, false}) {
    SCOPED_TRACE(reuse ? "reusing" : "recreating");
    ListScene s(reuse);
    EXPECT_EQ(s.list->getInnerContainerSize().height, 100 * 50 + 99 * 10);
    EXPECT_EQ(s.list->visibleCells(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(s.aliveNodes(), 4);
    // Cell 0 at the top of the view.
    Vec2 top = s.list->cellNode(0)->convertToWorldSpace({0, 50});
    EXPECT_EQ(top, Vec2(100, 300));
    s.expectCellsInPlace();

    // Scrolled by offset so that cell 50 starts at the top edge: cells 50..53 shown.
    s.list->jumpToCell(50);
    EXPECT_EQ(s.list->visibleCells(), (std::vector<int>{50, 51, 52, 53}));
    EXPECT_EQ(s.aliveNodes(), 4);
    s.expectCellsInPlace();
    EXPECT_EQ(s.list->cellNode(50)->convertToWorldSpace({0, 50}), Vec2(100, 300));

    // 45 further: the last 5 units of cell 50 and the first 5 of cell 54 are in view.
    s.list->setContentOffset(s.list->getContentOffset() + Vec2(0, 45));
    EXPECT_EQ(s.list->visibleCells(), (std::vector<int>{50, 51, 52, 53, 54}));
    EXPECT_EQ(s.aliveNodes(), 5);
    s.expectCellsInPlace();

    // The end of the list: the last cell's bottom on the view's bottom edge.
    s.list->jumpToBottom();
    EXPECT_EQ(s.list->visibleCells(), (std::vector<int>{96, 97, 98, 99}));
    EXPECT_EQ(s.aliveNodes(), 4);
    s.expectCellsInPlace();
    EXPECT_EQ(s.reused > 0, reuse);
  }
}

TEST(ListView, DragScrollsAndMakesTheCellsComingIntoView) {
  ListScene s;
  s.list->setInertiaScrollEnabled(false);
  // Dragging up by 130 moves the list up: cell 2 (starting at 120) is then the first in view.
  s.h.drag({250, 150}, {250, 280}, 13);
  EXPECT_FLOAT_EQ(s.list->getContentOffset().y, s.list->getMinContentOffset().y + 130);
  EXPECT_EQ(s.list->visibleCells(), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(s.aliveNodes(), 4);
  s.expectCellsInPlace();
  // Dragging beyond the start stops at the start without bounce.
  s.h.drag({250, 280}, {250, 100}, 6);
  EXPECT_EQ(s.list->visibleCells(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(ListView, FlickGlidesOnAndStops) {
  ListScene s;
  std::vector<ScrollView::EventType> events;
  s.list->addEventListener([&](ScrollView*, ScrollView::EventType e) {
    if (e != ScrollView::EventType::Scrolling) events.push_back(e);
  });
  s.h.drag({250, 120}, {250, 280}, 4);  // 40 units a frame
  float released = s.list->getContentOffset().y;
  EXPECT_TRUE(s.list->isScrolling());
  s.h.step(240);
  EXPECT_FALSE(s.list->isScrolling());
  float glided = s.list->getContentOffset().y - released;
  EXPECT_GT(glided, 100.f);
  EXPECT_LT(glided, 2000.f);
  EXPECT_EQ(events, (std::vector<ScrollView::EventType>{ScrollView::EventType::DragBegan, ScrollView::EventType::DragEnded,
                                                        ScrollView::EventType::ScrollStopped}));
  EXPECT_LE(s.aliveNodes(), 5);
  s.expectCellsInPlace();
}

TEST(ListView, BouncePullsPastTheEndAndSpringsBack) {
  ListScene s;
  s.list->setBounceEnabled(true);
  s.list->setInertiaScrollEnabled(false);
  Vec2 start = s.list->getContentOffset();
  s.h.press({250, 250});
  for (int i = 1; i <= 5; ++i) s.h.move({250, 250.f - 20.f * static_cast<float>(i)});
  EXPECT_LT(s.list->getContentOffset().y, start.y);  // pulled past the top
  s.h.release({250, 150});
  s.h.step(60);
  EXPECT_EQ(s.list->getContentOffset(), start);
  EXPECT_FALSE(s.list->isScrolling());
}

TEST(ListView, ButtonCellsClickOnTapButNotWhenDragged) {
  support::Harness h;
  auto scene = h.run();
  auto list = ListView::create();
  list->setAnchorPoint({0, 0});
  list->setPosition(0, 0);
  list->setContentSize({200, 200});
  list->setInertiaScrollEnabled(false);
  list->setCellCount(20);
  list->setCellExtent(50);
  std::vector<int> clicks;
  list->setCellMaker([&](int i, std::shared_ptr<Node>) {
    auto b = engine::ui::Button::create();
    b->setContentSize({200, 50});
    b->addClickEventListener([&clicks, i](Widget*) { clicks.push_back(i); });
    return b;
  });
  list->reloadData();
  scene->addChild(list);
  h.step();
  h.tap(Vec2{100, 175});  // cell 0
  h.tap(Vec2{100, 25});   // cell 3
  EXPECT_EQ(clicks, (std::vector<int>{0, 3}));
  h.drag({100, 25}, {100, 125}, 5);
  EXPECT_EQ(clicks, (std::vector<int>{0, 3}));
  EXPECT_EQ(list->visibleCells(), (std::vector<int>{2, 3, 4, 5}));
  // A cell scrolled out of the clipped view cannot be tapped through the list's edge.
  h.tap(Vec2{100, 225});
  EXPECT_EQ(clicks, (std::vector<int>{0, 3}));
}

TEST(ListView, DragGoesOnAfterThePressedCellLeavesTheView) {
  support::Harness h;
  auto scene = h.run();
  int below = 0;
  auto under = engine::ui::Button::create();
  under->setContentSize({400, 400});
  under->setPosition(100, 100);
  under->addTouchEventListener([&](Widget*, Widget::TouchEventType) { ++below; });
  scene->addChild(under);
  auto list = ListView::create();
  list->setAnchorPoint({0, 0});
  list->setContentSize({200, 200});
  list->setInertiaScrollEnabled(false);
  list->setCellCount(20);
  list->setCellExtent(50);
  std::vector<Widget::TouchEventType> cell0;
  list->setCellMaker([&](int i, std::shared_ptr<Node>) {
    auto b = engine::ui::Button::create();
    b->setContentSize({200, 50});
    if (i == 0) b->addTouchEventListener([&](Widget*, Widget::TouchEventType e) { cell0.push_back(e); });
    return b;
  });
  list->reloadData();
  scene->addChild(list);
  h.step();
  // Pressed on cell 0, dragged up by 400: cell 0 leaves the view (and is let go) half way.
  h.drag({100, 175}, {100, 575}, 20);
  EXPECT_FLOAT_EQ(list->getContentOffset().y, list->getMinContentOffset().y + 400);
  EXPECT_EQ(list->visibleCells(), (std::vector<int>{8, 9, 10, 11}));
  EXPECT_EQ(cell0.front(), Widget::TouchEventType::Began);
  EXPECT_EQ(cell0.back(), Widget::TouchEventType::Canceled);
  EXPECT_EQ(below, 0);  // the list holds the touch; nothing under it hears it
}

TEST(ListView, HorizontalItemsMadeUpFront) {
  support::Harness h;
  auto scene = h.run();
  auto list = ListView::create();
  list->setDirection(ScrollView::Direction::Horizontal);
  list->setAnchorPoint({0, 0});
  list->setContentSize({250, 100});
  list->setItemsMargin(5);
  std::vector<std::shared_ptr<Node>> items;
  for (int i = 0; i < 10; ++i) {
    auto n = Node::create();
    n->setContentSize({static_cast<float>(50 + i * 10), 100});
    items.push_back(n);
    list->pushBackCustomItem(n);
  }
  scene->addChild(list);
  // 50 + 5 + 60 + 5 + 70 + 5 + 80 = 275: four items reach into the view.
  EXPECT_EQ(list->visibleCells(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(list->cellNode(1)->getPosition(), Vec2(55, 0));
  list->jumpToRight();
  EXPECT_EQ(list->visibleCells().back(), 9);
  EXPECT_EQ(items[0]->getParent(), nullptr);
  EXPECT_NE(items[9]->getParent(), nullptr);
}

TEST(ScrollView, OffsetIsClampedAndStartsAtTheTopLeft) {
  support::Harness h;
  auto scene = h.run();
  auto sv = ScrollView::create();
  sv->setDirection(ScrollView::Direction::Both);
  sv->setContentSize({100, 100});
  sv->setInnerContainerSize({300, 400});
  scene->addChild(sv);
  EXPECT_EQ(sv->getContentOffset(), Vec2(0, -300));
  EXPECT_EQ(sv->getMinContentOffset(), Vec2(-200, -300));
  sv->setContentOffset({50, -500});
  EXPECT_EQ(sv->getContentOffset(), Vec2(0, -300));
  sv->setContentOffset({-150, -10});
  EXPECT_EQ(sv->getContentOffset(), Vec2(-150, -10));
  sv->jumpToBottom();
  sv->jumpToRight();
  EXPECT_EQ(sv->getContentOffset(), Vec2(-200, 0));
  // An inner container smaller than the view takes the view's size.
  sv->setInnerContainerSize({10, 10});
  EXPECT_EQ(sv->getInnerContainerSize(), engine::Size(100, 100));
  EXPECT_EQ(sv->getContentOffset(), Vec2(0, 0));
}

}  // namespace
