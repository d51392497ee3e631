/*
 * Builds the developer windows anew each frame and edits the live world through them. Draw shows
 * the timing line and the scene tree, TreeNode records a clicked object in selected_, and
 * Inspector, run after the tree, shows that object in the same frame. Inspector edits go straight
 * into the components through their reflected fields.
 */
#include "app/window/dev_overlay.h"

#include <imgui.h>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace aq {

void DevOverlay::Draw(World& world, float frameSeconds) {
  // Moves the average 5% of the way to the new frame time: from 16 ms, a 36 ms frame gives 17 ms.
  // It runs before the visibility test so the figure is current when the overlay opens.
  smoothedFrame_ += (frameSeconds - smoothedFrame_) * 0.05f;
  if (!visible_) return;
  ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({380, 520}, ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Developer (F1)")) {
    ImGui::Text("%.1f fps  %.2f ms", smoothedFrame_ > 0 ? 1.0f / smoothedFrame_ : 0.0f, smoothedFrame_ * 1000.0f);
    ImGui::Text("scene %s  objects %zu  time scale %.2f", world.activeSceneName.c_str(), world.ObjectCount(),
                static_cast<double>(Time::timeScale()));
    ImGui::Separator();
    if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) {
      for (GameObject* go : world.RootObjects(world.activeSceneId)) TreeNode(go->transform());
      if (ImGui::TreeNode("keep-alive")) {
        for (GameObject* go : world.RootObjects(World::kPersistentScene)) TreeNode(go->transform());
        ImGui::TreePop();
      }
    }
  }
  // ImGui needs End after every Begin, even when Begin returns false for a collapsed window.
  ImGui::End();
  Inspector();
  ImGui::SetNextWindowPos({10, 540}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({760, 170}, ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Log")) {
    const auto& lines = LogSink::Lines();
    // Shows the last 300 lines: with 1000 lines it starts at 700. The size is compared first
    // because the unsigned subtraction would wrap on a short log.
    std::size_t from = lines.size() > 300 ? lines.size() - 300 : 0;
    for (std::size_t i = from; i < lines.size(); ++i) {
      if (lines[i].isError) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 110, 110, 255));
      ImGui::TextUnformatted(lines[i].text.c_str());
      if (lines[i].isError) ImGui::PopStyleColor();
    }
    // Follows new lines only while the view is already at the bottom, so scrolling up to read is
    // not undone.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
  }
  ImGui::End();
}

void DevOverlay::TreeNode(Transform* t) {
  GameObject* go = t->gameObject();
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (t->childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_.Get() == go) flags |= ImGuiTreeNodeFlags_Selected;
  if (!go->activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(140, 140, 140, 255));
  // The instance id, not the name, identifies the node, so objects with equal names open and close
  // separately.
  bool open = ImGui::TreeNodeEx(reinterpret_cast<void*>(static_cast<std::uintptr_t>(go->InstanceId())), flags, "%s",
                                go->name.c_str());
  if (!go->activeInHierarchy()) ImGui::PopStyleColor();
  if (ImGui::IsItemClicked()) selected_ = go;
  if (open) {
    // Walks a copy of the child list, so the loop does not depend on the live list staying
    // unchanged.
    for (Transform* c : std::vector<Transform*>(t->children())) TreeNode(c);
    ImGui::TreePop();
  }
}

void DevOverlay::Inspector() {
  GameObject* go = selected_.Get();
  if (!go) return;
  ImGui::SetNextWindowPos({400, 10}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({420, 520}, ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Inspector")) {
    bool active = go->activeSelf();
    if (ImGui::Checkbox(go->name.c_str(), &active)) go->SetActive(active);
    ImGui::Text("tag %s  layer %d", go->tag().c_str(), go->layer);
    for (const auto& comp : go->components()) {
      const TypeInfo& type = comp->Type();
      if (!ImGui::CollapsingHeader(type.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
      // Scopes widget ids to this component, so a field name shared by two components does not
      // link their controls.
      ImGui::PushID(comp.get());
      for (const FieldInfo* f : type.AllFields()) {
        // The names take the stored data's side: write gets the value out of the component, read
        // puts a value into it.
        Value v = f->write(comp.get());
        ReadContext ctx;
        if (v.IsBool()) {
          bool b = v.AsBool();
          if (ImGui::Checkbox(f->name.c_str(), &b)) f->read(comp.get(), Value(b), ctx);
        } else if (v.IsInt()) {
          int i = static_cast<int>(v.AsInt());
          if (ImGui::DragInt(f->name.c_str(), &i)) f->read(comp.get(), Value(i), ctx);
        } else if (v.kind() == Value::Kind::Float) {
          float x = static_cast<float>(v.AsDouble());
          if (ImGui::DragFloat(f->name.c_str(), &x, 0.05f)) f->read(comp.get(), Value(x), ctx);
        } else {
          std::string text = v.ToJson();
          // Text of 121 characters or more is cut to 117 plus three dots, 120 in all. Values in
          // this branch are shown but cannot be edited.
          if (text.size() > 120) text = text.substr(0, 117) + "...";
          ImGui::Text("%s: %s", f->name.c_str(), text.c_str());
        }
      }
      ImGui::PopID();
    }
  }
  ImGui::End();
}

}  // namespace aq
