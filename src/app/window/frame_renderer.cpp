#include "app/window/frame_renderer.h"

#include <algorithm>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "app/render/gl_context.h"
#include "app/render/renderer.h"
#include "app/render/texture_library.h"
#include "app/window/scene_render_extractor.h"
#include "app/window/ui_draw_renderer.h"
#include "platform/core/log.h"

namespace aq {

namespace {
// Uploads of background-made textures per frame: a few milliseconds on a software rasteriser.
constexpr std::size_t kTextureUploadsPerFrame = 2;
}  // namespace

std::unique_ptr<FrameRenderer> FrameRenderer::Create(GlContext& context, std::string& error,
                                                     std::shared_ptr<const AssetCache> cache) {
  std::unique_ptr<FrameRenderer> fr(new FrameRenderer(context));
  fr->renderer_ = Renderer::Create(error);
  if (!fr->renderer_) return nullptr;
  fr->renderer_->Textures().UseCache(std::move(cache));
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
  std::string uiError;
  fr->uiRenderer_ = UiDrawRenderer::Create(uiError);
  if (!fr->uiRenderer_) LogError("The UI's own drawing cannot start (" + uiError + "); drawing it the stock way");
  return fr;
}

FrameRenderer::FrameRenderer(GlContext& context) : context_(context) {}

FrameRenderer::~FrameRenderer() {
  if (imgui_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
}

bool FrameRenderer::OverlayWantsPointer() const { return overlay_.Visible() && ImGui::GetIO().WantCaptureMouse; }

void FrameRenderer::StartBackgroundLoads() { renderer_->Textures().GenerateInBackground(); }

std::shared_ptr<const PixelImage> FrameRenderer::Picture(std::string_view name) {
  return renderer_->Textures().Picture(name);
}

bool FrameRenderer::PicturesReady(std::span<const std::string_view> names) const {
  return std::ranges::all_of(names, [&](std::string_view name) { return renderer_->Textures().PictureReady(name); });
}

void FrameRenderer::Draw(World& world, glm::ivec2 size, float realDt) {
  (void)renderer_->Textures().UploadReady(kTextureUploadsPerFrame);
  const bool scaled = ScaledSceneTarget::SceneSize(size, renderScale_) != size;
  // The scene's list and the UI's triangles are made first, while a software rasteriser
  // may still be drawing the frame before in a window: binding the target waits for that
  // frame's swap (SwapSchedule).
  BuildRenderList(world, list_, ScaledSceneTarget::SceneSize(size, renderScale_));
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The UI is laid out on the drawn target (the offscreen target has no window size).
  ImGui::GetIO().DisplaySize = {static_cast<float>(size.x), static_cast<float>(size.y)};
  ImGui::GetIO().DisplayFramebufferScale = {1, 1};
  ImGui::NewFrame();
  ui_.Draw(world, ImGui::GetBackgroundDrawList());
  overlay_.Draw(world, realDt);
  ImGui::Render();
  // The scene need not be drawn under the UI's solid shapes. A scaled scene is filtered up,
  // so its pixels beside them would show; the stock drawing may not draw the UI at all.
  if (!scaled && uiRenderer_) {
    CollectOpaqueUiTriangles(*ImGui::GetDrawData(), ImGui::GetIO().Fonts->TexUvWhitePixel, list_.screenOccluders);
  }

  context_.BindTarget();
  const glm::ivec2 sceneSize = scaled ? sceneTarget_.Begin(size, renderScale_) : size;
  renderer_->Draw(list_, sceneSize);
  if (scaled) sceneTarget_.End();
  context_.HandOverSoFar();
  if (uiRenderer_) {
    uiRenderer_->Render(*ImGui::GetDrawData(), ImGui::GetIO().Fonts->TexUvWhitePixel);
  } else {
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  }
}

}  // namespace aq
