// A replaced scene gives its textures back: pictures only it showed leave the texture cache once
// the new scene has entered, pictures the new scene shares (also those it makes in its enter) stay
// without a second read, the new scene draws exactly as it does in a fresh process, and going back
// reads the old pictures again. Records of what a scene asked for in its frames warm the next scene
// of that name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/ResourcePath.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/CapturedLog.h"
#include "support/Harness.h"
#include "support/PngFixture.h"

namespace {

using namespace engine;

// A scene that makes its sprites when it enters, as the game's run does.
class EnterScene : public Scene {
 public:
  static std::shared_ptr<EnterScene> create(std::vector<std::pair<std::string, Vec2>> sprites) {
    auto s = createNode<EnterScene>();
    s->sprites_ = std::move(sprites);
    return s;
  }
  void onEnter() override {
    Scene::onEnter();
    for (const auto& [file, at] : sprites_) {
      auto sp = Sprite::create(file);
      sp->setPosition(at);
      addChild(sp);
    }
  }

 private:
  std::vector<std::pair<std::string, Vec2>> sprites_;
};

class SceneTextureRelease : public ::testing::Test {
 protected:
  void SetUp() override {
    addSearchPath(h.tempDir());
    const Color4B colours[] = {{200, 40, 40, 255}, {40, 200, 40, 255}, {40, 40, 200, 255}};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(support::writeSolidPng(h.tempDir() + "/" + names[i], 64, 48, colours[i]));
  }
  void TearDown() override { resetSearchPaths(); }

  void replace(std::shared_ptr<Scene> next) {
    h.director().replaceScene(std::move(next));
    h.step();
  }

  // The scene the tests replace to: the shared and the new picture, made as it enters.
  std::shared_ptr<EnterScene> newScene() const {
    return EnterScene::create({{names[1], {200, 200}}, {names[2], {500, 300}}});
  }
  // How that scene draws when nothing came before it; the director is reset afterwards.
  support::Picture freshPicture() {
    h.run(newScene());
    h.step();
    support::Picture fresh = support::shoot(h, "fresh.png");
    h.director().reset();
    return fresh;
  }
  // The next frame must be `fresh`, pixel for pixel.
  void expectDrawnAs(const support::Picture& fresh, const char* what) {
    h.step();
    const support::Picture after = support::shoot(h, "after.png");
    ASSERT_EQ(after.pixels.size(), fresh.pixels.size());
    EXPECT_TRUE(after.pixels == fresh.pixels) << what;
  }

