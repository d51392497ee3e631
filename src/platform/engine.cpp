#include "platform/engine.h"

#include "platform/anim/register_anim_types.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/register_audio_types.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input_system.h"
#include "platform/input/register_input_types.h"
#include "platform/packages/ads/ad_package.h"
#include "platform/packages/fx/fx_system.h"
#include "platform/packages/fx/register_fx_types.h"
#include "platform/packages/remote_config/remote_config_client.h"
#include "platform/packages/tween/register_tween_types.h"
#include "platform/physics/physics_system.h"
#include "platform/services/services.h"
#include "platform/services/system_links.h"
#include "platform/store/active_store.h"
#include "platform/graphics/camera.h"
#include "platform/ui/ui_components.h"

namespace aq {
namespace {
Engine* g_engine = nullptr;
}

void RegisterPlatformTypes() {
  RegisterType<Transform>();
  RegisterUiTypes();
  RegisterAudioTypes();
  RegisterAnimTypes();
  RegisterInputTypes();
  RegisterFxTypes();
  RegisterTweenTypes();
  RegisterGraphicsTypes();
  RegisterAdPackageTypes();
  RegisterPhysicsTypes();
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  RegisterPlatformTypes();
  Services::Reset();
  if (options_.offline) Services::Get().GetNetwork().SetOverride(false);
  if (!options_.headless) Services::Get().SetLinks(std::make_unique<SystemLinks>(LinkMode::Launch));

  if (options_.inMemoryStore) {
    store_ = Store::OpenInMemory();
  } else {
    std::filesystem::path file =
        options_.dataDir.empty() ? DefaultStoreFile() : options_.dataDir / "progress.db";
    store_ = Store::OpenFile(file);  // makes missing folders itself
  }
  if (options_.freshData) {
    store_->DeleteAll();
    store_->Flush();
  }
  SetActiveStore(store_.get());
  Random::InitState(options_.seed);

  world_ = std::make_unique<World>();
  AddOwnedSystem<PhysicsSystem>(*world_);
  scenes_ = std::make_unique<SceneSystem>(*world_, options_.assetDir);
  AddOwnedSystem<AudioSystem>(options_.headless || options_.mute ? AudioBackendKind::Null : AudioBackendKind::SdlMixer);
  AddOwnedSystem<InputSystem>(*world_, InputConfig::Load(options_.assetDir / "config" / "input.json"));
  AddOwnedSystem<FxSystem>();
  AddOwnedSystem<RemoteConfigClient>(RemoteConfigSettings::ForEngine(options_));
  g_engine = this;
}

Engine::~Engine() {
  // Objects go first (their OnDestroy may still reach systems), then the systems.
  world_->DestroyScene(world_->activeSceneId);
  world_->DestroyScene(World::kPersistentScene);
  scenes_.reset();
  for (auto& s : owned_) world_->RemoveSystem(s.get());
  world_.reset();
  owned_.clear();
  if (store_) store_->Flush();
  SetActiveStore(nullptr);
  if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::Current() { return g_engine; }

bool Engine::Start(std::string_view scene) {
  for (const std::string& name : options_.persistentTemplates) {
    std::string error;
    const ObjectDesc* d = scenes_->Loader().Template(name, &error);
    GameObject* go = d ? scenes_->Loader().BuildObject(*world_, *d, World::kPersistentScene, nullptr, nullptr, &error)
                       : nullptr;
    if (!go) LogError("Keep-alive template '" + name + "' cannot be spawned: " + error);
  }
  return scenes_->LoadSceneNow(scene);
}

void Engine::Frame(float dt) {
  world_->Tick(dt);
  store_->Commit();  // the frame's writes in one transaction
}

}  // namespace aq
