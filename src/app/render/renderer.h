#pragma once
// Draws a RenderList into the bound framebuffer: instanced lit meshes, blended items,
// line ribbons, particles and full-screen overlays, in that order.
#include <glm/vec2.hpp>

#include <memory>
#include <string>

#include "app/render/render_list.h"

namespace aq {

class TextureLibrary;

/// What the last Draw did.
struct RenderStats {
  int drawCalls = 0;
  int itemsDrawn = 0;
  int itemsCulled = 0;   ///< outside the view frustum, or boxes the camera is inside
  int opaqueBatches = 0; ///< one per (mesh, texture, mirrored) among opaque items
  int meshTriangles = 0; ///< triangles sent to be drawn (of boxes only the faces turned to the camera)
  int lineVertices = 0;
  int particles = 0;
  int occluderTriangles = 0;  ///< screen triangles the scene was not drawn under
};

/// Lives inside one GL context; destroy it before the context.
class Renderer {
 public:
  /// Builds shaders, meshes and buffers for the current context; null with the reason in
  /// `error` (also logged) when no context is current or a shader does not compile.
  [[nodiscard]] static std::unique_ptr<Renderer> Create(std::string& error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Draws the list into the bound framebuffer of `targetSize` pixels.
  void Draw(const RenderList& list, glm::ivec2 targetSize);
  /// Counts of the last Draw (zero before the first).
  [[nodiscard]] const RenderStats& LastStats() const;
  /// The textures items name; for preloading or adding pictures of one's own.
  [[nodiscard]] TextureLibrary& Textures();

 private:
  struct Impl;
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace aq
