#include "level/smash/map_marker.h"

#include "level/flow/in_game_ui_manager.h"
#include "level/smash/smash_rewards.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/packages/minimap/map_canvas_controller.h"
#include "platform/ui/ui_components.h"

namespace aq {

AQ_DEFINE_TYPE(MapMarker, Behaviour)
void MapMarker::Reflect(TypeBuilder<MapMarker>& t) {
  t.Field("markerSprite", &MapMarker::markerSprite)
      .Field("markerSize", &MapMarker::markerSize)
      .Field("isActive", &MapMarker::isActive)
      .Field("markerImage", &MapMarker::markerImage);
}

namespace {

// Destroy marks the object itself or an ancestor; a scene unload destroys without marking.
bool DestroyedDuringPlay(const GameObject& go) {
  for (const Transform* t = go.transform(); t; t = t->parent())
    if (t->gameObject()->IsMarkedForDestroy()) return true;
  return false;
}

}  // namespace

void MapMarker::Start() {
  Time::SetTimeScale(1);
  if (markerSprite.empty()) LogError(" Please, specify the marker sprite.");
  counting_ = true;
  MapCanvasController* canvas = MapCanvasController::Instance();
  if (!canvas) return;  // the target still counts; it only has no picture on the map
  GameObject* marker = World::Current().CreateGameObject("Marker", gameObject()->sceneId());
  auto* rect = marker->AddComponent<RectTransform>();
  auto* image = marker->AddComponent<Image>();
  image->raycastTarget = false;
  Transform* group = canvas->markerGroup ? canvas->markerGroup->transform() : canvas->transform();
  marker->transform()->SetParent(group, false);
  image->sprite = markerSprite;
  marker->transform()->localPosition = Vector3{0};
  marker->transform()->localScale = Vector3{1};
  rect->sizeDelta = {markerSize, markerSize};
  markerImage = image;
  marker->SetActive(false);  // the map shows it once the target is placed in view
}

void MapMarker::Update() {
  Image* image = markerImage.Get();
  MapCanvasController* canvas = image ? MapCanvasController::Instance() : nullptr;
  if (canvas) canvas->PlaceMarker(image, transform()->position(), isActive);
}

void MapMarker::OnDestroy() {
  if (!counting_) return;
  counting_ = false;
  // A scene that unloads takes its targets with it: nothing counts, nothing is touched.
  if (!DestroyedDuringPlay(*gameObject())) return;
  if (InGameUIManager* level = InGameUIManager::Instance())
    level->TargetAchived = Math::SaturatingAdd(level->TargetAchived, 1);
  if (Image* image = markerImage.Get()) Destroy(image->gameObject());
  SmashRewards::TargetBonus();
}

}  // namespace aq
