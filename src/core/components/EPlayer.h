// The elliptical carousel: n items on an ellipse that the player turns by dragging sideways (one
// degree per five units) and that snaps the nearest item to the front on release, reporting it
// through the select callback after every snap, a tap included. Far items are drawn smaller,
// nearer the centre and under the near ones.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/components/EPnode.h"
#include "engine/scene/Node.h"

namespace core {

class EPlayer : public engine::Node {
 public:
  using SelectFn = std::function<void(const std::shared_ptr<EPnode>&)>;

  static constexpr double kUnitsPerDegree = 5.0;

  static std::shared_ptr<EPlayer> create(EPnode::Reader reader, int nums, float lradius, float sradius,
                                         engine::Vec2 pos, double sangle = 90.0, float minc = 0.5f) {
    return engine::createNode<EPlayer>(std::move(reader), nums, lradius, sradius, pos, sangle, minc);
  }
  bool init(EPnode::Reader reader, int nums, float lradius, float sradius, engine::Vec2 pos, double sangle,
            float minc);
  using engine::Node::init;

  // The item last reported as selected; before any snap, the item standing exactly at the front.
  std::shared_ptr<EPnode> getCurSelect();
  // The item made with that number, or nothing.
  std::shared_ptr<EPnode> getItemByIndex(int index) const;
  // Called with the front item after every snap.
  void onSelect(SelectFn fn) { select_ = std::move(fn); }
  // Turns that item to the front and snaps (which reports it).
  void selectTo(int index);

  // Where the selected item stands, in [0, 360).
  double frontAngle() const { return front_; }
  // The items in drawing order, farthest from the front first.
  const std::vector<std::shared_ptr<EPnode>>& readerT() const { return readerT_; }

 private:
  void turnBy(double delta, const std::shared_ptr<EPnode>& exactToFront);
  void order();
  void snap();
  void touchMoved(engine::Vec2 p);
  // The way from an angle to the front, the short way round: (-180, 180].
  double toFront(double angle) const;

  EPnode::Reader _reader;
  int _nums = 0;
  float _lradius = 0.f;
  float _sradius = 0.f;
  engine::Vec2 _cpos;
  double _sangle = 90.0;
  float minc = 0.5f;
  double front_ = 270.0;
  std::vector<std::shared_ptr<EPnode>> readerT_;
  std::vector<std::shared_ptr<EPnode>> items_;
  std::shared_ptr<EPnode> _curSelect;
  SelectFn select_;
  engine::Vec2 last_;
};

}  // namespace core
