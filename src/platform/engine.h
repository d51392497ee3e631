#pragma once
// Engine: the world with its systems, the store and the services, set up the same way
// for the window, the headless runner and the tests.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine_context.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/scene/scene_system.h"
#include "platform/store/store.h"

namespace aq {

struct EngineOptions {
  std::filesystem::path assetDir = AQ_ASSET_DIR;
  /// Folder of the store file; empty: the user's data folder.
  std::filesystem::path dataDir;
  bool inMemoryStore = false;
  /// Start from an empty store (clears every key).
  bool freshData = false;
  std::uint32_t seed = 1;
  bool offline = false;
  /// No window: links are only logged, sound goes to the recording backend.
  bool headless = true;
  /// Window mode without sound: the recording backend instead of the sound device.
  bool mute = false;
  /// Developer controls are shown (objects carrying DeveloperOnly stay active).
  bool developer = false;
  /// Templates spawned into the keep-alive scene before the first scene (long-lived
  /// services: sound player, ad facade and controller, reward manager, remote switches).
  std::vector<std::string> persistentTemplates;
  /// Source of the remote configuration: empty for assets/config/remote.json, a file
  /// path, or an http(s) URL (--remote-config).
  std::string remoteConfig;
};

class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine of the current context, or nullptr.
  static Engine* Current();
  /// The context this engine installs while it lives (world, store, services, random, log).
  [[nodiscard]] const EngineContext& Context() const { return scope_->context(); }

  [[nodiscard]] World& world() { return *world_; }
  [[nodiscard]] SceneSystem& scenes() { return *scenes_; }
  [[nodiscard]] Store& store() { return *store_; }
  [[nodiscard]] const EngineOptions& options() const { return options_; }

  /// Spawns the persistent templates, then loads the first scene now; false (with a
  /// logged error) when the scene cannot be loaded.
  bool Start(std::string_view scene);
  /// Runs one frame of dt seconds of real time.
  void Frame(float dt);

  /// Extra systems owned by the engine (physics, audio, input...), added by their layers.
  template <class T, class... Args>
  T& AddOwnedSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    owned_.push_back(std::move(s));
    world_->AddSystem(&ref);
    return ref;
  }

 private:
  EngineOptions options_;
  std::unique_ptr<Services> services_;
  RandomSource random_;
  std::unique_ptr<ContextScope> scope_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneSystem> scenes_;
  std::vector<std::unique_ptr<System>> owned_;
};

/// Registers the engine's own component types (idempotent).
void RegisterPlatformTypes();

}  // namespace aq
