/*
 * Turns a kind number into a pointer to one of ZVPlayer's notebooks and draws that notebook as
 * rows. init first removes repeats through the pointer, then makes the rows, so list and record
 * agree. The module entry at the end lets callers make plates through a factory.
 */
#include "zolvi/view/wrongQuestion/QuestionPlate.h"

#include <any>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"
#include "engine/ui/ListView.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/view/components/QuestingNode.h"

namespace zolvi {

std::vector<std::string>* QuestionPlate::notebookOf(int kind) {
  switch (kind) {
    case 1: return &ZVPlayer.AddWQuestion;
    case 2: return &ZVPlayer.SubWQuestion;
    case 3: return &ZVPlayer.MulWQuestion;
    case 4: return &ZVPlayer.DivWQuestion;
    case 5: return &ZVPlayer.AddSubQuestion;
    case 6: return &ZVPlayer.MulDivQuestion;
    case 7: return &ZVPlayer.AddSubMulDivQuestion;
    default: return nullptr;
  }
}

// An entry is kept when the set takes it as new: "1+2", "3+4", "1+2" becomes "1+2", "3+4". Texts
// are compared exactly, so "2+1" would stay beside "1+2". The set holds its own copy, which is why
// the entry can be moved away afterwards.
void QuestionPlate::removeRepeat(std::vector<std::string>& list) {
  std::unordered_set<std::string> seen;
  std::vector<std::string> kept;
  kept.reserve(list.size());
  for (auto& entry : list) {
    if (seen.insert(entry).second) kept.push_back(std::move(entry));
  }
  list = std::move(kept);
}

bool QuestionPlate::init(int q) {
  if (!engine::Node::init()) return false;
  q_ = q;
  setContentSize({450.f, 450.f});

  list_ = engine::ui::ListView::create();
  list_->setName("notebookList");
  list_->setDirection(engine::ui::ScrollView::Direction::Vertical);
  list_->setTouchEnabled(true);
  list_->setPosition(0.f, 0.f);
  list_->setContentSize({1000.f, 400.f});
  addChild(list_);

  std::vector<std::string>* notebook = notebookOf(q);
  if (!notebook) {
    // The plate is still built, with an empty list, so list() is not null here.
    engine::printError("QuestionPlate: no notebook of kind {}", q);
    return true;
  }
  removeRepeat(*notebook);

  // A row is 30 units wide and stands in the middle of the list; its content sits 25 units left
  // of the row's centre. The row node spans the list so the content keeps that place.
  const float rowCentre = list_->getContentSize().width / 2.f;
  for (const std::string& text : *notebook) {
    auto expression = QuestingNode::create();
    QuestingNode::Cfg cfg;
    cfg.str = text;
    cfg.color = {224, 54, 21};
    cfg.scale = 0.3f;
    cfg.showResult = true;
    cfg.gap = 2.f;
    const engine::Size drawn = expression->setInfo(cfg);
    auto row = engine::Node::create();
    row->setContentSize({list_->getContentSize().width, drawn.height + 15.f});
    // With the list 1000 wide, rowCentre is 500 and the expression stands at x 475.
    expression->setPosition(rowCentre - 25.f, row->getContentSize().height / 2.f);
    row->addChild(expression);
    list_->pushBackCustomItem(row);
  }
  list_->reloadData();
  return true;
}

void QuestionPlate::closeSelf() { removeFromParent(true); }

ENGINE_MODULE("zolvi.view.wrongQuestion.QuestionPlate", []() -> std::any {
  // Wrapped as PlateMaker because std::any gives a value back just for its exact type, and a bare
  // lambda has a type of its own.
  return QuestionPlate::PlateMaker([](int kind) { return QuestionPlate::create(kind); });
});

}  // namespace zolvi
