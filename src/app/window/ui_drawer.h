#pragma once
// Draws the UI model (canvases, images, texts, progress bars) with Dear ImGui draw lists.
struct ImFont;
struct ImDrawList;

namespace aq {

class World;

class UiDrawer {
 public:
  /// Loads the UI font into the current ImGui context's atlas; call before the atlas is built.
  void LoadFonts(const char* fontDir);
  /// Draws every active canvas of the world into the draw list, laid out for screen pixels.
  void Draw(const World& world, ImDrawList* drawList) const;

 private:
  ImFont* font_ = nullptr;
};

}  // namespace aq
