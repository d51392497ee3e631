// The radar's markers: building, range rules, spin modes, direct view, fading and the
// cases where a target dies, the distances coincide or the camera is missing.
#include "level/radar/ui_radar_v3.h"

#include <cmath>
#include <map>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Build writes a scene with a radar over the whole screen, starts the engine and runs one frame,
// so the markers have been made and updated once when a test first reads them. Tests read a
// marker's m_Target values for what the rules ask and its m_Current values for what is in use,
// mostly by index in scene order. With the camera at the origin, the z of a target straight ahead
// is its distance; the default close and far distances are 2 and 40.
class RadarTest : public EngineFixture {
 protected:
  // A camera at the origin looking along +Z, a full-screen radar marking tag "Target",
  // and the given extra objects.
  void Build(const std::string& radarFields, const std::string& extraObjects, bool withCamera = true) {
    std::string camera = withCamera ? R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},)"
                                    : "";
    WriteScene("R", "[" + camera + R"(
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Radar", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "UIRadarV3", "m_Tag": "Target", "m_Sprite": "circle")" +
                            radarFields + R"(}]}]})" + (extraObjects.empty() ? "" : "," + extraObjects) + "]");
    StartEngine();
    ASSERT_TRUE(engine().Start("R"));
    Frames(1);
  }
  // extra goes inside the target's object and must start with a comma when it is not empty.
  static std::string TargetAt(const std::string& name, float z, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "tag": "Target", "transform": {"position": [0, 0, )" + std::to_string(z) +
           "]}" + extra + "}";
  }
  UIRadarV3& Radar() { return *world().Find("Canvas/Radar")->GetComponent<UIRadarV3>(); }
  // The reference points into the radar's own list, so do not hold it across a call that adds or
  // removes markers.
  const UIRadarV3::RadarMarker& Marker(int i) { return Radar().markers().at(static_cast<std::size_t>(i)); }
};

TEST_F(RadarTest, DefaultsGiveTheWorkedExampleAtTwentyOneUnits) {
  Build("", TargetAt("T", 21));
  ASSERT_EQ(Radar().markers().size(), 1u);
  const auto& m = Marker(0);
  // Halfway between far and close: (40 - 21) / (40 - 2) = 19 / 38 = 0.5.
  EXPECT_NEAR(m.m_CurrentLocalScale, 0.5f, 1e-4f);
  EXPECT_NEAR(m.m_CurrentAlpha, 0.75f, 1e-4f);
  EXPECT_NEAR(m.m_CurrentRotateAmount.z, 20.0f, 1e-4f);
  EXPECT_NEAR(m.m_CurrentAnchor.x, 0.5f, 1e-4f);
  EXPECT_NEAR(m.m_CurrentAnchor.y, 0.5f, 1e-4f);
  GameObject* box = m.m_PanelBox->gameObject();
  EXPECT_EQ(box->name, "T_Marker");
  EXPECT_EQ(box->transform()->parent(), Radar().transform());
  // The picture sits at the screen centre and spins 20 degrees a frame.
  Rect r = m.m_PanelBox->ScreenRect(Screen::size());
  EXPECT_NEAR(r.x + r.width / 2, Screen::size().x / 2, 0.5f);
  float z0 = box->transform()->localEulerAngles().z;
  Frames(1);
  // Adding 360 before fmod handles the wrap: from 350 to 10 degrees gives -340 + 360 = 20.
  EXPECT_NEAR(std::fmod(box->transform()->localEulerAngles().z - z0 + 360.0f, 360.0f), 20.0f, 1e-2f);
  EXPECT_FALSE(box->GetComponent<Image>()->raycastTarget);
}

struct RangeCase {
  const char* name;
  float z;  // target position along the camera's view (negative: behind it)
  bool inRange;
  float scale;
};

class RadarRange : public RadarTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RadarRange, BoundariesOfTheCloseAndFarDistances) {
  const RangeCase& c = GetParam();
  Build("", TargetAt("T", c.z));
  const auto& m = Marker(0);
  // Scale falls from 1 at distance 2 to 0 at distance 40. At 1.99 the target is still in range
  // with full alpha, yet its scale is 0.
  EXPECT_NEAR(m.m_TargetLocalScale, c.scale, 1e-4f);
  EXPECT_NEAR(m.m_TargetAlpha, c.inRange ? 0.75f : 0.0f, 1e-4f);
  if (c.inRange) {
    EXPECT_NEAR(m.m_TargetAnchor.x, 0.5f, 1e-4f);
  } else {
    // Out of range the marker heads for a screen corner.
    EXPECT_TRUE(m.m_TargetAnchor.x == 0 || m.m_TargetAnchor.x == 1) << m.m_TargetAnchor.x;
    EXPECT_TRUE(m.m_TargetAnchor.y == 0 || m.m_TargetAnchor.y == 1) << m.m_TargetAnchor.y;
  }
}

