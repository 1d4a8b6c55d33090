// An image on screen. Its content size is the image's size in pixels (one pixel, one design unit)
// and its anchor the image's centre. A missing image is logged once and leaves an empty sprite that
// draws nothing, so a bad path never takes the game down.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
 public:
  static std::shared_ptr<Sprite> create() { return createNode<Sprite>(); }
  // An image file through the resource search paths.
  static std::shared_ptr<Sprite> create(const std::string& file) { return createNode<Sprite>(file); }
  static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> t) { return createNode<Sprite>(std::move(t)); }

  bool init() override;
  bool init(const std::string& file);
  bool init(std::shared_ptr<Texture> texture);

  // Shows another image and takes its size; false (logged once) when it is missing.
  bool setTexture(const std::string& file);
  void setTexture(std::shared_ptr<Texture> texture);
  const std::shared_ptr<Texture>& getTexture() const { return texture_; }
  // The part of the image shown, in image pixels from its top-left corner; the content size follows.
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return rect_; }
  void setFlippedX(bool f) { flipX_ = f; }
  void setFlippedY(bool f) { flipY_ = f; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }

  void draw(Renderer& renderer, const Affine& world, Color4B colour) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
