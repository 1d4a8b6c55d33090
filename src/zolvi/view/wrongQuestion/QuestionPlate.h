// One notebook of the record panel: a scrolling list of the wrong expressions the record keeps
// for one kind of operation, newest first, each with "=" and its right value. Building it drops
// repeated expressions from the record's own list, so the next save writes the shorter list.
//
// Module "zolvi.view.wrongQuestion.QuestionPlate" gives a `PlateMaker` (kind -> new plate).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine::ui {
class ListView;
}

namespace zolvi {

class QuestionPlate : public engine::Node {
 public:
  using PlateMaker = std::function<std::shared_ptr<QuestionPlate>(int kind)>;

  static std::shared_ptr<QuestionPlate> create(int q) { return engine::createNode<QuestionPlate>(q); }
  bool init(int q);
  using engine::Node::init;

  // Removes from the list every later copy of an earlier entry; the first of each stays, the
  // survivors keep their order.
  static void removeRepeat(std::vector<std::string>& list);
  // Leaves its parent.
  void closeSelf();

  // The record's notebook of a kind (1 to 7); nullptr outside.
  static std::vector<std::string>* notebookOf(int kind);

  int q() const { return q_; }
  engine::ui::ListView* list() const { return list_.get(); }

 private:
  int q_ = 0;
  std::shared_ptr<engine::ui::ListView> list_;
};

}  // namespace zolvi
