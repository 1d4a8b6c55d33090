// The scene graph's element: a node has a place in its parent (position, anchor, scale, rotation,
// z-order), a look (colour, opacity, visibility), children it owns, and the actions, touch listeners
// and frame callback it carries, all of which end when the node is cleaned up.
//
// Nodes live in std::shared_ptr and are made through static create(...) factories, which run the
// virtual init. A parent owns its children; a child knows its parent by a plain pointer. Game classes
// derive from a node class and give themselves a create that calls engine::createNode<T>(args...).
//
// Conventions: design units, y up; rotation in degrees, clockwise positive; the anchor is a fraction
// of the content size and is the point that sits on the position; children with a negative z-order
// draw before (under) their parent, the others after it; equal z-orders draw in order of arrival.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"

namespace engine {

class Action;
class Renderer;
class TouchListener;
struct UpdateEntry;

class Node : public std::enable_shared_from_this<Node> {
 public:
  using Ptr = std::shared_ptr<Node>;

  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static std::shared_ptr<Node> create();
  // Called once by create; false makes create return nullptr.
  virtual bool init() { return true; }
  // Called by createNode once init (of any signature) has returned, whether it succeeded or not.
  virtual void afterInit() {}

  // --- place ---------------------------------------------------------------------------------
  void setPosition(Vec2 p);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setAnchorPoint(Vec2 a);
  Vec2 getAnchorPoint() const { return anchor_; }
  // The anchor in the node's own units.
  Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
  void setScale(float s) { setScaleX(s), setScaleY(s); }
  void setScale(float sx, float sy) { setScaleX(sx), setScaleY(sy); }
  void setScaleX(float s);
  void setScaleY(float s);
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  float getScale() const { return scaleX_; }
  void setRotation(float degrees);
  float getRotation() const { return rotation_; }
  virtual void setContentSize(const Size& s);
  const Size& getContentSize() const { return size_; }
  // The content rectangle carried into the parent's space (axis-aligned).
  Rect getBoundingBox() const;

  // Node space -> parent space.
  const Affine& getNodeToParentTransform() const;
  // Node space -> design (world) space, through every ancestor.
  Affine getNodeToWorldTransform() const;
  Vec2 convertToNodeSpace(Vec2 world) const;
  Vec2 convertToWorldSpace(Vec2 local) const;
  // The same, measured from the anchor point instead of the bottom-left corner.
  Vec2 convertToNodeSpaceAR(Vec2 world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
  Vec2 convertToWorldSpaceAR(Vec2 local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }

  // --- look ----------------------------------------------------------------------------------
  virtual void setColor(Color3B c);
  Color3B getColor() const { return colour_; }
  virtual void setOpacity(std::uint8_t o);
  std::uint8_t getOpacity() const { return opacity_; }
  // When on, the children's opacity (colour) is multiplied by this node's displayed one, so fading
  // a panel fades everything on it.
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool on) { cascadeColour_ = on; }
  bool isCascadeColorEnabled() const { return cascadeColour_; }
  // Opacity and colour after the cascade from the ancestors.
  std::uint8_t getDisplayedOpacity() const;
  Color3B getDisplayedColor() const;
  // When on, the children are drawn only inside this node's content rectangle (its axis-aligned
  // box on screen): scrolling lists and masked panels.
  void setClippingEnabled(bool on) { clip_ = on; }
  bool isClippingEnabled() const { return clip_; }
  void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }

  void setName(const std::string& n) { name_ = n; }
  const std::string& getName() const { return name_; }
  void setTag(int t) { tag_ = t; }
  int getTag() const { return tag_; }

