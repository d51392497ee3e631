#pragma once
// WheelPiece: one segment of a wheel of fortune, as scene data sets it.
#include <string>

#include "platform/core/reflection.h"

namespace aq {

struct WheelPiece {
  AQ_TYPE(WheelPiece)
  /// Name of the picture drawn on the segment (a procedural picture, or empty).
  std::string Icon;
  /// Caption drawn on the segment; empty draws the amount.
  std::string Label;
  /// What the piece is worth (coins for the daily wheel).
  int Amount = 0;
  /// Relative chance of being picked; 0 or less is never picked.
  float Chance = 1.0f;
  /// Colour of the segment.
  Color color{1, 1, 1, 1};
  /// Position on the wheel, from 0 clockwise from the top; set by the wheel.
  int Index = 0;
};

}  // namespace aq
