/*
 * Turns a pair of GLSL bodies into a linked program and sets its uniforms by name. Build puts the
 * same preamble before both stages, compiles vertex then fragment, links, and stops at the first
 * failure with a message that names the program and the stage. Uniform locations are looked up on
 * first use and kept with the program.
 */
#include "app/render/shader_program.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace aq {

namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the closing NUL and is 0 when there is no log, so at least one byte
  // is kept. Returning through c_str drops the padding NULs.
  std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, text.data());
  return text.c_str();
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetProgramInfoLog(program, length, nullptr, text.data());
  return text.c_str();
}

// An empty handle means failure, with the compiler's log left in error; on success error is not
// touched.
GlHandle CompileStage(GLenum stage, const std::string& source, std::string& error) {
  GlHandle shader(GlObjectKind::Shader, glCreateShader(stage));
  const char* text = source.c_str();
  glShaderSource(shader.Id(), 1, &text, nullptr);
  glCompileShader(shader.Id());
  GLint ok = GL_FALSE;
  glGetShaderiv(shader.Id(), GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = ShaderLog(shader.Id());
    return {};
  }
  return shader;
}

}  // namespace

std::string ShaderProgram::Preamble(bool es) {
  if (es) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\n";
}

std::optional<ShaderProgram> ShaderProgram::Build(std::string_view name, std::string_view vertexBody,
                                                  std::string_view fragmentBody, std::string& error) {
  // The choice of desktop or ES asks the current context, so one must be current before this
  // point.
  const std::string preamble = Preamble(!epoxy_is_desktop_gl());
  std::string stageError;
  GlHandle vs = CompileStage(GL_VERTEX_SHADER, preamble + std::string(vertexBody), stageError);
  if (!vs) {
    error = std::string(name) + " vertex shader: " + stageError;
    return std::nullopt;
  }
  GlHandle fs = CompileStage(GL_FRAGMENT_SHADER, preamble + std::string(fragmentBody), stageError);
  if (!fs) {
    error = std::string(name) + " fragment shader: " + stageError;
    return std::nullopt;
  }
  ShaderProgram program;
  program.program_ = GlHandle::Generate(GlObjectKind::Program);
  const GLuint id = program.program_.Id();
  glAttachShader(id, vs.Id());
  glAttachShader(id, fs.Id());
  glLinkProgram(id);
  // GL keeps a deleted shader alive while it is attached to a program. The linked program no
  // longer needs either stage.
  glDetachShader(id, vs.Id());
  glDetachShader(id, fs.Id());
  GLint ok = GL_FALSE;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(name) + " link: " + ProgramLog(id);
    return std::nullopt;
  }
  return program;
}

void ShaderProgram::Use() const { glUseProgram(program_.Id()); }

int ShaderProgram::Location(const std::string& uniform) const {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  const int location = glGetUniformLocation(program_.Id(), uniform.c_str());
  // A missing name is stored as -1 too, so it costs one driver query rather than one per Set. GL
  // ignores uniform calls at location -1. The program is linked once, in Build, so stored
  // locations stay valid.
  locations_.emplace(uniform, location);
  return location;
}

void ShaderProgram::Set(const std::string& uniform, int value) const {
  glUniform1i(Location(uniform), value);
}
void ShaderProgram::Set(const std::string& uniform, float value) const {
  glUniform1f(Location(uniform), value);
}
void ShaderProgram::Set(const std::string& uniform, const glm::vec2& value) const {
  glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const std::string& uniform, const glm::vec3& value) const {
  glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const std::string& uniform, const glm::vec4& value) const {
  glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const std::string& uniform, const glm::mat4& value) const {
  // GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace aq
