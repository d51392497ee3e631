#pragma once
// Values passed between the remote configuration client and its users.
#include "platform/core/reflection.h"

namespace aq {

/// Where the client's current configuration came from.
enum class ConfigOrigin { Default, Cached, Remote };
/// How the fetch that a notification reports went.
enum class FetchStatus { Success, Failed };

/// What a fetch-completed notification carries.
struct ConfigResponse {
  AQ_TYPE(ConfigResponse)
  ConfigOrigin origin = ConfigOrigin::Default;
  FetchStatus status = FetchStatus::Failed;
  /// The reply arrived but failed its check (FetchLimits::accept); the configuration in
  /// use was kept.
  bool refused = false;
};

/// Attributes of the user sent with a fetch (none are defined yet).
struct UserAttributes {};
/// Attributes of the application sent with a fetch (none are defined yet).
struct AppAttributes {};

/// Registers the enumerations and the response record (idempotent).
void RegisterRemoteConfigTypes();

}  // namespace aq
