// The start films of phones and tablets: the maker's logo film, then the game's own, then the title
// scene. On a desktop the start-up skips it and opens the title at once.
#pragma once

#include <memory>

#include "core/base/BaseStartMovieScene.h"

namespace zolvi {

class ZolviMovie : public core::BSMScene {
 public:
  static constexpr const char* kModule = "zolvi.scenes.ZolviMovie";
  static std::shared_ptr<ZolviMovie> create() { return engine::createNode<ZolviMovie>(); }
  bool init() override;
};

}  // namespace zolvi
