// The run's logic layer: once a frame it decides what the runner touches. It walks the world layer's
// objects and questions, chooses the current question, starts its countdown, halts the world in
// front of an unanswered question, turns every contact result into the runner's reaction, ends the
// run on a death with the revive offer, and revives. It draws nothing itself; answers are resolved
// by the control layer, which also lets the world move on again.
#pragma once

#include <memory>
#include <string>

#include "core/base/BaseLayer.h"

namespace zolvi {

class Actor;
class Building;
class EndlessCtorLayer;
class EndlessMapLayer;
class Question;

class EndlessLayer : public core::BaseLayer {
 public:
  // The name the class goes by in logs and lookups.
  static constexpr const char* kClassName = "EndLessLayer";
  static constexpr const char* kModule = "zolvi.layers.EndlessLayer";
  // How close the runner's right foot comes to a question's left edge before the world halts, and
  // the contact window's reach ahead of the runner.
  static constexpr float kGateReach = 50.f;
  // The floating tip when the revive offer is taken with no revive flower left.
  static constexpr const char* kNoFlowerTip = "没有复活花了，下次再加油！";

  static std::shared_ptr<EndlessLayer> create();
  bool init() override;

  // Once, after `mapLayer` is set: makes the runner, registers the frame step, starts running.
  void lazyInit();
  // The frame step; `dt` is not used (motion is per frame).
  void update(float dt);
  // Ends the run in a death and opens the revive offer.
  void gameOver(const std::string& cause);
  // Brings the runner back after the revive offer.
  void reset();
  // Drops every bus listener of this layer; the run scene calls it when it leaves.
  void dispose();

  // The runner, a child of the world layer.
  std::shared_ptr<Actor> actor;
  // Set by the run scene before lazyInit.
  std::shared_ptr<EndlessMapLayer> mapLayer;
  // Set by the run scene once the control layer is made. Not owning: the scene owns its layers.
  std::weak_ptr<EndlessCtorLayer> ctorui;

  bool IsGameOver = false;
  // The world stands before the current question; true until lazyInit.
  bool IsPause = true;
  // A wrongly answered monster plays its attack.
  bool IsMonsterPause = false;
  // Some object reported contact in this frame.
  bool IsContact = false;

 private:
  struct Points;
  // Asks one object; true when it reported contact.
  bool testObject(Building& object, const Points& p);
  void sweepBuildings(const Points& p);
  void sweepQuestions(const Points& p);
  void openScoreView();
  float visibleWidth() const;
  float screenX(const Building& object) const;
  bool updateRegistered_ = false;
};

}  // namespace zolvi
