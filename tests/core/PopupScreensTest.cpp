// Pictures of the core's popups over a scene, kept in the build folder (screens/) for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PopupFixture.h"
#include "core/util/GFuncs.h"
#include "core/view/ChildLockView.h"
#include "core/view/VQNode.h"
#include "core/view/tip/VQFloatTip.h"
#include "core/view/tip/VQWarningTip.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/TextField.h"

namespace {

class PopupScreensTest : public coretest::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    std::filesystem::create_directories(dir());
    auto sky = engine::LayerColor::create({120, 200, 250, 255});
    scene->addChild(sky, -10);
    auto title = engine::Label::createWithSystemFont("3 + 4 = ?", 96.f);
    title->setTextColor({40, 60, 120, 255});
    title->setPosition(512.f, 640.f);
    scene->addChild(title, -5);
  }
  bool preferGenerated() const override { return true; }
  static std::string dir() { return std::string(ZOLVI_BUILD_DIR) + "/screens"; }
  // Brightness of a design point on the last frame.
  int light(engine::Vec2 p) const {
    auto c = h.pixel(p);
    return c.r + c.g + c.b;
  }
};

TEST_F(PopupScreensTest, FloatingTip) {
  const int before = (h.step(), light({40.f, 40.f}));
  core::GFuncs::showWin(core::VQFloatTip::create("网络连接失败，请稍后再试"));
  h.step(20);  // grown
  ASSERT_TRUE(h.screenshot(dir() + "/floattip.png"));
  // The tip dims nothing; its card stands in the middle.
  EXPECT_EQ(light({40.f, 40.f}), before);
  EXPECT_NE(light({512.f, 384.f}), light({40.f, 384.f}));
}

TEST_F(PopupScreensTest, ParentalGate) {
  const int before = (h.step(), light({40.f, 40.f}));
  auto gate = core::ChildLockView::create();
  core::GFuncs::showWin(gate->setInfo({}));
  h.step();
  gate->field()->setString(std::to_string(gate->first() + gate->second()));
  h.step();
  ASSERT_TRUE(h.screenshot(dir() + "/childlock.png"));
  EXPECT_LT(light({40.f, 40.f}), before);  // dimmed around the gate
  EXPECT_GT(light({512.f, 384.f}), light({40.f, 40.f}));
}

TEST_F(PopupScreensTest, ThreeButtonConfirmDialog) {
  const int before = (h.step(), light({40.f, 40.f}));
  core::WarningTipCfg cfg;
  cfg.info = std::string("要离开游戏吗？没有保存的进度会丢失。");
  cfg.infoColor = engine::Color3B{70, 70, 70};
  cfg.funs = std::vector<std::function<void()>>{[] {}};
  cfg.btns = {"ui_title_buttonD3.png", "ui_title_buttonD3.png", "ui_title_buttonD3.png"};
  cfg.btnImg = {"ui00_all_buttonA1.png", "ui00_all_buttonA2.png"};
  cfg.showCloseBtn = true;
  core::GFuncs::showWin(core::VQWarningTip::create()->setInfo(cfg));
  h.step();
  ASSERT_TRUE(h.screenshot(dir() + "/warningtip.png"));
  EXPECT_LT(light({40.f, 40.f}), before);
  // Three buttons along the panel's bottom: 40 above it, centres 75, 240 and 405 from its left.
  const float left = (1024.f - 480.f) / 2.f, bottom = (768.f - 300.f) / 2.f;
  for (float x : {75.f, 240.f, 405.f}) EXPECT_NE(light({left + x - 60.f, bottom + 40.f}), light({40.f, 40.f})) << x;
}

}  // namespace
