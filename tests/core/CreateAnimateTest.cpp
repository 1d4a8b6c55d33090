/*
 * Builds an animation from numbered images, plays it on a sprite and checks which frame shows as
 * time passes.
 */
#include <gtest/gtest.h>

#include "core/util/CreateAnimate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/Harness.h"

namespace {

TEST(CreateAnimate, ShowsEachFrameForAThirdOfASecondOnce) {
  support::Harness h;
  // The handwritten digits 0 to 9 are ten numbered images of the game's own.
  auto made = core::createAnimate("img/handwrite_number%d.png", 0, 9);
  ASSERT_EQ(made.frames.size(), 10u);
  // Ten frames of 0.3 s each make 3.0 s.
  EXPECT_FLOAT_EQ(made.action->getDuration(), 3.0f);
  EXPECT_TRUE(core::createAnimate("img/no_such_%d.png").frames.empty());

  auto scene = h.run();
  auto sprite = engine::Sprite::create("img/handwrite_number0.png");
  scene->addChild(sprite);
  sprite->runAction(made.action);
  h.step(1);
  EXPECT_EQ(sprite->getTexture(), made.frames[0]);
  h.step(18);  // 0.3 s in
  EXPECT_EQ(sprite->getTexture(), made.frames[1]);
  // 219 frames in total are past the 3.0 s, so the last image stays and the action is gone.
  h.step(200);
  EXPECT_EQ(sprite->getTexture(), made.frames[9]);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace
