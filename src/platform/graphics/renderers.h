#pragma once
// What the renderer draws for an object: a primitive mesh, or a named figure built from
// primitives (gorilla, building, car, person...). Plain data; the window reads it.
#include <string>

#include "platform/core/component.h"

namespace aq {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane };

class MeshRenderer : public Component {
  AQ_COMPONENT(MeshRenderer)
  MeshShape mesh = MeshShape::Box;
  /// Procedural texture name, empty for a plain colour.
  std::string texture;
  Color color{1, 1, 1, 1};
  /// Texture repeats per world unit (0: the mesh's own uvs).
  Vector2 uvTiling{0, 0};
  float emissive = 0;
  /// Offset and size of the mesh inside the object (before the object's transform).
  Vector3 center{0};
  Vector3 size{1};
};

class FigureRenderer : public Component {
  AQ_COMPONENT(FigureRenderer)
  /// "Gorilla", "Building", "Car", "Human", "Launcher", "Soldier", "Rubble".
  std::string figure = "Building";
  std::string skin;
  Color color{1, 1, 1, 1};
  float height = 0;
  Vector2 footprint{0, 0};
  int variant = 0;
  float aimPitch = 0;
  void SetSkin(std::string s) { skin = std::move(s); }
};

void RegisterRendererTypes();

}  // namespace aq
