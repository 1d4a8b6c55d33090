// A scrolling list of cells laid out in one column (vertical, the first cell at the top) or one
// row (horizontal, the first cell at the left), with a margin between cells. Cells are made on
// demand: the list knows their count and extents, asks the cell maker for the cells that come into
// view and lets go of those that leave, so only the visible cells' nodes are alive however long the
// list is. The maker gets a cell that just left the view, when there is one, to refill and return
// instead of making a new node (it may ignore it).
//
// Lists built up front (pushBackCustomItem) work the same way: the list holds the items and shows
// only those in view.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class ListView : public ScrollView {
 public:
  // Makes the node of cell `index`; `reuse` is a node of a cell that left the view, or nullptr.
  using CellMaker = std::function<std::shared_ptr<Node>(int index, std::shared_ptr<Node> reuse)>;
  // The extent of cell `index` along the list (height in a vertical list, width in a horizontal one).
  using CellExtent = std::function<float(int index)>;

  static std::shared_ptr<ListView> create() { return createNode<ListView>(); }
  bool init() override;

  // Vertical or Horizontal (anything else is taken as vertical).
  void setDirection(Direction d) override;

  // The on-demand source. Call reloadData() after changing it.
  void setCellCount(int count);
  int getCellCount() const { return count_; }
  void setCellMaker(CellMaker maker) { maker_ = std::move(maker); }
  // Every cell as long as `extent`.
  void setCellExtent(float extent);
  void setCellExtentCallback(CellExtent fn) { extentFn_ = std::move(fn); }
  void setItemsMargin(float margin);
  float getItemsMargin() const { return margin_; }
  // Drops every alive cell, lays the list out again and makes the visible cells anew; the offset is
  // kept as far as the new length allows.
  void reloadData();

  // Items made up front: their extent is their content size along the list.
  void pushBackCustomItem(const std::shared_ptr<Node>& item);
  void removeAllItems();
  std::size_t getItemCount() const { return items_.size(); }
  const std::vector<std::shared_ptr<Node>>& getItems() const { return items_; }

  // Where cell `index` lies in the inner container (its bottom-left corner and size along/across).
  Rect cellRect(int index) const;
  // The cell's node while it is in view; nullptr otherwise.
  Node* cellNode(int index) const;
  // Indices of the cells in view, in order.
  std::vector<int> visibleCells() const;
  // Scrolls so that cell `index` starts at the view's top (left) edge, as far as the list allows.
  void jumpToCell(int index);

 protected:
  void onOffsetChanged() override;
  void onSizeChanged() override;

 private:
  void layoutCells();
  void refreshVisible();
  float extentOf(int index) const;
  bool vertical() const { return getDirection() != Direction::Horizontal; }

  int count_ = 0;
  CellMaker maker_;
  CellExtent extentFn_;
  float extent_ = 40.f;
  float margin_ = 0.f;
  std::vector<std::shared_ptr<Node>> items_;
  // starts_[i]: distance of cell i's leading edge from the list's start; starts_[count] the length.
  std::vector<float> starts_;
  std::map<int, std::shared_ptr<Node>> alive_;
  bool refreshing_ = false;
};

}  // namespace engine::ui
