// One item of the elliptical carousel (EPlayer): it stands at the carousel's centre and moves its
// picture and pedestal round the ellipse as its angle changes. Subclasses build the two nodes in
// _initEffect and react to reaching or leaving the front in _onSelect and _onUnSelect.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/base/BaseNode.h"
#include "engine/scene/Geometry.h"

namespace core {

class EPnode : public BaseNode {
 public:
  // The pedestal always stands this far below the picture.
  static constexpr float kPedestalDrop = 160.f;

  // How a carousel makes its items: (index, angle, lradius, sradius, centre) -> item.
  using Reader = std::function<std::shared_ptr<EPnode>(int, double, float, float, engine::Vec2)>;
  // The reader of an item class T (an EPnode subclass made through engine::createNode).
  template <typename T>
  static Reader reader() {
    return [](int index, double angle, float lradius, float sradius, engine::Vec2 pos) -> std::shared_ptr<EPnode> {
      return engine::createNode<T>(index, angle, lradius, sradius, pos);
    };
  }

  // Made by the carousel: item number, angle in degrees, the ellipse's radii and its centre in
  // the item's own coordinates.
  bool init(int index, double angle, float lradius, float sradius, engine::Vec2 pos);
  using BaseNode::init;

  // Moves the item to an angle (degrees, counter-clockwise from the right), kept in [0, 360).
  void updateAngle(double angle);
  int getIndex() const { return _index; }
  // The picture's place on the ellipse for the present angle; what actions add to the picture's
  // position (a float) comes on top of it.
  engine::Vec2 getPlace() const;
  double getAngle() const { return _angle; }

  // Called when the item reaches and leaves the front.
  virtual void _onSelect() {}
  virtual void _onUnSelect() {}

  // The picture and the pedestal _initEffect returned.
  const engine::Node::Ptr& getEffect() const { return effect; }
  const engine::Node::Ptr& getEffet() const { return effet; }
  // False when _initEffect left contentSize unset: such an item shows nothing.
  bool isShown() const { return shown_; }

  // Angles taken into [0, 360).
  static double normalise(double angle);

 protected:
  // Builds the picture and the pedestal: sets contentSize (the picture's size), adds the pedestal
  // to the item and returns (picture, pedestal). The base builds nothing.
  virtual std::pair<engine::Node::Ptr, engine::Node::Ptr> _initEffect() { return {}; }

  int _index = 0;
  double _angle = 0.0;
  float _lradius = 0.f;
  float _sradius = 0.f;
  engine::Vec2 _cpos;
  engine::Node::Ptr effect;
  engine::Node::Ptr effet;
  std::optional<engine::Size> contentSize;

 private:
  void place();
  bool shown_ = false;
  // Where place() last put the picture, so that a turn keeps what actions added since.
  std::optional<engine::Vec2> placed_;
};

}  // namespace core
