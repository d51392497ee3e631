#include "samples/tower_defence/screens/camera_controller.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "samples/tower_defence/game_manager.h"

namespace aq {

AQ_DEFINE_TYPE(CameraController, Behaviour)
void CameraController::Reflect(TypeBuilder<CameraController>& t) {
  t.Field("panSpeed", &CameraController::panSpeed)
      .Field("panBorderThickness", &CameraController::panBorderThickness)
      .Field("scrollSpeed", &CameraController::scrollSpeed)
      .Field("minY", &CameraController::minY)
      .Field("maxY", &CameraController::maxY);
}

void CameraController::Update() {
  if (GameManager::GameIsOver) {
    SetEnabled(false);
    return;
  }
  const float dt = Time::deltaTime();
  const Vector2 screen = Screen::size();
  // The pointer's y grows downwards on the screen; the border tests use it from the bottom.
  const Vector2 m = Input::mousePosition();
  // Edges pan only once a pointer has been seen over the screen, so a game without a
  // mouse (headless, a touch screen before its first touch) does not drift to a corner.
  pointerSeen_ = pointerSeen_ || m != Vector2(0);
  const bool edges = pointerSeen_;
  const float px = m.x, py = screen.y - m.y;
  const float step = panSpeed * dt;
  Transform* tr = transform();
  if (Input::GetKey(KeyCode::W) || (edges && py >= screen.y - panBorderThickness)) tr->Translate({0, 0, step}, Space::World);
  if (Input::GetKey(KeyCode::S) || (edges && py <= panBorderThickness)) tr->Translate({0, 0, -step}, Space::World);
  if (Input::GetKey(KeyCode::D) || (edges && px >= screen.x - panBorderThickness)) tr->Translate({step, 0, 0}, Space::World);
  if (Input::GetKey(KeyCode::A) || (edges && px <= panBorderThickness)) tr->Translate({-step, 0, 0}, Space::World);
  const float scroll = Input::GetAxis("Mouse ScrollWheel");
  Vector3 pos = tr->position();
  pos.y = std::clamp(pos.y + scroll * -1000.0f * scrollSpeed * dt, minY, maxY);
  tr->SetPosition(pos);
}

}  // namespace aq
