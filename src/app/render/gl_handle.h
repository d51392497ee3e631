#pragma once
// Owning handle of one OpenGL object name; deletes it with the matching call.
#include <cstdint>

namespace aq {

enum class GlObjectKind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program, Shader };

/// Move-only owner of a GL object name. The context that made it must be current when
/// the handle is destroyed or reset.
class GlHandle {
 public:
  GlHandle() = default;
  GlHandle(GlObjectKind kind, std::uint32_t id) : kind_(kind), id_(id) {}
  ~GlHandle();
  GlHandle(const GlHandle&) = delete;
  GlHandle& operator=(const GlHandle&) = delete;
  GlHandle(GlHandle&& other) noexcept;
  GlHandle& operator=(GlHandle&& other) noexcept;

  /// Generates a fresh object of the kind (programs and shaders are not made here).
  [[nodiscard]] static GlHandle Generate(GlObjectKind kind);

  /// The GL name, 0 when empty.
  [[nodiscard]] std::uint32_t Id() const { return id_; }
  [[nodiscard]] explicit operator bool() const { return id_ != 0; }
  /// Deletes the object now and leaves the handle empty.
  void Reset();

 private:
  GlObjectKind kind_ = GlObjectKind::Buffer;
  std::uint32_t id_ = 0;
};

}  // namespace aq
