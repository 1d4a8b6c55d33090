// An image cut into nine parts by its cap insets so that it stretches to any preferred size with
// its corners kept whole: buttons and panels of any size from one small image. Without insets the
// middle third of the image stretches.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Scale9Sprite : public Node {
 public:
  // `capInsets`: the stretching middle part, in image pixels from the image's top-left corner.
  static std::shared_ptr<Scale9Sprite> create(const std::string& file, const Rect& capInsets = Rect()) {
    return createNode<Scale9Sprite>(file, capInsets);
  }
  bool init() override;
  bool init(const std::string& file, const Rect& capInsets);

  bool setTexture(const std::string& file);
  const std::shared_ptr<Texture>& getTexture() const { return texture_; }
  void setCapInsets(const Rect& insets) { insets_ = insets; }
  const Rect& getCapInsets() const { return insets_; }
  // The drawn size (the content size).
  void setPreferredSize(const Size& s) { setContentSize(s); }
  Size getPreferredSize() const { return getContentSize(); }
  // The image's own size.
  Size getOriginalSize() const;

  void draw(Renderer& renderer, const Affine& world, Color4B colour) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect insets_;
};

}  // namespace engine
