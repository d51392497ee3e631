#pragma once
// Surface materials of the shooter samples, read from a collider's physics material name.
#include <string>

namespace aq {

class Globals {
 public:
  enum class matID {
    CONCRETE = 0, BRICK = 1, DIRT = 2, FLESH = 3, FOLIAGE = 4, GLASS = 5, METAL = 6, MUD = 7,
    PAPER = 8, PLASTER = 9, PLASTIC = 10, SAND = 11, STONE = 12, WATER = 13, WOOD = 14
  };
  /// The material id of a physics material by its exact name; empty or unknown: CONCRETE.
  /// A non-empty name is written to the log.
  static matID GetMaterialID(const std::string& physMat);
  static void RegisterEnums();
};

}  // namespace aq
