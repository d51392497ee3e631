#include "app/window/frame_renderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "app/render/gl_context.h"
#include "app/render/renderer.h"
#include "app/render/texture_library.h"
#include "app/window/scene_render_extractor.h"
#include "platform/core/log.h"

namespace aq {

std::unique_ptr<FrameRenderer> FrameRenderer::Create(GlContext& context, std::string& error) {
  std::unique_ptr<FrameRenderer> fr(new FrameRenderer());
  fr->renderer_ = Renderer::Create(error);
  if (!fr->renderer_) return nullptr;
  // Textures are generated once here rather than on first sight in the middle of play.
  fr->renderer_->Textures().PreloadAll();
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  fr->ui_.LoadFonts(AQ_FONT_DIR);
  ImGui_ImplSDL2_InitForOpenGL(context.Window(), context.NativeContext());
  if (!ImGui_ImplOpenGL3_Init(context.Api() == GlApi::Es ? "#version 300 es" : "#version 330 core")) {
    error = "the UI renderer cannot start";
    LogError("The UI renderer cannot start; menus will not be drawn");
  }
  fr->imgui_ = true;
  return fr;
}

FrameRenderer::~FrameRenderer() {
  if (imgui_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
}

bool FrameRenderer::OverlayWantsPointer() const { return overlay_.Visible() && ImGui::GetIO().WantCaptureMouse; }

void FrameRenderer::Draw(World& world, glm::ivec2 size, float realDt) {
  const bool scaled = ScaledSceneTarget::SceneSize(size, renderScale_) != size;
  const glm::ivec2 sceneSize = scaled ? sceneTarget_.Begin(size, renderScale_) : size;
  BuildRenderList(world, list_, sceneSize);
  renderer_->Draw(list_, sceneSize);
  if (scaled) sceneTarget_.End();
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The UI is laid out on the drawn target (the offscreen target has no window size).
  ImGui::GetIO().DisplaySize = {static_cast<float>(size.x), static_cast<float>(size.y)};
  ImGui::GetIO().DisplayFramebufferScale = {1, 1};
  ImGui::NewFrame();
  ui_.Draw(world, ImGui::GetBackgroundDrawList());
  overlay_.Draw(world, realDt);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace aq
