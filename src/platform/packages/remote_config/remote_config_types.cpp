/*
 * Describes the fetch notification's values to reflection: the record's origin and status fields,
 * and a text name for each value of the two enumerations those fields use.
 */
#include "platform/packages/remote_config/remote_config_types.h"

namespace aq {

AQ_DEFINE_TYPE(ConfigResponse, void)
void ConfigResponse::Reflect(TypeBuilder<ConfigResponse>& t) {
  t.Field("origin", &ConfigResponse::origin).Field("status", &ConfigResponse::status);
}

void RegisterRemoteConfigTypes() {
  RegisterEnum<ConfigOrigin>("ConfigOrigin",
                             {{"Default", ConfigOrigin::Default}, {"Cached", ConfigOrigin::Cached}, {"Remote", ConfigOrigin::Remote}});
  RegisterEnum<FetchStatus>("FetchStatus", {{"Success", FetchStatus::Success}, {"Failed", FetchStatus::Failed}});
}

}  // namespace aq