  support::Harness h;
  const std::string names[3] = {"only_old.png", "shared.png", "only_new.png"};
};

TEST_F(SceneTextureRelease, OnlyTheOldScenesPicturesGoAndTheNewSceneDrawsAsInAFreshStart) {
  const support::Picture fresh = freshPicture();
  ASSERT_FALSE(fresh.pixels.empty());

  auto old = Scene::create();
  for (int i = 0; i < 2; ++i) {
    auto sp = Sprite::create(names[i]);
    sp->setPosition(150.f + 300.f * static_cast<float>(i), 400.f);
    old->addChild(sp);
  }
  h.run(old);
  h.step();
  std::weak_ptr<Scene> gone = old;
  old.reset();
  const auto sharedSerial = textureSerial(textureCache().addImage(names[1])->sdl());
  const auto loads = textureCache().loadsFromDisk();

  replace(newScene());
  ASSERT_TRUE(gone.expired());
  EXPECT_FALSE(textureCache().hasTexture(names[0])) << "the old scene's own picture stayed";
  EXPECT_TRUE(textureCache().hasTexture(names[1]));
  EXPECT_TRUE(textureCache().hasTexture(names[2]));
  // The shared picture was taken over, not read again; only the new picture was read.
  EXPECT_EQ(textureSerial(textureCache().addImage(names[1])->sdl()), sharedSerial);
  EXPECT_EQ(textureCache().loadsFromDisk(), loads + 1);
  ASSERT_NO_FATAL_FAILURE(expectDrawnAs(fresh, "the new scene draws otherwise after a release"));

  // Back again: the old picture is read again and shows.
  auto back = Scene::create();
  auto sp = Sprite::create(names[0]);
  sp->setPosition(300.f, 300.f);
  back->addChild(sp);
  replace(back);
  EXPECT_TRUE(textureCache().hasTexture(names[0]));
  EXPECT_FALSE(textureCache().hasTexture(names[2]));
  h.step();
  const Color4B c = h.pixel({300.f, 300.f});
  EXPECT_EQ(c.r, 200);
  EXPECT_EQ(c.g, 40);
}

TEST_F(SceneTextureRelease, APictureHeldOutsideTheSceneStays) {
  auto first = Scene::create();
  first->addChild(Sprite::create(names[0]));
  h.run(first);
  first.reset();
  const auto kept = textureCache().addImage(names[0]);
  replace(Scene::create());
  EXPECT_TRUE(textureCache().hasTexture(names[0]));
  EXPECT_EQ(textureCache().addImage(names[0]), kept);
}

// A scene from a maker is made only once the old scene has exited and gone with every picture only
// it held, so the two scenes' pictures are never in memory together: a picture both show is read
// again. What the scene-change hook carries waits on a stand-in meanwhile and enters with the new
// scene; a maker that makes nothing leaves an empty scene running, and says so.
TEST_F(SceneTextureRelease, ASceneFromAMakerIsMadeOnlyOnceTheOldSceneAndItsPicturesAreGone) {
  const support::Picture fresh = freshPicture();
  ASSERT_FALSE(fresh.pixels.empty());

  auto old = Scene::create();
  for (int i = 0; i < 2; ++i) old->addChild(Sprite::create(names[i]));
  auto carried = Node::create();
  old->addChild(carried);
  h.run(old);
  h.step();
  std::weak_ptr<Scene> gone = old;
  old.reset();
  std::vector<std::pair<Scene*, Scene*>> changes;
  h.director().setOnSceneChange([&](Scene* from, Scene* to) {
    changes.emplace_back(from, to);
    if (carried->getParent() != from) return;
    from->removeChild(carried, false);
    to->addChild(carried);
  });
  textureCache().removeUnusedTextures();  // the fresh start's pictures
  const auto loads = textureCache().loadsFromDisk();
  textureCache().resetPeak();
  bool made = false;
  h.director().replaceScene([&]() -> std::shared_ptr<Scene> {
    made = true;
    EXPECT_TRUE(gone.expired()) << "the old scene is still held while the new one is made";
    EXPECT_EQ(textureCache().size(), 0u) << "the old scene's pictures are still held while the new one is made";
    return newScene();
  });
  h.step();
  ASSERT_TRUE(made);
  EXPECT_EQ(textureCache().loadsFromDisk(), loads + 2) << "the shared picture is read again, with the new one";
  EXPECT_LE(textureCache().peakBytes(), textureCache().bytes()) << "both scenes' pictures were held at once";
  EXPECT_FALSE(textureCache().hasTexture(names[0]));

  // The hook ran twice, through one stand-in, and what it carried is on the new scene, running.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].second, changes[1].first);
  EXPECT_EQ(changes[1].second, h.scene().get());
  EXPECT_EQ(carried->getParent(), h.scene().get());
  EXPECT_TRUE(carried->isRunning());
  h.director().setOnSceneChange(nullptr);

  ASSERT_NO_FATAL_FAILURE(expectDrawnAs(fresh, "a scene from a maker draws otherwise than in a fresh start"));

  testsupport::CapturedLog log;
  h.director().replaceScene([]() -> std::shared_ptr<Scene> { return nullptr; });
  h.step();
  ASSERT_TRUE(h.scene());
  EXPECT_EQ(h.scene()->getChildrenCount(), 0u);
  EXPECT_TRUE(log.has("made no scene")) << log.all();
  EXPECT_EQ(textureCache().size(), 0u);
}

// What a scene asks for in its frames is recorded under its name until it is replaced, and the
// next scene warms that record; the first scene's making is no part of it, and each record
// replaces the last.
TEST_F(SceneTextureRelease, ARecordOfWhatASceneAskedForInPlayWarmsTheNextOfItsName) {
  auto run = Scene::create();
  run->addChild(Sprite::create(names[0]));  // made with the scene: not recorded
  h.run(run);
  textureCache().beginRecording("run");
  run->addChild(Sprite::create(names[1]));  // made in play
  h.step();
  run.reset();
  replace(Scene::create());
  EXPECT_FALSE(textureCache().isRecording()) << "a replacement ends the record";
  EXPECT_FALSE(textureCache().hasTexture(names[1]));

  const auto loads = textureCache().loadsFromDisk();
  auto warmed = textureCache().warm("run");
  ASSERT_EQ(warmed.size(), 1u);
  EXPECT_EQ(warmed[0]->name(), names[1]);
  EXPECT_EQ(textureCache().loadsFromDisk(), loads + 1);
  EXPECT_TRUE(textureCache().warm("nothing recorded").empty());

  // A run that asks for something else: its record replaces the first, and warming is no ask.
  textureCache().beginRecording("run");
  auto again = textureCache().warm("run");
  EXPECT_EQ(again.size(), 1u);
  auto other = textureCache().addImage(names[2]);
  ASSERT_TRUE(other);
  textureCache().endRecording();
  auto next = textureCache().warm("run");
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0]->name(), names[2]);

  // A fresh start forgets the records.
  h.director().reset();
  EXPECT_TRUE(textureCache().warm("run").empty());
}

}  // namespace
