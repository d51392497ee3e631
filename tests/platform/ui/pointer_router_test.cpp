/*
 * Checks which object takes a press when canvases overlap, and how canvases placed inside other
 * objects are ordered and drawn. Each test builds its scene as JSON text with the two helpers,
 * writes it under a name and loads it at once through the engine that the fixture has started. It
 * then queries PointerRouter directly, without any input events.
 */
#include "platform/ui/pointer_router.h"

#include <algorithm>

#include "platform/scene/scene_system.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// A full-screen element with an image that takes presses.
std::string FullScreen(const std::string& name, const std::string& extra = "") {
  // The extra text lands inside the components array right after the Image, so it must be empty or
  // start with a comma.
  return R"({"name": ")" + name + R"(", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "raycastTarget": true})" + extra + "]}";
}

std::string CanvasObject(const std::string& name, int sortingOrder, const std::string& child) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "Canvas", "sortingOrder": )" +
         std::to_string(sortingOrder) + R"(}], "children": [)" + child + "]}";
}

class PointerRouterTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StartEngine();
  }
  GameObject* TopAtCentre() {
    return PointerRouter::Raycast(world(), {640, 360}, {1280, 720}).target;
  }
};

TEST_F(PointerRouterTest, ACanvasUnderAPlainObjectIsRoutedLikeARootCanvasInSceneOrder) {
  struct Case {
    int panelOrder;       // sorting order of the canvas nested under a plain object
    const char* topName;  // what takes a press at the centre
  };
  // On equal order 0 the later canvas in the scene wins, so Panel covers Play; at -1 it sinks
  // below the other canvas's 0 and Play is hit.
  for (const Case& c : {Case{0, "Panel"}, Case{5, "Panel"}, Case{-1, "Play"}}) {
    SCOPED_TRACE(c.panelOrder);
    WriteScene("Menu", "[" + CanvasObject("Canvas", 0, FullScreen("Play", R"(, {"type": "Button"})")) + R"(,
        {"name": "Watcher", "children": [)" + CanvasObject("Overlay", c.panelOrder, FullScreen("Panel")) + "]}]");
    ASSERT_TRUE(engine().scenes().LoadSceneNow("Menu"));
    GameObject* top = TopAtCentre();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name, c.topName);
    const PointerHit hit = PointerRouter::Click(world(), {640, 360}, {1280, 720});
    EXPECT_EQ(hit.button != nullptr, std::string(c.topName) == "Play") << "the panel blocks the button below it";
  }
}

TEST_F(PointerRouterTest, ACanvasInsideACanvasIsDrawnOnceAsPartOfItsTree) {
  // Inner is both a canvas and a child of Outer. Were it also walked as a root of its own, Leaf
  // would be listed twice.
  WriteScene("Nested", "[" + CanvasObject("Outer", 0, CanvasObject("Inner", 0, FullScreen("Leaf"))) + "]");
  ASSERT_TRUE(engine().scenes().LoadSceneNow("Nested"));
  const auto order = PointerRouter::DrawOrder(world());
  const auto leaves = std::count_if(order.begin(), order.end(), [](RectTransform* rt) { return rt->gameObject()->name == "Leaf"; });
  EXPECT_EQ(leaves, 1);
}

}  // namespace
}  // namespace aq::test
