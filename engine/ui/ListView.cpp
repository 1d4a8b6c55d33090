/*
 * Turns cell extents into a running table of start positions, sizes the scrolled container from
 * it, and keeps nodes attached just for the cells that overlap the view. Changes of content,
 * direction or size go through reloadData, which detaches everything, rebuilds the table and
 * restores the scroll position. Scrolling goes through onOffsetChanged to refreshVisible, which
 * compares the wanted indices with alive_. A cell maker takes precedence over items added up
 * front.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine::ui {

bool ListView::init() {
  if (!ScrollView::init()) return false;
  setDirection(Direction::Vertical);
  return true;
}

void ListView::setDirection(Direction d) {
  ScrollView::setDirection(d == Direction::Horizontal ? Direction::Horizontal : Direction::Vertical);
  if (getInnerContainer()) reloadData();
}

void ListView::setCellCount(int count) {
  if (count < 0) {
    printError("ListView: negative cell count {}", count);
    count = 0;
  }
  count_ = count;
}

// Takes effect at the next reloadData; until then starts_ still holds positions worked out from
// the old extent.
void ListView::setCellExtent(float extent) { extent_ = std::max(0.f, extent); }

void ListView::setItemsMargin(float margin) {
  margin_ = std::max(0.f, margin);
  reloadData();
}

void ListView::pushBackCustomItem(const std::shared_ptr<Node>& item) {
  if (!item) return;
  if (item->getParent()) {
    printError("ListView: an item that already has a parent is not added");
    return;
  }
  items_.push_back(item);
  reloadData();
}

void ListView::removeAllItems() {
  // alive_ still shares ownership of the items in view, so reloadData can detach them after this
  // clear.
  items_.clear();
  reloadData();
}

float ListView::extentOf(int index) const {
  if (!items_.empty() && !maker_) {
    const Size& s = items_[static_cast<std::size_t>(index)]->getContentSize();
    return vertical() ? s.height * items_[static_cast<std::size_t>(index)]->getScaleY()
                      : s.width * items_[static_cast<std::size_t>(index)]->getScaleX();
  }
  // Negative results become 0 so that starts_ never decreases, which the binary search in
  // visibleCells relies on.
  return extentFn_ ? std::max(0.f, extentFn_(index)) : extent_;
}

// Fills starts_ with one entry more than there are cells. Three cells of 40 with margin 10 give 0,
// 50, 100 and a length of 140, as no margin follows the last cell.
void ListView::layoutCells() {
  int n = maker_ ? count_ : static_cast<int>(items_.size());
  starts_.assign(static_cast<std::size_t>(n) + 1, 0.f);
  float at = 0.f;
  for (int i = 0; i < n; ++i) {
    starts_[static_cast<std::size_t>(i)] = at;
    at += extentOf(i) + (i + 1 < n ? margin_ : 0.f);
  }
  starts_[static_cast<std::size_t>(n)] = at;
  const Size& v = getContentSize();
  // Resizing can move the offset and so run refreshVisible at once, which is why starts_ must be
  // complete by now.
  setInnerContainerSize(vertical() ? Size(v.width, at) : Size(at, v.height));
}

void ListView::reloadData() {
  auto hold = weak_from_this().lock();
  // Items made up front live on (their listeners and actions with them); made cells are let go.
  for (auto& [i, node] : alive_) node->removeFromParent(maker_ != nullptr);
  alive_.clear();
  Vec2 keep = getContentOffset();
  float fromTop = getInnerContainerSize().height + keep.y;  // the top edge's place in the view
  layoutCells();
  if (vertical())
    setContentOffset({0.f, fromTop - getInnerContainerSize().height});
  else
    setContentOffset({keep.x, 0.f});
  // Needed even after setting the offset, because an unchanged offset triggers no refresh and
  // alive_ was just emptied.
  refreshVisible();
}

Rect ListView::cellRect(int index) const {
  if (index < 0 || index + 1 >= static_cast<int>(starts_.size())) return {};
  float s = starts_[static_cast<std::size_t>(index)];
  float e = extentOf(index);
  const Size& inner = getInnerContainerSize();
  // Starts count down from the top while y grows upwards: in an inner height of 140, a cell
  // starting at 50 with extent 40 gets y = 140 - 50 - 40 = 50.
  if (vertical()) return Rect(0.f, inner.height - s - e, inner.width, e);
  return Rect(s, 0.f, e, inner.height);
}

Node* ListView::cellNode(int index) const {
  auto it = alive_.find(index);
  return it == alive_.end() ? nullptr : it->second.get();
}

std::vector<int> ListView::visibleCells() const {
  std::vector<int> out;
  int n = static_cast<int>(starts_.size()) - 1;
  if (n <= 0) return out;
  // The window onto the list, measured from the list's start.
  Vec2 o = getContentOffset();
  const Size& v = getContentSize();
  const Size& inner = getInnerContainerSize();
  float lo, hi;
  if (vertical()) {
    float top = inner.height + o.y;  // the list's start in view space
    lo = top - v.height;
    hi = top;
  } else {
    lo = -o.x;
    hi = -o.x + v.width;
  }
  // First cell whose end is past the window's start.
  auto first = std::upper_bound(starts_.begin(), starts_.end() - 1, lo) - starts_.begin() - 1;
  // The search yields the last cell starting at or before lo, or -1 when the list is pulled past
  // its start, hence the max. If lo falls in the margin after that cell, the extent test below
  // skips it.
  for (int i = std::max(0, static_cast<int>(first)); i < n; ++i) {
    float s = starts_[static_cast<std::size_t>(i)];
    if (s >= hi) break;
    if (s + extentOf(i) > lo) out.push_back(i);
  }
  return out;
}

void ListView::refreshVisible() {
  if (refreshing_) return;  // a maker that scrolls the list must not recurse
  refreshing_ = true;
  auto hold = weak_from_this().lock();
  std::vector<int> want = visibleCells();
  // Cells that left the view go back to the pool first, so entering cells can reuse them.
  std::vector<std::shared_ptr<Node>> pool;
  for (auto it = alive_.begin(); it != alive_.end();) {
    // The binary search works because visibleCells returns ascending indices.
    if (!std::binary_search(want.begin(), want.end(), it->first)) {
      it->second->removeFromParent(false);
      pool.push_back(it->second);
      it = alive_.erase(it);
    } else {
      ++it;
    }
  }
  Layout* inner = getInnerContainer();
  for (int i : want) {
    if (alive_.count(i)) continue;
    std::shared_ptr<Node> node;
    if (maker_) {
      std::shared_ptr<Node> reuse;
      if (!pool.empty()) {
        reuse = pool.back();
        pool.pop_back();
      }
      node = maker_(i, reuse);
      // The maker declined the offered node, which is already out of the pool and would miss the
      // cleanup at the end.
      if (node != reuse && reuse) reuse->cleanup();
      if (node && node->getParent()) {
        printError("ListView: the cell made for {} already has a parent", i);
        node = nullptr;
      }
    } else if (i < static_cast<int>(items_.size())) {
      node = items_[static_cast<std::size_t>(i)];
    }
    // A cell without a node stays out of alive_, so the next refresh asks for it again.
    if (!node) continue;
    Rect r = cellRect(i);
    // Position refers to the anchor point, so adding it puts the node's bottom-left corner on the
    // cell's.
    node->setPosition(r.origin + node->getAnchorPointInPoints());
    inner->addChild(node);
    alive_[i] = node;
  }
  // Pooled nodes nobody took are dropped, so only the cells in view stay alive. Items made up front
  // are only taken off the list.
  if (maker_)
    for (auto& p : pool) p->cleanup();
  refreshing_ = false;
}

void ListView::onOffsetChanged() { refreshVisible(); }

void ListView::onSizeChanged() {
  ScrollView::onSizeChanged();
  // Cells span the view's width or height across the list, so a new size needs a new layout. The
  // check covers size changes before the inner container exists.
  if (getInnerContainer()) reloadData();
}

void ListView::jumpToCell(int index) {
  Rect r = cellRect(index);
  // With a view height of 100 and a cell whose top is at 300, the offset is -200, which brings
  // that top to the view's upper edge.
  if (vertical())
    setContentOffset({0.f, getContentSize().height - r.maxY()});
  else
    setContentOffset({-r.minX(), 0.f});
}

}  // namespace engine::ui
