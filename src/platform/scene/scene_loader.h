#pragma once
// Reads scene and template files into descriptions and builds object trees from them.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/core/world.h"
#include "platform/scene/scene_desc.h"

namespace aq {

class SceneLoader {
 public:
  /// assetDir holds scenes/ and templates/.
  explicit SceneLoader(std::filesystem::path assetDir);

  [[nodiscard]] const std::filesystem::path& AssetDir() const { return assetDir_; }
  /// Names of every scene file (without .json), sorted.
  [[nodiscard]] std::vector<std::string> SceneNames() const;
  [[nodiscard]] std::vector<std::string> TemplateNames() const;
  /// Template names of the level layouts under levels/ ("levels/Level01", ...), sorted.
  [[nodiscard]] std::vector<std::string> LevelNames() const;
  /// File of a template name relative to the asset folder: templates/NAME.json, or
  /// levels/NAME.json for "levels/NAME"; nullopt for a name that could leave those folders.
  [[nodiscard]] static std::optional<std::string> TemplateFile(std::string_view name);
  [[nodiscard]] bool HasScene(std::string_view name) const;

  /// Parses a scene file; nullopt with *error naming the file and JSON path.
  std::optional<SceneDesc> ParseScene(std::string_view name, std::string* error);
  /// Parses a scene from JSON text (tests).
  std::optional<SceneDesc> ParseSceneText(std::string_view text, std::string_view fileName, std::string* error);
  /// The description of a template (cached after the first read).
  const ObjectDesc* Template(std::string_view name, std::string* error);

  /// Builds the objects of a description outside the world, every field read and checked;
  /// nullopt with *error naming file and JSON path. References outside the file resolve to
  /// keep-alive objects only, since the scene being replaced is about to go.
  std::optional<std::vector<World::DetachedTree>> PrepareScene(World& world, const SceneDesc& desc, std::string* error);
  /// Builds the objects of a description into the world's scene; on error nothing is
  /// added, the error names file and path, and the result is false.
  bool BuildScene(World& world, const SceneDesc& desc, int sceneId, std::string* error);
  /// Builds one object tree (a template) at a pose; nullptr on error.
  GameObject* BuildObject(World& world, const ObjectDesc& desc, int sceneId, const Vector3* position,
                          const Quaternion* rotation, std::string* error);

 private:
  ObjectDesc ParseObject(const Value& v, const std::string& file, const std::string& path, int depth);
  ComponentDesc ParseComponent(const Value& v, const std::string& file, const std::string& path);

  std::filesystem::path assetDir_;
  std::map<std::string, ObjectDesc, std::less<>> templates_;
  std::vector<std::string> templateStack_;  // guards against templates that include themselves
};

}  // namespace aq
