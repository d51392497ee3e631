// The minimap's placement of target markers around the player: direction turned into the
// player's frame, distance scaled to the map, fading toward the edge, far targets pinned
// there or hidden; and the canvas singleton.
#include "platform/packages/minimap/map_canvas_controller.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/ui_components.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

class MapCanvasTest : public EngineFixture {};

TEST_F(MapCanvasTest, PlacesTargetsByDistanceAndDirectionFadingAtTheEdge) {
  StartEngine();
  MapCanvasController* map = world().CreateGameObject("Map")->AddComponent<MapCanvasController>();
  map->radarDistance = 100;
  map->mapRadius = 50;
  map->fadeStart = 0.5f;
  map->edgeAlpha = 0.2f;
  struct Case {
    float yaw;
    Vector3 target;
    bool clamp;
    Vector2 position;
    float alpha;
    bool visible;
  };
  const Case cases[] = {
      {0, {0, 0, 40}, true, {0, 20}, 1.0f, true},      // ahead: above the centre
      {0, {40, 5, 0}, true, {20, 0}, 1.0f, true},      // to the right; height does not count
      {90, {40, 0, 0}, true, {0, 20}, 1.0f, true},     // facing +X, so +X is ahead
      {180, {0, 0, 40}, true, {0, -20}, 1.0f, true},   // behind when turned round
      {0, {0, 0, 75}, true, {0, 37.5f}, 0.6f, true},   // half way through the fade
      {0, {0, 0, 300}, true, {0, 50}, 0.2f, true},     // far: pinned to the edge, faint
      {0, {0, 0, 300}, false, {0, 0}, 0.0f, false},    // far without pinning: hidden
      {0, {0, 0, 0}, true, {0, 0}, 1.0f, true},        // on the player
  };
  for (const Case& c : cases) {
    map->clampToEdge = c.clamp;
    auto p = map->Place({0, 0, 0}, c.yaw, c.target);
    SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " target " << c.target.x << "," << c.target.z);
    EXPECT_EQ(p.visible, c.visible);
    EXPECT_NEAR(p.position.x, c.position.x, 1e-3f);
    EXPECT_NEAR(p.position.y, c.position.y, 1e-3f);
    EXPECT_NEAR(p.alpha, c.alpha, 1e-3f);
  }
  map->radarDistance = 0;  // a zero range divides nothing by zero
  auto p = map->Place({0, 0, 0}, 0, {0, 0, 10});
  EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y));
}

TEST_F(MapCanvasTest, InstanceFindsTheLiveCanvasAndForgetsADestroyedOne) {
  StartEngine();
  EXPECT_EQ(MapCanvasController::Instance(), nullptr);
  GameObject* a = world().CreateGameObject("A");
  auto* first = a->AddComponent<MapCanvasController>();
  auto* second = world().CreateGameObject("B")->AddComponent<MapCanvasController>();
  EXPECT_EQ(MapCanvasController::Instance(), first);
  Destroy(a);
  Frames(1);
  EXPECT_EQ(MapCanvasController::Instance(), second);
}

TEST_F(MapCanvasTest, PlaceMarkerMovesTintsAndShowsThePicture) {
  StartEngine();
  GameObject* player = world().CreateGameObject("Gorilla");
  player->SetTag("Player");
  auto* map = world().CreateGameObject("Map")->AddComponent<MapCanvasController>();
  GameObject* marker = world().CreateGameObject("Marker");
  auto* rect = marker->AddComponent<RectTransform>();
  auto* image = marker->AddComponent<Image>();
  marker->SetActive(false);
  map->PlaceMarker(image, {0, 0, 60}, true);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_NEAR(rect->anchoredPosition.y, 60 * map->mapRadius / map->radarDistance, 1e-3f);
  EXPECT_FLOAT_EQ(image->color.r, map->markerColor.r);
  map->PlaceMarker(image, {0, 0, 60}, false);  // the marker's isActive switched off
  EXPECT_FALSE(marker->activeSelf());
}

}  // namespace
}  // namespace aq::test
