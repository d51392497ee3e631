#include "platform/engine.h"

#include "platform/anim/register_anim_types.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/register_audio_types.h"
#include "platform/core/gradient.h"
#include "platform/core/heap_pages.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/collider_pointer_events.h"
#include "platform/input/input_system.h"
#include "platform/input/register_input_types.h"
#include "platform/packages/ads/ad_package.h"
#include "platform/packages/ads/ad_package_system.h"
#include "platform/packages/daily_rewards/register_daily_rewards_types.h"
#include "platform/packages/fx/fx_system.h"
#include "platform/packages/fx/register_fx_types.h"
#include "platform/packages/minimap/register_minimap_types.h"
#include "platform/packages/remote_config/remote_config_client.h"
#include "platform/packages/tween/register_tween_types.h"
#include "platform/packages/wheel/register_wheel_types.h"
#include "platform/physics/physics_system.h"
#include "platform/services/services.h"
#include "platform/services/system_links.h"
#include "platform/store/active_store.h"
#include "platform/graphics/camera.h"
#include "platform/packages/shooter_kit/register_shooter_kit_types.h"
#include "platform/packages/tower_defence/register_tower_defence_kit_types.h"
#include "platform/ui/ui_components.h"

namespace aq {
namespace {

// The remote configuration's settings for an engine: its --remote-config source, and a
// cache next to the store file (none for an in-memory store).
RemoteConfigSettings RemoteConfigSettingsFor(const EngineOptions& options) {
  RemoteConfigSettings s;
  s.source = options.remoteConfig;
  s.assetDir = options.assetDir;
  if (!options.inMemoryStore) {
    const std::filesystem::path dir = options.dataDir.empty() ? DefaultStoreFile().parent_path() : options.dataDir;
    s.cacheFile = dir / "remote_config.json";
  }
  s.clearCache = options.freshData;
  return s;
}

}  // namespace

void RegisterPlatformTypes() {
  RegisterType<Transform>();
  RegisterGradientTypes();
  RegisterUiTypes();
  RegisterAudioTypes();
  RegisterAnimTypes();
  RegisterInputTypes();
  RegisterFxTypes();
  RegisterTweenTypes();
  RegisterWheelTypes();
  RegisterDailyRewardsTypes();
  RegisterMinimapTypes();
  RegisterTowerDefenceKitTypes();
  RegisterShooterKitTypes();
  RegisterGraphicsTypes();
  RegisterAdPackageTypes();
  RegisterPhysicsTypes();
}

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), services_(std::make_unique<Services>()), random_(options_.seed) {
  PreferLargeHeapPages();  // before any scene fills the heap
  RegisterPlatformTypes();
  EngineContext ctx;
  ctx.services = services_.get();
  ctx.random = &random_;
  ctx.log = &LogBook::Process();
  ctx.engine = this;
  scope_ = std::make_unique<ContextScope>(ctx);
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
  scope_->context().store = store_.get();

  world_ = std::make_unique<World>();
  scope_->context().world = world_.get();
  AddOwnedSystem<PhysicsSystem>(*world_);
  scenes_ = std::make_unique<SceneSystem>(*world_, options_.assetDir);
  AddOwnedSystem<AudioSystem>(options_.headless || options_.mute ? AudioBackendKind::Null : AudioBackendKind::SdlMixer);
  AddOwnedSystem<InputSystem>(*world_, InputConfig::Load(options_.assetDir / "config" / "input.json"));
  AddOwnedSystem<ColliderPointerEvents>(*world_);  // after the input, so it sees the frame's pointer
  AddOwnedSystem<FxSystem>();
  AddOwnedSystem<RemoteConfigClient>(RemoteConfigSettingsFor(options_));
  AddOwnedSystem<AdPackageSystem>(AdPackageSettings{options_.assetDir, options_.seed});
}

Engine::~Engine() {
  {
    // Tear down inside this engine's own context, even when a newer engine is current, so
    // OnDestroy and the systems reach this world and store and no other.
    ContextScope teardown(scope_->context());
    // Objects go first (their OnDestroy may still reach systems), then the systems.
    world_->DestroyScene(world_->activeSceneId);
    world_->DestroyScene(World::kPersistentScene);
    scenes_.reset();
    for (auto& s : owned_) world_->RemoveSystem(s.get());
    world_.reset();
    teardown.context().world = nullptr;
    owned_.clear();
    if (store_) store_->Flush();
  }
  // Nothing may keep pointing at what goes next.
  scope_->context() = EngineContext{};
  scope_.reset();
}

Engine* Engine::Current() {
  EngineContext* ctx = CurrentContext();
  return ctx ? ctx->engine : nullptr;
}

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
