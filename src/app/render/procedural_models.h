#pragma once
// Named figures built from primitives: each call appends several items to a render list.
#include <glm/mat4x4.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/render/gorilla_rig.h"
#include "app/render/render_list.h"

namespace aq {

/// What a figure may be given; each figure reads only the fields it uses.
struct FigureParams {
  GorillaPose pose;               ///< Gorilla; Human and Soldier use Walk, Attack, Hit, Death
  std::string skin = "fur_black"; ///< Gorilla fur texture
  Color colour{1, 1, 1, 1};       ///< fur tint, facade tint, car paint, clothes
  float height = 0;               ///< Building height in metres, 0 for 24
  Vector2 footprint{0, 0};        ///< Building (x by z) or Rubble size in metres, 0 for the default
  int variant = 0;                ///< facade style, car body, person look, rubble layout
  float aimPitch = 0;             ///< Launcher tube elevation in degrees, + up
};

/// Axis-aligned box in a figure's own space.
struct FigureBounds {
  Vector3 min, max;
};

/// Figures stand on y = 0 at their origin and face +Z; sizes are in metres:
/// Gorilla about 6 tall, Human and Soldier 1.8, Car 4.2 long, Launcher 2.6 tall,
/// Building and Rubble as their parameters say.
class ProceduralModels {
 public:
  /// "Gorilla", "Building", "Car", "Human", "Launcher", "Soldier", "Rubble".
  [[nodiscard]] static std::span<const std::string_view> Names();
  /// Appends the named figure under `world`; false (and one error line) for an unknown name.
  static bool Add(RenderList& list, std::string_view figure, const glm::mat4& world, const FigureParams& params = {});
  /// A box around the figure at rest (poses may reach out of it); nullopt for an unknown name.
  [[nodiscard]] static std::optional<FigureBounds> Bounds(std::string_view figure, const FigureParams& params = {});

  static void Gorilla(RenderList& list, const glm::mat4& world, const FigureParams& params);
  static void Building(RenderList& list, const glm::mat4& world, const FigureParams& params);
  static void Car(RenderList& list, const glm::mat4& world, const FigureParams& params);
  static void Human(RenderList& list, const glm::mat4& world, const FigureParams& params);
  static void Soldier(RenderList& list, const glm::mat4& world, const FigureParams& params);
  static void Launcher(RenderList& list, const glm::mat4& world, const FigureParams& params);
  static void Rubble(RenderList& list, const glm::mat4& world, const FigureParams& params);

  /// Texture of a building facade style (variant wraps round the styles).
  [[nodiscard]] static std::string_view FacadeTexture(int variant);
};

}  // namespace aq
