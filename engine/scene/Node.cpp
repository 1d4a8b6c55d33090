/*
 * Keeps a tree of nodes and turns it into drawing calls. Visiting walks downwards, combining
 * transforms and, where the parent's cascade flags are on, opacity and colour. Tree edits drive a
 * node's life: adding to a running parent enters the child, while detaching runs its exit, then
 * the optional cleanup, and clears the parent pointer last. Actions, the frame callback and touch
 * listeners are known both to the node and to outside registries, so stopping them has to deal
 * with both sides. Hooks may edit the tree during a walk, so enter, exit and cleanup go over
 * copies of the child list.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/action/ActionRunner.h"
#include "engine/base/ErrorHook.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Renderer.h"
#include "engine/scene/UpdateRegistry.h"

namespace engine {
namespace {
// One counter shared by all nodes, so no two arrivals are equal and sorting by z-order, then
// arrival, has a single result.
unsigned long long g_arrival = 0;
// Starts at 1 while a node's own generation starts at 0, so a node not yet visited reports 0 even
// before the first traversal begins.
unsigned g_visitGen = 1;

}  // namespace

Node::Node() : arrival_(++g_arrival) {}

Node::~Node() {
  // A node dropped without a cleanup (never added, or its owner let go) must not leave entries
  // that point at it.
  for (auto& a : actions_)
    if (a->getTarget() == this) a->stop();
  actionRunner().remove(this);
  if (update_) {
    // The entry is shared, so whoever still holds it must find null here rather than a pointer to
    // a destroyed node.
    update_->node = nullptr;
    updateRegistry().remove(update_);
  }
  for (auto& l : listeners_) {
    l->node_ = nullptr;
    touchDispatcher().remove(l);
  }
  // Children held by other shared pointers outlive this node; their plain parent pointer would
  // dangle.
  for (auto& c : children_) c->parent_ = nullptr;
}

std::shared_ptr<Node> Node::create() { return createNode<Node>(); }

void Node::setPosition(Vec2 p) {
  position_ = p;
  localDirty_ = true;
}
void Node::setAnchorPoint(Vec2 a) {
  anchor_ = a;
  localDirty_ = true;
}
void Node::setScaleX(float s) {
  scaleX_ = s;
  localDirty_ = true;
}
void Node::setScaleY(float s) {
  scaleY_ = s;
  localDirty_ = true;
}
void Node::setRotation(float degrees) {
  rotation_ = degrees;
  localDirty_ = true;
}
void Node::setContentSize(const Size& s) {
  size_ = s;
  localDirty_ = true;
}

const Affine& Node::getNodeToParentTransform() const {
  if (localDirty_) {
    // parent <- translate(position) * rotate(-rotation) * scale * translate(-anchor)
    float rad = -rotation_ * std::numbers::pi_v<float> / 180.f;
    // The negated angle makes positive rotation clockwise with y up: at 90 degrees cs is 0 and sn
    // is -1, so at scale 1 the point (1, 0) turns to (0, -1).
    float cs = std::cos(rad), sn = std::sin(rad);
    Vec2 ap = getAnchorPointInPoints();
    float a = cs * scaleX_, b = sn * scaleX_, c = -sn * scaleY_, d = cs * scaleY_;
    // The translation puts the anchor on the position. With size 100x40, anchor (0.5, 0.5), scale
    // 2, no rotation and position (200, 100), the anchor is (50, 20) and the translation (100,
    // 60); 2 * 50 + 100 gives back 200.
    local_ = Affine{a, b, c, d, position_.x - (a * ap.x + c * ap.y), position_.y - (b * ap.x + d * ap.y)};
    localDirty_ = false;
  }
  return local_;
}

Affine Node::getNodeToWorldTransform() const {
  Affine m = getNodeToParentTransform();
  // Each ancestor multiplies from the left, since its transform applies after those of the nodes
  // below it.
  for (const Node* p = parent_; p; p = p->parent_) m = p->getNodeToParentTransform() * m;
  return m;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return getNodeToWorldTransform().inverse().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }

Rect Node::getBoundingBox() const {
  return transformRect(Rect(0, 0, size_.width, size_.height), getNodeToParentTransform());
}

void Node::setColor(Color3B c) { colour_ = c; }
void Node::setOpacity(std::uint8_t o) { opacity_ = o; }

std::uint8_t Node::getDisplayedOpacity() const {
  std::uint8_t o = opacity_;
  // The flag tested is the ancestor's own, and the first one switched off ends the walk: a
  // grandparent fades this node only if the parent cascades too.
  for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) o = mulByte(o, p->opacity_);
  return o;
}

Color3B Node::getDisplayedColor() const {
  Color3B c = colour_;
  for (const Node* p = parent_; p && p->cascadeColour_; p = p->parent_)
    c = {mulByte(c.r, p->colour_.r), mulByte(c.g, p->colour_.g), mulByte(c.b, p->colour_.b)};
  return c;
}

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

// --- tree ------------------------------------------------------------------------------------

void Node::addChild(const Ptr& child) { addChild(child, child ? child->z_ : 0); }

void Node::addChild(const Ptr& child, int z) {
  if (!child) {
    printError("addChild: no child");
    return;
  }
  if (child->parent_ || child.get() == this) {
    printError("addChild: node '{}' already has a parent", child->name_);
    return;
  }
  child->parent_ = this;
  child->z_ = z;
  child->arrival_ = ++g_arrival;
  children_.push_back(child);
  sortDirty_ = true;
  // Comes last, so enter hooks already see the parent, z-order and child list in place.
  if (running_) child->onEnter();
}

void Node::addChild(const Ptr& child, int z, int tag) {
  if (child) child->tag_ = tag;
  addChild(child, z);
}

void Node::addChild(const Ptr& child, int z, const std::string& name) {
  if (child) child->name_ = name;
  addChild(child, z);
}

void Node::detachChild(Node* child, bool cleanup) {
  auto it = std::find_if(children_.begin(), children_.end(), [child](const Ptr& c) { return c.get() == child; });
  if (it == children_.end()) return;
  Ptr hold = *it;  // the child outlives its exit and cleanup hooks
  if (running_ && child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // The hooks may have changed the children: find it again.
  it = std::find(children_.begin(), children_.end(), hold);
  if (it != children_.end()) children_.erase(it);
  child->parent_ = nullptr;
  // The draw order holds plain pointers. Removing one child and adding another leaves the count
  // equal, so without this flag the sort could keep a pointer to the removed one.
  sortDirty_ = true;
}

void Node::removeChild(Node* child, bool cleanup) {
  if (child && child->parent_ == this) detachChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (auto c = getChildByName(name)) removeChild(c.get(), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (auto c = getChildByTag(tag)) removeChild(c.get(), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  // Detaching erases from the child list, so the loop needs a copy; the parent test skips children
  // that a hook has already removed.
  std::vector<Ptr> old = children_;
  for (auto& c : old)
    if (c->parent_ == this) detachChild(c.get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
  // The parent may hold the last reference, so this node can be gone when the call returns.
  if (parent_) parent_->removeChild(this, cleanup);
}

Node::Ptr Node::getChildByName(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

Node::Ptr Node::getChildByTag(int tag) const {
  for (auto& c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

Node::Ptr Node::findChildByName(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c;
  // Deeper levels are searched after the direct children, so a direct child wins over a grandchild
  // of the same name, even one under an earlier sibling.
  for (auto& c : children_)
    if (auto f = c->findChildByName(name)) return f;
  return nullptr;
}

void Node::setLocalZOrder(int z) {
  if (z == z_) return;
  z_ = z;
  // A re-ordered node goes last among its equals, as if it had just arrived.
  arrival_ = ++g_arrival;
  if (parent_) parent_->sortDirty_ = true;
}

void Node::sortChildren() {
  if (!sortDirty_ && drawOrder_.size() == children_.size()) return;
  drawOrder_.clear();
  for (auto& c : children_) drawOrder_.push_back(c.get());
  std::sort(drawOrder_.begin(), drawOrder_.end(),
            [](const Node* a, const Node* b) { return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_; });
  sortDirty_ = false;
}

// --- life ------------------------------------------------------------------------------------

void Node::onEnter() {
  if (running_) return;
  // Set before the children enter, so a child added by a hook is entered by addChild at once; the
  // loop then skips those already running.
  running_ = true;
  Ptr hold = weak_from_this().lock();
  std::vector<Ptr> kids = children_;  // enter hooks may add or remove children
  for (auto& c : kids)
    if (c->parent_ == this && !c->running_) c->onEnter();
  if (onEnterCb_) {
    auto cb = onEnterCb_;
    cb();
  }
}

// Runs in the reverse sense of onEnter: the callback comes first, while the children are still
// running, and the running flag drops last.
void Node::onExit() {
  if (!running_) return;
  Ptr hold = weak_from_this().lock();
  if (onExitCb_) {
    auto cb = onExitCb_;
    cb();
  }
  std::vector<Ptr> kids = children_;
  for (auto& c : kids)
    if (c->parent_ == this) c->onExit();
  running_ = false;
}

void Node::cleanup() {
  Ptr hold = weak_from_this().lock();
  stopAllActions();
  unscheduleUpdate();
  removeAllTouchListeners();
  if (onCleanupCb_) {
    // Moved out so that it runs once, even if cleanup is called again. The member is then cleared
    // because a moved-from function has no specified content.
    auto cb = std::move(onCleanupCb_);
    onCleanupCb_ = nullptr;
    cb();
  }
  std::vector<Ptr> kids = children_;
  for (auto& c : kids)
    if (c->parent_ == this) c->cleanup();
}

void Node::scheduleUpdate(std::function<void(float)> fn) {
  if (update_) updateRegistry().remove(update_);
  // An empty function just ends the old schedule.
  update_ = fn ? updateRegistry().add(this, std::move(fn)) : nullptr;
}

void Node::unscheduleUpdate() {
  if (!update_) return;
  updateRegistry().remove(update_);
  update_.reset();
}

bool Node::isUpdateScheduled() const { return update_ && !update_->removed; }

// --- actions ---------------------------------------------------------------------------------

std::shared_ptr<Action> Node::runAction(std::shared_ptr<Action> action) {
  if (!action) return nullptr;
  if (action->getTarget()) {
    printError("runAction: the action already runs on a node");
    return action;
  }
  actions_.push_back(action);
  action->startWithTarget(this);
  actionRunner().add(this);
  return action;
}

void Node::compactActions() {
  // A sweep walks the list by index. Erasing entry 0 in the middle of it would move entry 1 into
  // its place and the sweep would pass over it, so erasing waits until the outermost sweep ends.
  if (actionDepth_ > 0) {
    actionsDirty_ = true;
    return;
  }
  actions_.erase(std::remove_if(actions_.begin(), actions_.end(), [this](const auto& a) { return a->getTarget() != this; }),
                 actions_.end());
  actionsDirty_ = false;
}

void Node::stopAllActions() {
  if (actions_.empty()) return;
  for (auto& a : actions_)
    if (a->getTarget() == this) a->stop();
  compactActions();
  // During a sweep the stopped actions are still in the list, so the node stays registered with
  // the runner.
  if (actions_.empty()) actionRunner().remove(this);
}

void Node::stopAction(const std::shared_ptr<Action>& action) {
  if (!action || action->getTarget() != this) return;
  action->stop();
  compactActions();
}

void Node::stopActionByTag(int tag) {
  for (auto& a : actions_)
    if (a->getTag() == tag && a->getTarget() == this) {
      a->stop();
      break;
    }
  compactActions();
}

std::shared_ptr<Action> Node::getActionByTag(int tag) const {
  for (auto& a : actions_)
    if (a->getTag() == tag && a->getTarget() == this) return a;
  return nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
  // Stopped actions can linger until the list is compacted, so the size of the list may be too
  // high.
  return static_cast<std::size_t>(
      std::count_if(actions_.begin(), actions_.end(), [this](const auto& a) { return a->getTarget() == this; }));
}

void Node::stepActions(float dt) {
  ++actionDepth_;
  const std::size_t n = actions_.size();  // actions started during the sweep begin next frame
  for (std::size_t i = 0; i < n && i < actions_.size(); ++i) {
    // A copy of the pointer, because the step may start another action and make the vector
    // reallocate.
    std::shared_ptr<Action> a = actions_[i];
    if (a->getTarget() != this) continue;
    if (!guarded("action", [&] { a->step(dt); })) {
      // A callback that threw leaves its action half done: it ends here instead of failing again
      // every frame.
      if (a->getTarget() == this) a->stop();
      actionsDirty_ = true;
      continue;
    }
    // The target is tested again since the step itself may have stopped the action.
    if (a->getTarget() == this && a->isDone()) {
      a->stop();
      actionsDirty_ = true;
    } else if (a->getTarget() != this) {
      actionsDirty_ = true;
    }
  }
  --actionDepth_;
  if (actionDepth_ == 0 && actionsDirty_) compactActions();
}

// --- touch -----------------------------------------------------------------------------------

void Node::addTouchListener(const std::shared_ptr<TouchListener>& listener) {
  if (!listener) return;
  if (listener->node_) {
    printError("addTouchListener: the listener belongs to another node");
    return;
  }
  listener->node_ = this;
  // Lets a listener that was taken off earlier be added again.
  listener->removed_ = false;
  listeners_.push_back(listener);
  touchDispatcher().add(listener);
}

void Node::removeTouchListener(const std::shared_ptr<TouchListener>& listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  listener->node_ = nullptr;
  touchDispatcher().remove(listener);
  listeners_.erase(it);
}

void Node::removeAllTouchListeners() {
  for (auto& l : listeners_) {
    l->node_ = nullptr;
    touchDispatcher().remove(l);
  }
  listeners_.clear();
}

// --- drawing ---------------------------------------------------------------------------------

void Node::draw(Renderer&, const Affine&, Color4B) {}

void Node::beginTraversal() { ++g_visitGen; }

// Comparing generations saves resetting numbers: a node visited in generation 5 but hidden in 6
// reports 0.
int Node::visitOrder() const { return visitGen_ == g_visitGen ? visitOrder_ : 0; }

// With a null renderer the walk still sorts and numbers the nodes but draws nothing.
void Node::visit(Renderer* renderer, const Affine& parentWorld, Color4B parentColour, bool cascadeO, bool cascadeC,
                 int& order) {
  if (!visible_) return;
  Affine world = parentWorld * getNodeToParentTransform();
  Color4B shown(colour_, opacity_);
  if (cascadeO) shown.a = mulByte(shown.a, parentColour.a);
  // The alpha of 255 keeps the parent's opacity out of this step, so the two cascades stay
  // independent.
  if (cascadeC) shown = modulate(shown, Color4B(parentColour.r, parentColour.g, parentColour.b, 255));
  sortChildren();
  bool clipping = clip_ && renderer;
  if (clipping) renderer->pushClip(transformRect(Rect(0, 0, size_.width, size_.height), world));
  std::size_t i = 0;
  for (; i < drawOrder_.size() && drawOrder_[i]->z_ < 0; ++i)
    drawOrder_[i]->visit(renderer, world, shown, cascadeOpacity_, cascadeColour_, order);
  // Numbers follow drawing order. With leaf children at z -1, 0 and 2 and `order` at 0, the first
  // child gets 1, this node 2 and the others 3 and 4.
  visitOrder_ = ++order;
  visitGen_ = g_visitGen;
  if (renderer) draw(*renderer, world, shown);
  for (; i < drawOrder_.size(); ++i) drawOrder_[i]->visit(renderer, world, shown, cascadeOpacity_, cascadeColour_, order);
  if (clipping) renderer->popClip();
}

}  // namespace engine
