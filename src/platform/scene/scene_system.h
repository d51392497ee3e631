#pragma once
// Scene system: loads scenes by name at the end of the frame, in the background with
// progress and an activation gate, reloads the current scene, and spawns templates.
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"

namespace aq {

/// A background scene load. progress runs 0..0.9 while the file is prepared, stays at
/// 0.9 while allowSceneActivation is false, and reaches 1 with isDone once the scene is live.
struct AsyncOperation {
  AQ_TYPE(AsyncOperation)
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  bool failed = false;
  std::string sceneName;
};

class SceneSystem final : public System {
 public:
  SceneSystem(World& world, std::filesystem::path assetDir);
  ~SceneSystem() override;

  SceneLoader& Loader() { return loader_; }
  [[nodiscard]] const SceneLoader& Loader() const { return loader_; }

  /// Replaces the active scene at the end of this frame; an unknown name logs an error.
  /// It cancels a background load still pending.
  void LoadScene(std::string_view name);
  /// Starts preparing a scene over several frames; it replaces the active scene once
  /// prepared and allowed.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  void ReloadScene();
  /// Loads a scene now (start of the game, tests). False with a logged error on failure;
  /// a scene that cannot be built leaves the running one as it was.
  bool LoadSceneNow(std::string_view name);
  /// Why the last load failed (file and JSON path), or "" when it succeeded.
  [[nodiscard]] const std::string& LastLoadError() const { return lastLoadError_; }
  [[nodiscard]] const std::string& ActiveSceneName() const { return world_.activeSceneName; }
  /// Number of frames a background load takes to prepare at least.
  int minPrepareFrames = 10;

  /// A copy of a template at a pose in the active scene; nullptr (and an error line) when
  /// the template is missing or broken.
  GameObject* InstantiateTemplate(std::string_view name, const Vector3& position, const Quaternion& rotation);

  void EndOfFrame() override;
  void AfterUpdate() override;

 private:
  struct Pending;
  bool Activate(const SceneDesc& desc);
  bool Fail(std::string_view name, const std::string& why);
  void CancelBackgroundLoad();
  World& world_;
  SceneLoader loader_;
  std::string pendingImmediate_;
  std::unique_ptr<Pending> async_;
  std::string lastLoadError_;
};

namespace SceneManager {
void LoadScene(std::string_view name);
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
void ReloadScene();
/// Name of the active scene ("" before the first).
std::string ActiveSceneName();
}  // namespace SceneManager

/// Spawns a copy of a template named in data.
GameObject* Instantiate(const TemplateRef& tmpl, const Vector3& position, const Quaternion& rotation);

}  // namespace aq
