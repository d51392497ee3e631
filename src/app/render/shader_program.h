#pragma once
// A linked GLSL program whose sources compile as GLSL 330 core and as GLSL ES 300.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/render/gl_handle.h"

namespace aq {

class ShaderProgram {
 public:
  /// The version line (plus default precisions on ES) that goes before a shader body.
  [[nodiscard]] static std::string Preamble(bool es);

  /// Compiles and links for the current context (desktop or ES is detected); nullopt with
  /// the compiler log in `error` on failure.
  [[nodiscard]] static std::optional<ShaderProgram> Build(std::string_view name,
                                                          std::string_view vertexBody,
                                                          std::string_view fragmentBody,
                                                          std::string& error);

  /// Makes this the program in use; the Set calls below need it in use.
  void Use() const;
  /// Uniform location (cached), -1 when the program has no such active uniform.
  [[nodiscard]] int Location(const std::string& uniform) const;
  /// Sets a uniform; a name the program lacks is ignored.
  void Set(const std::string& uniform, int value) const;
  void Set(const std::string& uniform, float value) const;
  void Set(const std::string& uniform, const glm::vec2& value) const;
  void Set(const std::string& uniform, const glm::vec3& value) const;
  void Set(const std::string& uniform, const glm::vec4& value) const;
  void Set(const std::string& uniform, const glm::mat4& value) const;
  /// GL name of the program.
  [[nodiscard]] std::uint32_t Id() const { return program_.Id(); }

 private:
  GlHandle program_;
  mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace aq
