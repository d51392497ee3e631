#pragma once
#include <string>

#include "platform/core/behaviour.h"

namespace aq {

class Image;

/// The target marker: shows its object on the level minimap and, when the object is
/// destroyed during play (whatever destroyed it), raises the level's achieved count and
/// pays the target bonus.
class MapMarker : public Behaviour {
  AQ_COMPONENT(MapMarker)

  /// Picture of the marker on the map.
  std::string markerSprite;
  /// Edge length of the marker picture on the map, canvas units.
  float markerSize = 6.5f;
  /// The minimap may show the marker.
  bool isActive = true;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// The target was started and still counts when its object is destroyed.
  [[nodiscard]] bool IsCounting() const { return counting_; }

 private:
  /// The marker's picture on the map, made at start (empty without a map canvas).
  Ref<Image> markerImage;
  bool counting_ = false;
};

}  // namespace aq
