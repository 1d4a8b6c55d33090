// Lays one run of ground pieces end to end from a start x: a start piece followed by plain road, an
// end piece before a gap, or plain road of random middle pieces. Each piece overlaps the one before
// it by one unit so no seam shows. A short-lived helper of the world layer, never on the scene.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "zolvi/entity/Building.h"

namespace zolvi {

class Ground;

class Grounds {
 public:
  struct Built {
    std::shared_ptr<Grounds> builder;
    double len = 0;
    // The drawn top of the road; none when the run holds no piece.
    std::optional<double> top;
    // False when a piece had no width (its image is missing or empty): the run stops short of
    // `len`, and laying more of that road would only stop short again.
    bool complete = true;
  };

  // A run of the `GroundType` text `type` of at least `len` (not used for an end piece), starting at
  // totalLen - groundsOffset; its pieces are added to `parent` and appended to `buildings`.
  static Built create(std::string_view type, double len, double totalLen, std::vector<std::shared_ptr<Building>>& buildings,
                      engine::Node* parent, double groundsOffset, double yOffset, double depth);

  std::string Type;
  double Len = 0;
  double TotalLen = 0;
  std::vector<std::shared_ptr<Building>>* Buildings = nullptr;
  engine::Node* Parent = nullptr;
  double GroundsOffset = 0;
  double Yoffset = 0;
  double depth = 0;

  // Lays one piece; nullptr (logged) when its picture has no width, since a piece that does not
  // advance the road would be laid again and again.
  std::shared_ptr<Ground> addOneGround(std::string_view kind);
  bool Complete = true;
  std::optional<double> createGroundF(double len);
  std::optional<double> createGroundL();
  std::optional<double> createGroundM(double len);
};

}  // namespace zolvi
