#pragma once
// The remote configuration service's client: fetches the application's configuration
// from its source (a local file by default, or an HTTP URL), keeps the current one, and
// tells its subscribers when a fetch has completed. An HTTP fetch runs off the main
// thread with a deadline; completion is always delivered on the main thread, at the start
// of a frame. The last configuration fetched successfully is cached in the data folder,
// so a start without network begins with it. One per engine (a System).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/packages/remote_config/app_config.h"
#include "platform/packages/remote_config/config_fetch.h"
#include "platform/packages/remote_config/remote_config_cache.h"
#include "platform/packages/remote_config/remote_config_source.h"
#include "platform/packages/remote_config/remote_config_types.h"

namespace aq {

struct RemoteConfigSettings {
  /// "" (the asset folder's config/remote.json), a file path, or an http(s) URL.
  std::string source;
  std::filesystem::path assetDir = AQ_ASSET_DIR;
  /// File of the cached configuration; empty keeps none.
  std::filesystem::path cacheFile;
  /// Forget the cached configuration at start (fresh data).
  bool clearCache = false;
  FetchLimits limits;
};

class RemoteConfigClient final : public System {
 public:
  using FetchCompleted = std::function<void(const ConfigResponse&)>;
  using SubscriptionId = std::uint64_t;

  explicit RemoteConfigClient(RemoteConfigSettings settings);
  ~RemoteConfigClient() override;
  RemoteConfigClient(const RemoteConfigClient&) = delete;
  RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

  /// The client of the current world's engine, or nullptr.
  [[nodiscard]] static RemoteConfigClient* Current();

  /// Adds a fetch-completed action; the id removes it again.
  SubscriptionId Subscribe(FetchCompleted action);
  void Unsubscribe(SubscriptionId id);
  [[nodiscard]] std::size_t SubscriberCount() const { return subscribers_.size(); }

  /// Starts fetching the configuration; subscribers hear of its end on a later frame. A
  /// fetch asked for while one runs joins it.
  void FetchConfigs(const UserAttributes& user, const AppAttributes& app);
  [[nodiscard]] bool IsFetching() const { return http_ != nullptr || pending_.has_value(); }

  /// The current application configuration.
  [[nodiscard]] const AppConfig& Config() const { return config_; }
  [[nodiscard]] ConfigOrigin Origin() const { return origin_; }

  /// Fetches from now on come from this source.
  void SetSource(RemoteConfigSource source);
  [[nodiscard]] const std::optional<RemoteConfigSource>& Source() const { return source_; }
  [[nodiscard]] FetchLimits& Limits() { return settings_.limits; }

  /// Delivers a completed fetch (called by the world at the start of each frame).
  void InputSample() override;

 private:
  void Deliver(FetchOutcome outcome);

  RemoteConfigSettings settings_;
  std::optional<RemoteConfigSource> source_;
  std::string sourceError_;
  RemoteConfigCache cache_;
  AppConfig config_;
  ConfigOrigin origin_ = ConfigOrigin::Default;
  std::unique_ptr<HttpConfigFetch> http_;
  std::optional<FetchOutcome> pending_;  // a file fetch, delivered on the next frame
  std::vector<std::pair<SubscriptionId, FetchCompleted>> subscribers_;
  SubscriptionId nextId_ = 1;
};

}  // namespace aq