  // --- tree ----------------------------------------------------------------------------------
  // Adding a node that already has a parent is logged and ignored.
  void addChild(const Ptr& child);
  void addChild(const Ptr& child, int z);
  void addChild(const Ptr& child, int z, int tag);
  void addChild(const Ptr& child, int z, const std::string& name);
  // Removes a child: its exit runs when this node is running, and its cleanup (actions, listeners,
  // frame callback, recursively) when `cleanup`.
  void removeChild(Node* child, bool cleanup = true);
  void removeChild(const Ptr& child, bool cleanup = true) { removeChild(child.get(), cleanup); }
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  Node* getParent() const { return parent_; }
  // Children in order of arrival (drawing sorts them by z-order).
  const std::vector<Ptr>& getChildren() const { return children_; }
  std::size_t getChildrenCount() const { return children_.size(); }
  // Direct children only; see findChildByName for the whole subtree.
  Ptr getChildByName(const std::string& name) const;
  Ptr getChildByTag(int tag) const;
  // Depth-first search of the subtree (this node excluded).
  Ptr findChildByName(const std::string& name) const;
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return z_; }
  // Children sorted as they are drawn.
  void sortChildren();

  // --- life ----------------------------------------------------------------------------------
  // True between entering the running scene and leaving it.
  bool isRunning() const { return running_; }
  // Overrides must call the base (which walks the children and runs the callbacks below).
  virtual void onEnter();
  virtual void onExit();
  // Stops actions, frame callback and touch listeners of this node and its subtree.
  virtual void cleanup();
  void setOnEnterCallback(std::function<void()> f) { onEnterCb_ = std::move(f); }
  void setOnExitCallback(std::function<void()> f) { onExitCb_ = std::move(f); }
  void setOnCleanupCallback(std::function<void()> f) { onCleanupCb_ = std::move(f); }

  // The node's frame callback (dt in seconds), run once a frame while the node is running. All
  // frame callbacks run in the order they were registered; scheduling again re-registers.
  void scheduleUpdate(std::function<void(float)> fn);
  void unscheduleUpdate();
  bool isUpdateScheduled() const;

  // --- actions -------------------------------------------------------------------------------
  // Starts an action on this node (it runs while the node is running). Returns it.
  std::shared_ptr<Action> runAction(std::shared_ptr<Action> action);
  void stopAllActions();
  void stopAction(const std::shared_ptr<Action>& action);
  void stopActionByTag(int tag);
  std::shared_ptr<Action> getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;
  // Advances this node's actions (the director does this once a frame).
  void stepActions(float dt);

  // --- touch ---------------------------------------------------------------------------------
  void addTouchListener(const std::shared_ptr<TouchListener>& listener);
  void removeTouchListener(const std::shared_ptr<TouchListener>& listener);
  void removeAllTouchListeners();

  // --- drawing -------------------------------------------------------------------------------
  // Draws this node alone; `world` maps its space to design space, `colour` is its displayed
  // colour and opacity.
  virtual void draw(Renderer& renderer, const Affine& world, Color4B colour);
  // Draws the subtree in z-order. `order` numbers the visited nodes (top-most gets the highest).
  void visit(Renderer* renderer, const Affine& parentWorld, Color4B parentColour, bool cascadeO, bool cascadeC,
             int& order);
  // Starts a new numbering of visited nodes (the director calls it before each traversal).
  static void beginTraversal();
  // The node's number in the latest traversal; 0 when it was not visited (hidden, off the scene).
  int visitOrder() const;
  // True when this node and every ancestor are visible.
  bool isVisibleInTree() const;

 private:
  friend class ActionRunner;
  void detachChild(Node* child, bool cleanup);
  void compactActions();

  Vec2 position_;
  Vec2 anchor_;
  float scaleX_ = 1.f, scaleY_ = 1.f;
  float rotation_ = 0.f;
  Size size_;
  mutable Affine local_;
  mutable bool localDirty_ = true;

  Color3B colour_;
  std::uint8_t opacity_ = 255;
  bool cascadeOpacity_ = false;
  bool cascadeColour_ = false;
  bool visible_ = true;
  bool clip_ = false;
  bool running_ = false;
  bool sortDirty_ = false;

  std::string name_;
  int tag_ = -1;
  int z_ = 0;
  unsigned long long arrival_ = 0;
  int visitOrder_ = 0;
  unsigned visitGen_ = 0;

  Node* parent_ = nullptr;
  std::vector<Ptr> children_;
  std::vector<Node*> drawOrder_;

  std::vector<std::shared_ptr<Action>> actions_;
  int actionDepth_ = 0;
  bool actionsDirty_ = false;
  bool inActionRunner_ = false;

  std::shared_ptr<UpdateEntry> update_;
  std::vector<std::shared_ptr<TouchListener>> listeners_;

  std::function<void()> onEnterCb_, onExitCb_, onCleanupCb_;
};

// Makes a T (a node class), runs its init(args...) and returns it; nullptr when init fails.
template <typename T, typename... Args>
std::shared_ptr<T> createNode(Args&&... args) {
  auto node = std::make_shared<T>();
  const bool made = node->init(std::forward<Args>(args)...);
  node->afterInit();
  if (!made) return nullptr;
  return node;
}

}  // namespace engine