// BehindTheCamera is only 10 units away, within the far distance, so its side of the camera alone
// puts it out of range. The lambda uses each row's name as the test's suffix.
INSTANTIATE_TEST_SUITE_P(Radar, RadarRange,
                         ::testing::Values(RangeCase{"AtFar", 40.0f, true, 0.0f},
                                           RangeCase{"BeyondFar", 40.01f, false, 0.0f},
                                           RangeCase{"AtClose", 2.0f, true, 1.0f},
                                           RangeCase{"NearerThanClose", 1.99f, true, 0.0f},
                                           RangeCase{"BehindTheCamera", -10.0f, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RadarTest, DirectViewNeedsTheTargetsOwnColliderFirst) {
  // The wall spans x from 0.5 to 2.5 around z = 5. The line to Hidden crosses that depth at x =
  // 1.5 and is blocked; the line to Seen runs along x = 0 and passes. ChildOnly stands on the open
  // side, so only the owner of its collider is at issue.
  Build(R"(, "m_DirectViewOnly": true)",
        TargetAt("Seen", 10, R"(, "components": [{"type": "BoxCollider", "size": [1, 1, 1]}])") + "," +
            R"({"name": "Wall", "transform": {"position": [1.5, 0, 5]}, "components": [{"type": "BoxCollider", "size": [2, 4, 1]}]},)" +
            R"({"name": "Hidden", "tag": "Target", "transform": {"position": [3, 0, 10]},
                "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]},)" +
            R"({"name": "ChildOnly", "tag": "Target", "transform": {"position": [-3, 0, 10]}, "children": [
                {"name": "Body", "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}]})");
  std::map<std::string, float> alpha;
  for (const auto& m : Radar().markers()) alpha[m.m_Target->name] = m.m_TargetAlpha;
  EXPECT_NEAR(alpha["Seen"], 0.75f, 1e-4f);
  EXPECT_NEAR(alpha["Hidden"], 0.0f, 1e-4f) << "behind a wall";
  EXPECT_NEAR(alpha["ChildOnly"], 0.0f, 1e-4f) << "the hit collider sits on a child";
}

TEST_F(RadarTest, SpinModes) {
  Build(R"(, "m_RotationSpeedMode": "OverDistance", "m_CloseRotateAmount": 20, "m_FarRotateAmount": 0)",
        TargetAt("T", 21) + "," + TargetAt("Near", 1));
  // T at 21 is halfway, so 20 blends to 10. Near at 1 gives (1 - 2) / 38, about -0.026, and as the
  // blend is not clamped the spin rises to about 20.5.
  EXPECT_NEAR(Marker(0).m_TargetRotateAmount.z, 10.0f, 1e-4f);
  EXPECT_GT(Marker(1).m_TargetRotateAmount.z, 20.0f) << "nearer than close spins faster";

  // Random: drawn once per marker between the amounts, the same for the same seed.
  Random::InitState(7);
  Radar().SetRotation(5, 15, UIRadarV3::RotationSpeedMode::Random);
  float first = Marker(0).m_TargetRotateAmount.z;
  EXPECT_GE(first, 5.0f);
  EXPECT_LE(first, 15.0f);
  Frames(3);
  EXPECT_EQ(Marker(0).m_TargetRotateAmount.z, first) << "kept between frames";
  // Drawing moved the generator on, so the seed is set again to get the same first value.
  Random::InitState(7);
  Radar().SetRotation(5, 15, UIRadarV3::RotationSpeedMode::Random);
  EXPECT_EQ(Marker(0).m_TargetRotateAmount.z, first) << "reproducible with the seed";

  // Random with both amounts 0 turns rotation off and draws nothing.
  Radar().SetRotation(0, 0, UIRadarV3::RotationSpeedMode::Random);
  // A draw between 0 and 0 would have given 0; the old value stands, so none was made.
  EXPECT_EQ(Marker(0).m_TargetRotateAmount.z, first);
}

TEST_F(RadarTest, MarkersAreBuiltOnceAndDeleteTargetUntags) {
  Build("", TargetAt("A", 10) + "," + TargetAt("B", 12));
  // Build has already made the markers; this extra call must not add a second pair.
  Radar().UpdateMarkers();
  ASSERT_EQ(Radar().markers().size(), 2u);
  GameObject* a = world().Find("A");
  // Taken before the delete, which drops the marker entry and moves B to index 0.
  GameObject* aBox = Marker(0).m_PanelBox->gameObject();
  Radar().DeleteTarget(a, true);
  EXPECT_EQ(a->tag(), "Untagged");
  ASSERT_EQ(Radar().markers().size(), 1u);
  EXPECT_EQ(Marker(0).m_Target.Get(), world().Find("B"));
  Frames(1);
  EXPECT_NE(world().Find("Canvas/Radar/A_Marker"), nullptr) << "the old picture stays";
  EXPECT_EQ(aBox, world().Find("Canvas/Radar/A_Marker"));
  auto objects = Radar().GetRadarMarkersArray<GameObject>();
  ASSERT_TRUE(objects.has_value());
  EXPECT_EQ(objects->size(), 1u);
  EXPECT_FALSE(Radar().GetRadarMarkersList<Camera>().has_value());
}

TEST_F(RadarTest, ADestroyedTargetLosesItsMarkerAndPicture) {
  Build("", TargetAt("A", 10));
  Destroy(world().Find("A"));
  Frames(2);
  EXPECT_TRUE(Radar().markers().empty());
  // Unlike DeleteTarget above, which leaves the picture, destroying the target takes the picture
  // too.
  EXPECT_EQ(world().FindByPath("Canvas/Radar/A_Marker", true), nullptr);
}

TEST_F(RadarTest, EqualDistancesTreatEveryInRangeTargetAsClose) {
  // With close and far both 10 the usual fraction would be 0 / 0. The target must instead get the
  // close values: scale 1, spin 20 and the gradient's colour at 0, red.
  Build(R"(, "m_CloseDistance": 10, "m_FarDistance": 10, "m_RotationSpeedMode": "OverDistance",
            "m_UseGradient": true,
            "m_Gradient": {"colorKeys": [{"color": [1, 0, 0, 1], "time": 0}, {"color": [0, 0, 1, 1], "time": 1}]})",
        TargetAt("T", 10));
  const auto& m = Marker(0);
  EXPECT_NEAR(m.m_TargetLocalScale, 1.0f, 1e-4f);
  EXPECT_NEAR(m.m_TargetRotateAmount.z, 20.0f, 1e-4f);
  EXPECT_NEAR(m.m_TargetColor.r, 1.0f, 1e-4f);
  EXPECT_FALSE(std::isnan(m.m_CurrentLocalScale));
}

TEST_F(RadarTest, TheGradientParameterIsClampedNearerThanClose) {
  Build(R"(, "m_UseGradient": true,
            "m_Gradient": {"colorKeys": [{"color": [1, 0, 0, 1], "time": 0}, {"color": [0, 0, 1, 1], "time": 1}]})",
        TargetAt("Near", 1) + "," + TargetAt("Far", 50));
  // At distance 1 the fraction is about -0.026 and is held at 0 for the colour, unlike the
  // distance spin, which goes past its close amount.
  EXPECT_NEAR(Marker(0).m_TargetColor.r, 1.0f, 1e-4f);
  EXPECT_NEAR(Marker(0).m_TargetColor.b, 0.0f, 1e-4f);
  EXPECT_NEAR(Marker(1).m_TargetColor.b, 1.0f, 1e-4f) << "out of range reads the gradient at 1";
  Radar().SetColor({0, 1, 0, 1});
  EXPECT_FALSE(Radar().m_UseGradient);
  Frames(1);
  EXPECT_NEAR(Marker(0).m_CurrentColor.g, 1.0f, 1e-4f);
}

TEST_F(RadarTest, AlphaBlendingFadesTowardsTheEdges) {
  // Edge is about 22.7 units away, well inside the far distance, so its lower alpha comes from its
  // sideways place on the screen, not from range.
  Build(R"(, "m_UseAlphaBlending": true)",
        TargetAt("Centre", 20) + "," +
            R"({"name": "Edge", "tag": "Target", "transform": {"position": [10.8, 0, 20]}})");
  EXPECT_NEAR(Marker(0).m_TargetAlpha, 0.75f, 1e-4f);
  float edge = Marker(1).m_TargetAlpha;
  EXPECT_GT(edge, 0.0f);
  EXPECT_LT(edge, 0.75f);
}

TEST_F(RadarTest, AMissingCameraSkipsTheUpdateWithOneErrorLine) {
  Build("", TargetAt("T", 10), /*withCamera=*/false);
  // With Build's own frame that makes six frames without a camera, and still a single error line.
  Frames(5);
  int errors = 0;
  for (const auto& l : LogSink::Lines())
    if (l.isError && l.text.find("UIRadarV3") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  // An update at distance 10 would aim for (40 - 10) / 38, about 0.79, so a scale of exactly 1
  // shows that none ran.
  EXPECT_EQ(Marker(0).m_CurrentLocalScale, 1.0f) << "untouched";
}

}  // namespace
}  // namespace aq::test
