/*
 * Collects one frame's draw items and gives each distinct non-empty texture name a number, its
 * slot, which items store in place of the name. Clear drops the frame's contents but keeps the
 * names, so slots stay valid across frames.
 */
#include "app/render/render_list.h"

namespace aq {

RenderItem& RenderList::Add(MeshKind mesh, std::string_view texture, const Color& colour, const glm::mat4& model) {
  RenderItem& item = items_.emplace_back();
  item.mesh = mesh;
  item.textureSlot = TextureSlot(texture);
  item.colour = colour;
  item.model = model;
  return item;
}

int RenderList::TextureSlot(std::string_view name) {
  if (name.empty()) return -1;
  auto it = textureSlots_.find(name);
  if (it != textureSlots_.end()) return it->second;
  // Taken before the push: the first name gets 0, the second 1.
  const int slot = static_cast<int>(textureNames_.size());
  textureNames_.emplace_back(name);
  textureSlots_.emplace(std::string(name), slot);
  return slot;
}

const std::string& RenderList::TextureName(int slot) const {
  static const std::string kNone;
  if (slot < 0 || slot >= static_cast<int>(textureNames_.size())) return kNone;
  return textureNames_[static_cast<size_t>(slot)];
}

void RenderList::Clear() {
  items_.clear();
  lines_.clear();
  particles_.clear();
  overlays_.clear();
  screenOccluders.clear();
}

}  // namespace aq
