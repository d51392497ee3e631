#pragma once
// Getting the configuration text from a source: a file read on the calling thread, or
// one HTTP GET on a worker thread with a deadline. Nothing here logs or touches the
// engine, so the worker never meets game state; the caller reports the outcome.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/core/value.h"
#include "platform/packages/remote_config/remote_config_source.h"

namespace aq {

struct FetchLimits {
  /// Seconds to wait for the connection.
  double connectSeconds = 3;
  /// Seconds the whole request may take before it is abandoned.
  double totalSeconds = 6;
  /// Largest configuration accepted, in bytes.
  std::size_t maxBytes = 1u << 20;
  /// Deepest JSON nesting accepted.
  int maxDepth = 32;
  /// A check a parsed configuration must pass before it is used: an empty text when it
  /// passes, else why not. It runs where the text is parsed (the fetch thread), so it
  /// may only read its argument.
  std::function<std::string(const Value& config)> accept;
};

struct FetchOutcome {
  bool ok = false;
  /// The configuration: a JSON object of keys (ok only).
  Value config;
  /// Why it failed, in one line.
  std::string error;
  /// Well-formed, but refused by FetchLimits::accept.
  bool refused = false;
};

/// Parses configuration text: a JSON object within the limits that passes limits.accept.
[[nodiscard]] FetchOutcome ParseConfigText(std::string_view text, const FetchLimits& limits);
/// Reads and parses a configuration file.
[[nodiscard]] FetchOutcome ReadConfigFile(const std::string& path, const FetchLimits& limits);

/// One HTTP GET of an Http source on its own thread. Destroying it abandons the request
/// and waits for the thread, which the deadline keeps short.
class HttpConfigFetch {
 public:
  HttpConfigFetch(const RemoteConfigSource& source, FetchLimits limits);
  ~HttpConfigFetch();
  HttpConfigFetch(const HttpConfigFetch&) = delete;
  HttpConfigFetch& operator=(const HttpConfigFetch&) = delete;

  /// The outcome once the request has ended (handed out once), else nullopt. Abandons the
  /// request when its deadline has passed. Main thread.
  [[nodiscard]] std::optional<FetchOutcome> Poll();
  /// Stops the request now; it ends as failed.
  void Abort();

 private:
  struct Shared;
  static FetchOutcome Run(const RemoteConfigSource& source, const FetchLimits& limits,
                          const std::shared_ptr<Shared>& shared);
  std::shared_ptr<Shared> shared_;
  std::chrono::steady_clock::time_point deadline_;
  FetchLimits limits_;
  std::thread worker_;
};

}  // namespace aq
