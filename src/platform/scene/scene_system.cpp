/*
 * Decides when scenes change and keeps requests apart from the change itself. LoadScene and
 * ReloadScene only store a name, and LoadSceneAsync stores a Pending whose AsyncOperation is
 * shared with the caller. AfterUpdate advances that background load once per call, and EndOfFrame
 * carries out whichever request is due, the immediate one first. Both routes end in Activate,
 * which builds the new objects before it switches scenes.
 */
#include "platform/scene/scene_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace aq {

AQ_DEFINE_TYPE(AsyncOperation, void)
void AsyncOperation::Reflect(TypeBuilder<AsyncOperation>& t) {
  t.Field("progress", &AsyncOperation::progress)
      .Field("isDone", &AsyncOperation::isDone)
      .Field("allowSceneActivation", &AsyncOperation::allowSceneActivation)
      .Field("failed", &AsyncOperation::failed)
      .Field("sceneName", &AsyncOperation::sceneName);
}

// The background load in progress; there is at most one. desc stays empty until the first
// AfterUpdate has parsed the file.
struct SceneSystem::Pending {
  std::shared_ptr<AsyncOperation> op;
  std::optional<SceneDesc> desc;
  std::size_t prepared = 0;  // top-level objects whose templates are resolved
  int frames = 0;
};

SceneSystem::SceneSystem(World& world, std::filesystem::path assetDir) : world_(world), loader_(std::move(assetDir)) {
  world_.AddSystem(this);
}

// The world must outlive this system, because it is still called here.
SceneSystem::~SceneSystem() { world_.RemoveSystem(this); }

// The check comes before the cancel, so an unknown name leaves a background load running. A second
// call in the same frame overwrites the first.
void SceneSystem::LoadScene(std::string_view name) {
  if (!loader_.HasScene(name)) {
    LogError("Scene '" + std::string(name) + "' couldn't be loaded: there is no such scene");
    return;
  }
  CancelBackgroundLoad();
  pendingImmediate_ = std::string(name);
}

void SceneSystem::ReloadScene() {
  if (world_.activeSceneName.empty()) return;
  CancelBackgroundLoad();
  pendingImmediate_ = world_.activeSceneName;
}

// The caller may still hold the operation, so it is marked failed before the Pending is dropped;
// isDone stays false.
void SceneSystem::CancelBackgroundLoad() {
  // An immediate load wins: the background one must never replace the scene afterwards.
  if (!async_) return;
  if (async_->op) async_->op->failed = true;
  async_.reset();
}

bool SceneSystem::Fail(std::string_view name, const std::string& why) {
  lastLoadError_ = why;
  LogError("Scene '" + std::string(name) + "' couldn't be loaded: " + why);
  return false;
}

// The result is never null. For an unknown name it comes back already failed, and a load in
// progress carries on.
std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = std::string(name);
  if (!loader_.HasScene(name)) {
    LogError("Scene '" + std::string(name) + "' couldn't be loaded: there is no such scene");
    op->failed = true;
    return op;
  }
  if (async_ && async_->op) async_->op->failed = true;  // a newer background load replaces an older one
  async_ = std::make_unique<Pending>();
  async_->op = op;
  return op;
}

void SceneSystem::AfterUpdate() {
  // Preparation runs once per frame: parse the file, then resolve a share of its objects.
  if (!async_) return;
  Pending& p = *async_;
  ++p.frames;
  if (!p.desc) {
    std::string error;
    p.desc = loader_.ParseScene(p.op->sceneName, &error);
    if (!p.desc) {
      Fail(p.op->sceneName, error);
      p.op->failed = true;
      async_.reset();
      return;
    }
    p.op->progress = 0.05f;
    return;
  }
  std::size_t total = p.desc->objects.size();
  // Rounds up so the objects fit into minPrepareFrames calls: 25 objects over 10 frames give (25 +
  // 9) / 10 = 3 per call. The outer max keeps it at 1 or more, and the inner one prevents a
  // division by zero.
  std::size_t perFrame = std::max<std::size_t>(1, (total + minPrepareFrames - 1) / std::max(1, minPrepareFrames));
  // This count only drives progress and the gate in EndOfFrame; ParseScene has already expanded
  // the templates.
  p.prepared = std::min(total, p.prepared + perFrame);
  float share = total == 0 ? 1.0f : static_cast<float>(p.prepared) / static_cast<float>(total);
  float framesShare = std::min(1.0f, static_cast<float>(p.frames) / static_cast<float>(minPrepareFrames + 1));
  // The slower share sets the pace, so a small scene still fills up over the minimum number of
  // frames. The max stops progress from falling: with minPrepareFrames at 40, the second frame
  // gives 0.9 * 2 / 41, about 0.044, and the 0.05 from parsing stays.
  p.op->progress = std::max(p.op->progress, 0.9f * std::min(share, framesShare));
}

