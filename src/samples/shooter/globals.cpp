/*
 * Maps physics material names to matID values by a linear search through a fixed table, and
 * registers the enum's names for reflection. The gun and the pointer shooter pass the resulting
 * id, as an int, to their impact effects.
 */
#include "samples/shooter/globals.h"

#include <array>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace aq {

Globals::matID Globals::GetMaterialID(const std::string& physMat) {
  if (physMat.empty()) return matID::CONCRETE;
  Log(physMat);
  // Several names may share an id, as "Grass" does with DIRT. The array size must match the
  // entries: a larger one would leave null names, which the string comparison below cannot take.
  static const std::array<std::pair<const char*, matID>, 19> names{{
      {"Concrete", matID::CONCRETE}, {"Dirt", matID::DIRT},       {"Grass", matID::DIRT},
      {"Sand", matID::SAND},         {"Stone", matID::STONE},     {"Brick", matID::BRICK},
      {"Mud", matID::MUD},           {"Flesh", matID::FLESH},     {"Foliage", matID::FOLIAGE},
      {"Glass", matID::GLASS},       {"CarGlass", matID::GLASS},  {"Metal", matID::METAL},
      {"CarMaterial", matID::METAL}, {"Paper", matID::PAPER},     {"Plaster", matID::PLASTER},
      {"Plastic", matID::PLASTIC},   {"Water", matID::WATER},     {"Wood", matID::WOOD},
      {"Default", matID::CONCRETE},
  }};
  // The match is exact and case-sensitive, so "wood" falls through to CONCRETE.
  for (const auto& [name, id] : names)
    if (physMat == name) return id;
  return matID::CONCRETE;
}

void Globals::RegisterEnums() {
  RegisterEnum<matID>("matID", {{"CONCRETE", matID::CONCRETE}, {"BRICK", matID::BRICK},     {"DIRT", matID::DIRT},
                                {"FLESH", matID::FLESH},       {"FOLIAGE", matID::FOLIAGE}, {"GLASS", matID::GLASS},
                                {"METAL", matID::METAL},       {"MUD", matID::MUD},         {"PAPER", matID::PAPER},
                                {"PLASTER", matID::PLASTER},   {"PLASTIC", matID::PLASTIC}, {"SAND", matID::SAND},
                                {"STONE", matID::STONE},       {"WATER", matID::WATER},     {"WOOD", matID::WOOD}});
}

}  // namespace aq
