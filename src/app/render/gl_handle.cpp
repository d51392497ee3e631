/*
 * Makes and deletes OpenGL object names, picking the matching call by the kind stored beside the
 * name. A move hands the name over and leaves 0 in the source, and Reset does nothing on 0, so a
 * moved name is deleted through its new owner alone. The destructor and move assignment both go
 * through Reset.
 */
#include "app/render/gl_handle.h"

#include <epoxy/gl.h>

#include <utility>

namespace aq {

GlHandle::~GlHandle() { Reset(); }

GlHandle::GlHandle(GlHandle&& other) noexcept
    : kind_(other.kind_), id_(std::exchange(other.id_, 0)) {}

GlHandle& GlHandle::operator=(GlHandle&& other) noexcept {
  if (this != &other) {
    // Must run before kind_ changes, since Reset picks the delete call by the old kind.
    Reset();
    kind_ = other.kind_;
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

GlHandle GlHandle::Generate(GlObjectKind kind) {
  GLuint id = 0;
  switch (kind) {
    case GlObjectKind::Buffer: glGenBuffers(1, &id); break;
    case GlObjectKind::VertexArray: glGenVertexArrays(1, &id); break;
    case GlObjectKind::Texture: glGenTextures(1, &id); break;
    case GlObjectKind::Framebuffer: glGenFramebuffers(1, &id); break;
    case GlObjectKind::Renderbuffer: glGenRenderbuffers(1, &id); break;
    case GlObjectKind::Program: id = glCreateProgram(); break;
    case GlObjectKind::Shader: break;  // needs a stage: made by the shader code itself
  }
  // For Shader the id is still 0, so the result is an empty handle.
  return GlHandle(kind, id);
}

void GlHandle::Reset() {
  if (id_ == 0) return;
  GLuint id = id_;
  id_ = 0;
  switch (kind_) {
    case GlObjectKind::Buffer: glDeleteBuffers(1, &id); break;
    case GlObjectKind::VertexArray: glDeleteVertexArrays(1, &id); break;
    case GlObjectKind::Texture: glDeleteTextures(1, &id); break;
    case GlObjectKind::Framebuffer: glDeleteFramebuffers(1, &id); break;
    case GlObjectKind::Renderbuffer: glDeleteRenderbuffers(1, &id); break;
    case GlObjectKind::Program: glDeleteProgram(id); break;
    case GlObjectKind::Shader: glDeleteShader(id); break;
  }
}

}  // namespace aq
