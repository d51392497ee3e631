// A framebuffer of the context's own, drawn into and read back.
#include "app/render/frame_target.h"

#include <epoxy/gl.h>

#include "offscreen_fixture.h"

namespace aq {
namespace {

// Draws into a framebuffer separate from the context's and reads it back. The binding is noted
// before the target is made and compared afterwards; then the target is bound by hand, cleared to
// magenta and captured while still bound, and finally remade with unusable sides and freed.
TEST_F(OffscreenRender, FrameTargetIsDrawnIntoAndLeavesTheBindingAsItWas) {
  context_->BindTarget();
  GLint before = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &before);

  FrameTarget target;
  std::string error;
  ASSERT_TRUE(target.Make({40, 30}, error)) << error;
  EXPECT_EQ(target.Size(), glm::ivec2(40, 30));
  GLint after = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &after);
  EXPECT_EQ(after, before) << "making a target binds nothing";

  glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer());
  glViewport(0, 0, 40, 30);
  glClearColor(1, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_TRUE(Near(Screenshot::Capture({40, 30}).At(39, 29), {255, 0, 255, 255}));
  // Unbinds the target before it is remade and freed below.
  context_->BindTarget();

  ASSERT_TRUE(target.Make({0, -3}, error)) << "sides are kept to a pixel at least";
  EXPECT_EQ(target.Size(), glm::ivec2(1, 1));
  target.Free();
  EXPECT_FALSE(target.Made());
  EXPECT_EQ(target.Size(), glm::ivec2(0, 0));
  EXPECT_EQ(target.Framebuffer(), 0u);
}

}  // namespace
}  // namespace aq