bool SceneSystem::Activate(const SceneDesc& desc) {
  const std::string name = desc.name.empty() ? desc.file : desc.name;
  // Build and check everything before the running scene is touched: a broken file leaves it as it was.
  std::string error;
  auto trees = loader_.PrepareScene(world_, desc, &error);
  if (!trees) return Fail(name, error);
  // The incoming scene is active while the old one unloads, so objects made from its
  // OnDisable or OnDestroy belong to the new scene instead of outliving every later load.
  const int old = world_.activeSceneId;
  const int id = world_.NewSceneId();
  world_.activeSceneId = id;
  world_.activeSceneName = name;
  world_.DestroyScene(old);
  world_.AddToWorld(std::move(*trees), id);
  lastLoadError_.clear();
  Log("Loaded scene " + name);
  return true;
}

bool SceneSystem::LoadSceneNow(std::string_view name) {
  CancelBackgroundLoad();
  std::string error;
  auto desc = loader_.ParseScene(name, &error);
  if (!desc) return Fail(name, error);
  // Without this Activate would fall back to the file path, such as "scenes/A.json", as the scene
  // name.
  if (desc->name.empty()) desc->name = std::string(name);
  return Activate(*desc);
}

void SceneSystem::EndOfFrame() {
  if (!pendingImmediate_.empty()) {
    std::string name;
    // The request is emptied before the load, so a LoadScene call made while scenes are being
    // swapped is kept for the next frame.
    name.swap(pendingImmediate_);
    LoadSceneNow(name);
    return;
  }
  if (async_ && async_->desc && async_->prepared >= async_->desc->objects.size() &&
      async_->frames > minPrepareFrames) {
    async_->op->progress = std::max(async_->op->progress, 0.9f);
    if (async_->op->allowSceneActivation) {
      // Taken out of async_ first, so that code run by the swap can start or cancel a background
      // load without touching this one.
      auto p = std::move(async_);
      if (p->desc->name.empty()) p->desc->name = p->op->sceneName;
      bool ok = Activate(*p->desc);
      p->op->progress = 1;
      // Set after a failed activation as well, so a caller has to read failed too.
      p->op->isDone = true;
      p->op->failed = !ok;
    }
  }
}

// The description belongs to the loader's cache and is only read, so one template can be spawned
// many times.
GameObject* SceneSystem::InstantiateTemplate(std::string_view name, const Vector3& position, const Quaternion& rotation) {
  std::string error;
  const ObjectDesc* d = loader_.Template(name, &error);
  if (!d) {
    LogError("Template '" + std::string(name) + "' cannot be spawned: " + error);
    return nullptr;
  }
  GameObject* go = loader_.BuildObject(world_, *d, world_.activeSceneId, &position, &rotation, &error);
  if (!go) LogError("Template '" + std::string(name) + "' cannot be spawned: " + error);
  return go;
}

namespace SceneManager {
static SceneSystem* Sys() { return World::Current().GetSystem<SceneSystem>(); }
void LoadScene(std::string_view name) {
  if (auto* s = Sys()) s->LoadScene(name);
}
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
  if (auto* s = Sys()) return s->LoadSceneAsync(name);
  // With no scene system the caller still gets an operation it can read, already marked failed.
  auto op = std::make_shared<AsyncOperation>();
  op->failed = true;
  return op;
}
void ReloadScene() {
  if (auto* s = Sys()) s->ReloadScene();
}
std::string ActiveSceneName() { return World::Current().activeSceneName; }
}  // namespace SceneManager

GameObject* Instantiate(const TemplateRef& tmpl, const Vector3& position, const Quaternion& rotation) {
  // An empty reference gives nullptr without an error line.
  if (tmpl.IsEmpty()) return nullptr;
  auto* s = World::Current().GetSystem<SceneSystem>();
  return s ? s->InstantiateTemplate(tmpl.name, position, rotation) : nullptr;
}

}  // namespace aq
