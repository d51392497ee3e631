// A remote-configuration reply from an untrusted server: parsed within the client's
// limits, checked by the ad switches' rule, and read back through every accessor.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ads/remote_config_handler.h"
#include "platform/core/log.h"
#include "platform/packages/remote_config/app_config.h"
#include "platform/packages/remote_config/config_fetch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  aq::LogSink::SetEcho(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  aq::FetchLimits limits;
  limits.accept = &aq::RemoteConfigHandler::CheckAdSwitches;
  aq::FetchOutcome outcome = aq::ParseConfigText(text, limits);
  if (!outcome.ok) return 0;
  const aq::AppConfig config(std::move(outcome.config));
  for (const std::string& key : config.Entries().Keys()) {
    (void)config.GetJson(key);
    (void)config.GetBool(key);
    (void)config.GetString(key);
  }
  std::string error;
  (void)aq::RemoteConfigHandler::AdSettings::FromJson(config.GetJson("ADS_ANDROID"), &error);
  return 0;
}
