// A clean stage for the core's popups: the headless harness with a running scene, an empty bus,
// the search-path registry and the click hook back at their start, the desktop platform name, and
// plain stand-in images for every picture the popups name, so their buttons have a known size.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/effect/ButtonEffect.h"
#include "core/global/GlobalClient.h"
#include "core/manager/MessageManager.h"
#include "engine/device/Platform.h"
#include "engine/render/ResourcePath.h"
#include "support/Harness.h"
#include "support/PngFixture.h"

namespace coretest {

struct StandInImage {
  const char* name;
  int w, h;
  engine::Color4B colour;
};

// Sizes chosen to fit the nine-slice insets the popups give these images.
inline const std::vector<StandInImage>& popupImages() {
  static const std::vector<StandInImage> images = {
      {"ui00_all_promptB.png", 120, 120, {255, 244, 214, 255}},
      {"ui00_all_promptB1.png", 220, 60, {255, 170, 60, 255}},
      {"orvelanelogin2_framebg.png", 140, 160, {250, 236, 200, 255}},
      {"orvelanelogin2_hello.png", 240, 56, {120, 200, 90, 255}},
      {"orvelanelogin2_frameclose.png", 56, 56, {230, 80, 80, 255}},
      {"map_buttomchatframe.png", 64, 64, {255, 255, 255, 255}},
      {"ui00_all_buttonA2.png", 64, 44, {90, 170, 240, 255}},
      {"ui00_all_buttonA1.png", 64, 44, {90, 200, 140, 255}},
      {"ui_title_buttonD3.png", 96, 32, {255, 255, 255, 255}},
      {"ui00_all_bg1.png", 100, 100, {240, 240, 240, 255}},
      {"ui00_all_buttonW_close.png", 50, 50, {200, 60, 60, 255}},
  };
  return images;
}

class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetCore();
    scene = h.run();
    // Tests that tap and measure use the stand-ins, whose sizes they know; pictures for the eye
    // use the generated images and stand-ins only where none was generated.
    std::string dir = h.tempDir() + "/standins";
    std::filesystem::create_directories(dir);
    const bool generated = preferGenerated();
    auto saved = engine::searchPaths();
    engine::addSearchPath("coreres");
    for (const auto& img : popupImages()) {
      if (generated && !engine::resolveResource(img.name).empty()) continue;
      ASSERT_TRUE(support::writeSolidPng(dir + "/" + img.name, img.w, img.h, img.colour)) << img.name;
    }
    engine::setSearchPaths(saved);
    engine::addSearchPath(dir, !generated);
    h.step();
  }
  void TearDown() override { resetCore(); }
  virtual bool preferGenerated() const { return false; }

  static void resetCore() {
    core::message.removeAllMessage();
    core::GlobalClient.reset();
    core::ButtonEffect.reset();
    engine::setPlatformName("");
  }

  bool onSearchList(const std::string& part) const {
    for (const auto& p : engine::searchPaths())
      if (p.find(part) != std::string::npos) return true;
    return false;
  }

  // Direct children of the scene of type T.
  template <typename T>
  std::vector<std::shared_ptr<T>> onScene() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& c : scene->getChildren())
      if (auto t = std::dynamic_pointer_cast<T>(c)) out.push_back(t);
    return out;
  }

  support::Harness h;
  std::shared_ptr<engine::Scene> scene;
};

}  // namespace coretest
