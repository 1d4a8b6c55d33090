/*
 * Draws an expression as a row of glyph sprites and decides at each contact whether the runner is
 * held, carried or lifted. Set-up runs from initQuestion into the kind's initKind, where
 * createNormalQ sets the holder, questPos and size that the highlight and the platform rule later
 * read. Contact asks checkReply first and reaches the kind's rule only when the gate gives
 * nothing. The verdict is kept twice: in state for this object and in a shared Outcome for a
 * question that waits on it.
 */
#include "zolvi/entity/question/Question.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/data/sys/ZolviTemp.h"

namespace zolvi {

namespace {
// Neighbouring glyphs overlap by this much; the block's size drops it once at the end.
constexpr float kGlyphOverlap = 34.f;
constexpr float kFirstGlyphX = 17.f;
// The glyph images carry this much empty space above and below the stroke.
constexpr float kGlyphPadding = 30.f;

constexpr float kBlinkSeconds = 0.5f;
constexpr std::uint8_t kBlinkLow = 100;
constexpr std::uint8_t kBlinkHigh = 255;
}  // namespace

Question::Question() { setType(BuildingType::Question); }
Question::~Question() = default;

std::string Question::glyphName(char c) {
  if (c >= '0' && c <= '9') return std::string(1, c);
  switch (c) {
    case '+': return "_add";
    case '-': return "_jian";
    case '*': return "_cheng";
    case '/': return "_chu";
    case '(': return "_leftkuohao";
    case ')': return "_rightkuohao";
    default: return {};
  }
}

std::string Question::glyphPath(const char* pattern, char c) {
  const std::string name = glyphName(c);
  if (name.empty()) return {};
  std::string path = pattern;
  const auto at = path.find("%s");
  // A pattern without the placeholder is returned unchanged, giving the same image for any known
  // character.
  if (at == std::string::npos) return path;
  return path.replace(at, 2, name);
}

Question::Block Question::makeExpressionBlock(const std::string& text, const char* pattern) {
  Block block;
  block.node = engine::Node::create();
  float x = kFirstGlyphX;
  float lastHeight = 0.f;
  bool any = false;
  for (char c : text) {
    const std::string path = glyphPath(pattern, c);
    if (path.empty()) {
      engine::printError("Question: no glyph for '{}' in \"{}\"", c, text);
      continue;
    }
    auto glyph = engine::Sprite::create(path);
    if (!glyph) continue;
    glyph->setPosition(x, 0.f);
    block.node->addChild(glyph);
    const engine::Size g = glyph->getContentSize();
    // Only a drawn glyph advances x, so a skipped character leaves no hole in the row.
    x += g.width - kGlyphOverlap;
    lastHeight = g.height;
    any = true;
  }
  // Two glyphs 100 wide and 96 high take x from 17 to 83 to 149, giving a size of 115 by 66. If
  // nothing was drawn the block keeps its default size.
  if (any) block.size = engine::Size(std::max(0.f, x - kGlyphOverlap), std::max(0.f, lastHeight - kGlyphPadding));
  block.node->setContentSize(block.size);
  return block;
}

bool Question::initQuestion(QuestModelPtr model) {
  // The base and the model must be in place before initKind, since drawing the block reads
  // questModel. A false return makes makeQuestion return null.
  if (!Building::init()) return false;
  if (!model) {
    engine::printError("Question: made without a question model");
    return false;
  }
  questModel = std::move(model);
  initPosition();
  return initKind();
}

void Question::setSizes(engine::Size s) {
  setContentSize(s);
  contentSize = s;
}

Question::Block Question::getNormalQNode() const { return makeExpressionBlock(questModel->queststr, kNormalGlyphs); }
Question::Block Question::getNoReachQNode() const { return makeExpressionBlock(questModel->queststr, kGreyGlyphs); }

void Question::createNormalQ() {
  Block block = getNormalQNode();
  questNode = engine::Node::create();
  // Glyphs are laid out rightwards from the block's origin, so shifting by half the width centres
  // them on the holder.
  block.node->setPosition(-block.size.width / 2, 0.f);
  questNode->addChild(block.node);
  addChild(questNode, 2);
  questPos = engine::Vec2(-block.size.width / 2, 0.f);
  setSizes(block.size);
}

void Question::changeReachState(bool flag) {
  if (canReach == flag) return;
  canReach = flag;
  if (!questNode) return;
  // Only the glyphs inside the holder are swapped. The holder's own position, questPos and the
  // contact size stay as they were, so a block lifted by its kind remains lifted.
  questNode->removeAllChildren();
  Block block = flag ? getNormalQNode() : getNoReachQNode();
  block.node->setPosition(-block.size.width / 2, 0.f);
  questNode->addChild(block.node);
}

void Question::startEffect() {
  // Cleared on every call, even when the highlight has been made before; effectMade_ is never
  // reset, so a removed highlight does not come back.
  isruncd = false;
  if (effectMade_) return;
  effectMade_ = true;
  createEffect();
}

void Question::createEffect() {
  Block block = makeExpressionBlock(questModel->queststr, kShineGlyphs);
  effectNode = block.node;
  // The fade runs on the parent node, and cascading passes its opacity on to the glyph sprites.
  effectNode->setCascadeOpacityEnabled(true);
  effectNode->setPosition(questPos);
  addChild(effectNode, 1);
  blinkDown();
}

// Fades down and then hands over to blinkUp, which fades up and calls back here. The stop flag is
// read only at these handovers.
void Question::blinkDown() {
  if (isstopEffect || !effectNode) return removeEffect();
  // The pending callback must not keep the question alive; if the question has gone, lock gives
  // null and the blinking ends.
  std::weak_ptr<Question> self = std::static_pointer_cast<Question>(shared_from_this());
  effectNode->runAction(engine::Sequence::create(engine::FadeTo::create(kBlinkSeconds, kBlinkLow),
                                                 engine::CallFunc::create([self] {
                                                   if (auto q = self.lock()) q->blinkUp();
                                                 })));
}

void Question::blinkUp() {
  if (isstopEffect || !effectNode) return removeEffect();
  std::weak_ptr<Question> self = std::static_pointer_cast<Question>(shared_from_this());
  effectNode->runAction(engine::Sequence::create(engine::FadeTo::create(kBlinkSeconds, kBlinkHigh),
                                                 engine::CallFunc::create([self] {
                                                   if (auto q = self.lock()) q->blinkDown();
                                                 })));
}

void Question::removeEffect() {
  if (!effectNode) return;
  // This can run from an action on the node itself, so the local pointer keeps the node alive
  // until it has been stopped and detached.
  auto node = std::move(effectNode);
  effectNode.reset();
  node->stopAllActions();
  node->removeFromParent();
}

void Question::startcd() {
  isruncd = true;
  addGet();
}

void Question::addGet() {
  // Restarting the countdown must not count the same question twice.
  if (isinsertGet) return;
  isinsertGet = true;
  ZolviTemp.totalN += 1;
  // Training runs raise the running total but leave the player's saved count alone.
  if (ZolviTemp.playType != PlayType::Training) {
    ZVPlayer.AllGetNum += 1;
    ZVPlayer.saveValues();
  }
}

void Question::setQState(bool result) {
  if (outcome_->judged) {
    engine::print("Question NO.{}: already answered ({}), the new answer {} is ignored", questModel->curqc,
                  state, result);
    return;
  }
  // hasReply is a separate flag that this method does not touch; the gate reads hasReply, not the
  // verdict stored here.
  state = result;
  outcome_->judged = true;
  outcome_->state = result;
  engine::print("just set state is : {}", state);
}

void Question::setBefor(const std::shared_ptr<Question>& obj) {
  beforQuest = obj;
  // Sharing the Outcome keeps the verdict readable after the weak beforQuest has expired. A null
  // obj clears the predecessor.
  beforOutcome_ = obj ? obj->outcome_ : nullptr;
}

// With the left edge at 400 the pause begins at a right foot of 350. There is no upper limit, so
// moving further right does not release the runner.
ContactResult Question::checkReply(engine::Vec2, engine::Vec2 rightBottomPos, engine::Vec2, engine::Vec2,
                                   engine::Vec2, Actor&) {
  // After a wrong answer to the question before it (the first of a twin gap) this one must not hold
  // the runner up either: the gap is to swallow it.
  if (!hasReply && !beforFailed() && leftX() - kGateDistance <= rightBottomPos.x)
    return {true, ContactLogicType::Pause, 0};
  return {false, ContactLogicType::None, 0};
}

ContactResult Question::startContact(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos,
                                     engine::Vec2 leftTopPos, engine::Vec2 rightTopPos, engine::Vec2 centerPos,
                                     Actor& actor) {
  ContactResult gate = checkReply(leftBottomPos, rightBottomPos, leftTopPos, rightTopPos, centerPos, actor);
  if (gate.isContact) return gate;
  ContactResult r = rule(leftBottomPos, rightBottomPos, leftTopPos, rightTopPos, centerPos, actor);
  if (!r.isContact) return {false, ContactLogicType::None, 0};
  // Only JumpToH carries a height; any other type leaves with 0, whatever the kind's rule put
  // there.
  if (r.type != ContactLogicType::JumpToH) r.h = 0;
  return r;
}

ContactResult Question::rule(engine::Vec2, engine::Vec2, engine::Vec2, engine::Vec2, engine::Vec2, Actor&) {
  return {false, ContactLogicType::None, 0};
}

// Move is tested before the jump, so a runner already high enough is not told to jump. A runner
// that overlaps the block from below gets neither.
ContactResult Question::platformRule(float X, float m, engine::Vec2 rightBottomPos, engine::Vec2 centerPos) const {
  const float feet = rightBottomPos.y;
  if (topY() <= feet - m && rightX() > X) return {true, ContactLogicType::Move, 0};
  if (leftX() >= rightBottomPos.x) {
    // Height of the runner's centre once its feet are contentSize.height above pos.y. With pos.y
    // 200, height 66 and a centre 60 above the feet, h is 326.
    const double h = static_cast<double>(pos.y) + contentSize.height + centerPos.y - feet;
    return {true, ContactLogicType::JumpToH, h};
  }
  return {false, ContactLogicType::None, 0};
}

}  // namespace zolvi
