/*
 * Holds the current configuration and runs one fetch at a time. FetchConfigs leaves either a ready
 * outcome in pending_ or a running request in http_, never both. InputSample collects whichever is
 * set on a later frame and passes it to Deliver, which updates the configuration and cache before
 * calling the subscribers. They therefore already see the new state through Config and Origin.
 */
#include "platform/packages/remote_config/remote_config_client.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/services/services.h"

namespace aq {

// cache_ reads settings_ rather than the moved-from parameter, which relies on settings_ being
// declared first. An unusable source is only logged here; a later FetchConfigs reports it to
// subscribers as a failed fetch.
RemoteConfigClient::RemoteConfigClient(RemoteConfigSettings settings)
    : settings_(std::move(settings)), cache_(settings_.cacheFile) {
  RegisterRemoteConfigTypes();
  source_ = RemoteConfigSource::FromOption(settings_.source, settings_.assetDir, &sourceError_);
  if (!source_) LogError("Remote config: the source '" + settings_.source + "' cannot be used: " + sourceError_);

  // Must come before Load, or the configuration to be forgotten would still be used for this run.
  if (settings_.clearCache) cache_.Remove();
  std::string error;
  if (auto cached = cache_.Load(&error)) {
    config_ = AppConfig(std::move(*cached));
    origin_ = ConfigOrigin::Cached;
  } else if (!error.empty()) {
    LogError("Remote config: the cached configuration is not used: " + error);
  }
}

RemoteConfigClient::~RemoteConfigClient() = default;  // http_ abandons its request and joins

RemoteConfigClient* RemoteConfigClient::Current() {
  World* w = World::CurrentOrNull();
  return w ? w->GetSystem<RemoteConfigClient>() : nullptr;
}

RemoteConfigClient::SubscriptionId RemoteConfigClient::Subscribe(FetchCompleted action) {
  // Ids only count up and are not reused, so an old id cannot remove a newer subscriber.
  const SubscriptionId id = nextId_++;
  subscribers_.emplace_back(id, std::move(action));
  return id;
}

void RemoteConfigClient::Unsubscribe(SubscriptionId id) {
  std::erase_if(subscribers_, [id](const auto& s) { return s.first == id; });
}

void RemoteConfigClient::SetSource(RemoteConfigSource source) { source_ = std::move(source); }

void RemoteConfigClient::FetchConfigs(const UserAttributes&, const AppAttributes&) {
  if (IsFetching()) return;
  if (!source_) {
    // Even an immediate failure goes through pending_, so no action runs inside the caller's
    // FetchConfigs.
    pending_ = FetchOutcome{false, {}, "no usable source (" + sourceError_ + ")"};
    return;
  }
  if (source_->kind == RemoteConfigSource::Kind::File) {
    // A local file is small and bounded: read now, report on the next frame like a download.
    pending_ = ReadConfigFile(source_->location, settings_.limits);
    return;
  }
  // Reached only for Http sources; a file is read without asking about the network.
  if (!Services::Get().GetNetwork().IsReachable()) {
    pending_ = FetchOutcome{false, {}, "the network is not reachable"};
    return;
  }
  http_ = std::make_unique<HttpConfigFetch>(*source_, settings_.limits);
}

void RemoteConfigClient::InputSample() {
  if (pending_) {
    FetchOutcome o = std::move(*pending_);
    // Cleared before Deliver so that an action may start the next fetch; otherwise IsFetching
    // would still be true and the call would be ignored.
    pending_.reset();
    Deliver(std::move(o));
  } else if (http_) {
    if (auto o = http_->Poll()) {
      // Destroying the fetch joins its worker, which has already stored its outcome by now.
      http_.reset();
      Deliver(std::move(*o));
    }
  }
}

void RemoteConfigClient::Deliver(FetchOutcome outcome) {
  ConfigResponse response;
  const std::string from = source_ ? source_->Describe() : settings_.source;
  if (outcome.ok) {
    config_ = AppConfig(std::move(outcome.config));
    origin_ = ConfigOrigin::Remote;
    response.status = FetchStatus::Success;
    std::string error;
    // A failed save is only logged; the response stays a Success because the new configuration is
    // in use.
    if (!cache_.Save(config_.Entries(), &error)) LogError("Remote config: the configuration is not cached: " + error);
  } else {
    const char* kept = origin_ == ConfigOrigin::Remote   ? "keeping the configuration fetched before"
                       : origin_ == ConfigOrigin::Cached ? "using the cached configuration"
                                                         : "no configuration is available";
    LogError("Remote config: the fetch from " + from + " failed: " + outcome.error + "; " + kept);
    response.status = FetchStatus::Failed;
  }
  // After a failure this names the origin of the configuration still in place.
  response.origin = origin_;

  // Walk the ids of a copy: an action may unsubscribe itself or others.
  std::vector<SubscriptionId> ids;
  ids.reserve(subscribers_.size());
  for (const auto& s : subscribers_) ids.push_back(s.first);
  for (SubscriptionId id : ids) {
    // Looked up again for each id, so an action unsubscribed earlier in this walk is skipped. One
    // added during the walk waits for the next delivery.
    auto it = std::find_if(subscribers_.begin(), subscribers_.end(), [id](const auto& s) { return s.first == id; });
    if (it == subscribers_.end()) continue;
    // The copy keeps the callable alive while it runs, even if it unsubscribes itself or a new
    // subscription reallocates the vector.
    FetchCompleted action = it->second;
    if (action) action(response);
  }
}

}  // namespace aq
