#pragma once
// Everything one frame draws, filled by the caller and drawn by the Renderer.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/render/mesh_kind.h"
#include "app/render/render_camera.h"
#include "platform/core/math.h"

namespace aq {

/// Sun-like light plus ambient.
struct DirectionalLight {
  Vector3 direction{-0.35f, -1.0f, 0.45f};  ///< the way the light travels (need not be unit)
  Color colour{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  Color ambient{0.38f, 0.42f, 0.5f, 1.0f};  ///< on upright faces; +15% facing up, -15% facing down
};

/// Linear distance fog; off while end <= start.
struct Fog {
  Color colour{0.72f, 0.8f, 0.9f, 1.0f};
  float start = 0;  ///< world units from the camera
  float end = 0;
};

struct RenderItem {
  MeshKind mesh = MeshKind::Box;
  int textureSlot = -1;  ///< index into the list's texture names, -1 = untextured
  Color colour;          ///< tints the texture (where its alpha says so); alpha < 1 blends
  glm::mat4 model{1.0f};
  /// Texture repeats per world unit along the face (box, plane) or per mesh uv (others);
  /// zero keeps the mesh uvs as they are.
  Vector2 uvTiling{0, 0};
  float emissive = 0;  ///< 0 lit normally .. 1 shows its colour unlit
};

/// A polyline drawn as a camera-facing ribbon.
struct LineStrip {
  std::vector<Vector3> points;
  Color colour;
  float width = 0.1f;  ///< world units
};

/// A round camera-facing sprite.
struct Particle {
  Vector3 position;
  float size = 0.5f;  ///< diameter in world units
  Color colour;
};

/// A full-screen tint drawn over everything; vignette 0 tints evenly, 1 only towards the edges.
struct Overlay {
  Color colour{0, 0, 0, 0};
  float vignette = 0;
};

class RenderList {
 public:
  RenderCamera camera;
  DirectionalLight light;
  Fog fog;
  /// Triangles (three corners each, in target pixels from the top left) that something drawn
  /// over the scene afterwards hides opaquely, such as the UI's solid shapes: the scene is
  /// not drawn under them.
  std::vector<glm::vec2> screenOccluders;

  /// Adds an item; an empty texture name means untextured. The reference is valid until
  /// the next Add, for setting the remaining fields.
  RenderItem& Add(MeshKind mesh, std::string_view texture, const Color& colour, const glm::mat4& model);
  void AddLine(LineStrip line) { lines_.push_back(std::move(line)); }
  void AddParticle(const Particle& particle) { particles_.push_back(particle); }
  /// Overlays draw in the order added (e.g. blood, then the fader).
  void AddOverlay(const Overlay& overlay) { overlays_.push_back(overlay); }

  /// The slot of a texture name, added on first use; -1 for an empty name.
  int TextureSlot(std::string_view name);
  /// The name of a slot, empty for -1 or an unknown slot.
  [[nodiscard]] const std::string& TextureName(int slot) const;
  [[nodiscard]] int TextureSlotCount() const { return static_cast<int>(textureNames_.size()); }

  [[nodiscard]] std::span<const RenderItem> Items() const { return items_; }
  [[nodiscard]] std::span<RenderItem> Items() { return items_; }
  [[nodiscard]] std::span<const LineStrip> Lines() const { return lines_; }
  [[nodiscard]] std::span<const Particle> Particles() const { return particles_; }
  [[nodiscard]] std::span<const Overlay> Overlays() const { return overlays_; }

  /// Empties items, lines, particles, overlays and occluders for the next frame; camera,
  /// light, fog and texture slots stay.
  void Clear();

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::vector<RenderItem> items_;
  std::vector<LineStrip> lines_;
  std::vector<Particle> particles_;
  std::vector<Overlay> overlays_;
  std::vector<std::string> textureNames_;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> textureSlots_;
};

}  // namespace aq
