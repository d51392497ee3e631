// Damaged scene data is refused with the file and the place named: numbers past the float
// range, enum numbers that name no value, repeated keys, an empty scene object, sizes
// that are not above zero.
#include "platform/core/log.h"
#include "platform/input/input_config.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

class LoaderRefusals : public EngineFixture {};

// Feeds scene text straight to the loader under a made-up file name, so no file is written. Each
// row has one fault, and the error must begin with that name and contain the row's fragment.
TEST_F(LoaderRefusals, DamagedSceneDataNamesTheFileAndThePlace) {
  // 1e39 is valid JSON and fits a double, but is above the largest float, about 3.4e38. Some
  // fragments give the full path to the value and others just its last part with the reason.
  const struct {
    const char* name;
    const char* text;
    const char* mustContain;
  } cases[] = {
      {"float past range", R"({"name": "D", "objects": [{"name": "A", "components": [
         {"type": "SphereCollider", "radius": 1e39}]}]})",
       "objects[0].components[0].radius: expected a number within the float range, found 1e+39"},
      {"vector past range", R"({"name": "D", "objects": [{"name": "A", "transform": {"position": [0, -1e39, 0]}}]})",
       "position"},
      {"enum number past its values", R"({"name": "D", "objects": [{"name": "A", "components": [
         {"type": "Text", "alignment": 42}]}]})",
       "alignment: expected a value of"},
      {"repeated key", R"({"name": "D", "objects": [{"name": "A", "name": "B"}]})",
       "the key \"name\" appears twice in /objects/0"},
      {"empty object", "{}", "objects: missing"},
      {"zero size", R"({"name": "D", "objects": [{"name": "A", "components": [
         {"type": "BoxCollider", "size": [1, 0, 1]}]}]})",
       "size: expected a size above zero, found [1,0,1]"},
      {"negative radius", R"({"name": "D", "objects": [{"name": "A", "components": [
         {"type": "CapsuleCollider", "radius": -0.5}]}]})",
       "radius: expected a size above zero"},
      {"zero resolution", R"({"name": "D", "objects": [{"name": "C", "components": [
         {"type": "Canvas", "referenceResolution": [0, 720]}]}]})",
       "referenceResolution: expected a size above zero"},
  };
  StartEngine();
  for (const auto& c : cases) {
    std::string error;
    auto desc = engine().scenes().Loader().ParseSceneText(c.text, "scenes/D.json", &error);
    // A refusal may come from parsing or from building. The && keeps a failed parse from being
    // dereferenced and leaves its message in error.
    const bool built = desc && engine().scenes().Loader().BuildScene(world(), *desc, world().NewSceneId(), &error);
    EXPECT_FALSE(built) << c.name;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(error.rfind("scenes/D.json", 0), 0u) << c.name << ": " << error;
    EXPECT_NE(error.find(c.mustContain), std::string::npos) << c.name << ": " << error;
  }
}

// The counterpart to the refusals: values close to the limits must pass. 0.01 is small but above
// zero, 3e38 is still below the float maximum, and 4 is accepted as an enum number where 42 was
// not.
TEST_F(LoaderRefusals, SizesAboveZeroAndEnumNumbersOfValuesLoad) {
  StartEngine();
  std::string error;
  auto desc = engine().scenes().Loader().ParseSceneText(
      R"({"name": "D", "objects": [{"name": "A", "components": [{"type": "BoxCollider", "size": [0.01, 2, 3e38]},
        {"type": "Text", "alignment": 4}]}]})",
      "scenes/D.json", &error);
  ASSERT_TRUE(desc) << error;
  EXPECT_TRUE(engine().scenes().Loader().BuildScene(world(), *desc, world().NewSceneId(), &error)) << error;
}

// Needs no engine, hence a plain TEST. A missing file is logged, and Load still returns a usable
// config with its axes filled in.
TEST(InputConfigFile, AMissingFileIsAnErrorNamingItAndTheDefaultKeysStay) {
  // Drops lines logged earlier, so the check below can be met only by this load.
  LogSink::Clear();
  const auto missing = std::filesystem::temp_directory_path() / "aq-no-such-folder" / "input.json";
  const InputConfig config = InputConfig::Load(missing);
  EXPECT_TRUE(LogSink::Contains(missing.string() + " is missing"));
  EXPECT_FALSE(config.axes.empty());
}

}  // namespace
}  // namespace aq::test
