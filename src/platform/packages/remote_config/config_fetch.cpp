/*
 * Obtains configuration text from a file or over HTTP and turns it into a FetchOutcome; both
 * routes end in ParseConfigText, so the same limits apply. For HTTP, the constructor starts a
 * worker that executes Run, while the owner calls Poll until the outcome appears. The two threads
 * meet only in the Shared block, under its mutex. Abort interrupts a running request through the
 * client pointer that Run publishes there.
 */
#include "platform/packages/remote_config/config_fetch.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <sstream>

#include <httplib.h>

#include "platform/core/json.h"

namespace aq {

FetchOutcome ParseConfigText(std::string_view text, const FetchLimits& limits) {
  FetchOutcome out;
  // Refused before any parsing, so an oversized reply costs nothing more.
  if (text.size() > limits.maxBytes) {
    out.error = "the configuration of " + std::to_string(text.size()) + " bytes is larger than " +
                std::to_string(limits.maxBytes) + " bytes";
    return out;
  }
  std::string why;
  auto v = ParseJson(text, &why, JsonLimits{limits.maxBytes, limits.maxDepth});
  if (!v) {
    out.error = "the configuration is not valid JSON: " + why;
  } else if (!v->IsObject()) {
    out.error = "the configuration is not a JSON object of keys";
  } else if (std::string refused = limits.accept ? limits.accept(*v) : std::string(); !refused.empty()) {
    out.error = "the configuration is refused: " + refused;
    out.refused = true;
  } else {
    out.ok = true;
    out.config = std::move(*v);
  }
  return out;
}

FetchOutcome ReadConfigFile(const std::string& path, const FetchLimits& limits) {
  FetchOutcome out;
  std::error_code ec;
  // The size is checked before the content is loaded. ParseConfigText measures the text again, so
  // a file that grew in between is still held to the limit.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    out.error = path + " cannot be read (" + ec.message() + ")";
    return out;
  }
  if (size > limits.maxBytes) {
    out.error = path + " is larger than " + std::to_string(limits.maxBytes) + " bytes";
    return out;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.error = path + " cannot be opened";
    return out;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseConfigText(text.str(), limits);
}

// The mutex guards every other field. The client pointer refers to a local of Run, so it must be
// cleared before Run returns.
struct HttpConfigFetch::Shared {
  std::mutex mutex;
  httplib::Client* client = nullptr;  // set while the worker's request runs
  bool aborted = false;
  bool done = false;
  bool handedOut = false;
  FetchOutcome outcome;
};

namespace {

// Splits seconds into whole seconds and microseconds: 2.5 gives 2 and 500000. NaN, infinite,
// negative and tiny values all become one millisecond.
void SplitSeconds(double s, time_t& sec, time_t& usec) {
  if (!std::isfinite(s) || s < 0.001) s = 0.001;
  sec = static_cast<time_t>(s);
  usec = static_cast<time_t>((s - static_cast<double>(sec)) * 1e6);
}

}  // namespace

// The deadline counts from construction, not from the moment the worker connects. A totalSeconds
// that is not finite or not positive gives a deadline of one second.
HttpConfigFetch::HttpConfigFetch(const RemoteConfigSource& source, FetchLimits limits)
    : shared_(std::make_shared<Shared>()),
      deadline_(std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(std::isfinite(limits.totalSeconds) && limits.totalSeconds > 0
                                                      ? limits.totalSeconds
                                                      : 1.0))),
      limits_(limits) {
  // The worker owns copies of everything it reads, and the shared block outlives both sides.
  worker_ = std::thread([source, limits, shared = shared_] {
    // Run executes without the lock held here, so Poll and Abort do not wait for the network. The
    // outcome and done are then set under one lock, so Poll cannot see done without its outcome.
    FetchOutcome out = Run(source, limits, shared);
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->outcome = std::move(out);
    shared->done = true;
  });
}

// Aborting first lets the join end early; destroying a thread that is still joinable would
// terminate the program.
HttpConfigFetch::~HttpConfigFetch() {
  Abort();
  if (worker_.joinable()) worker_.join();
}

void HttpConfigFetch::Abort() {
  // Holding the mutex through stop() keeps the client alive, because Run needs the same mutex to
  // clear the pointer before its client is destroyed.
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->aborted = true;
  // Shutting the socket down is the client's one call that is safe from another thread.
  if (shared_->client) shared_->client->stop();
}

std::optional<FetchOutcome> HttpConfigFetch::Poll() {
  // Abort locks the same non-recursive mutex, so it must be called before the lock below. An
  // outcome that is already finished is still handed out after the deadline.
  if (std::chrono::steady_clock::now() > deadline_) Abort();
  std::lock_guard<std::mutex> lock(shared_->mutex);
  if (!shared_->done || shared_->handedOut) return std::nullopt;
  shared_->handedOut = true;
  return std::move(shared_->outcome);
}

FetchOutcome HttpConfigFetch::Run(const RemoteConfigSource& source, const FetchLimits& limits,
                                  const std::shared_ptr<Shared>& shared) {
  FetchOutcome out;
  httplib::Client client(source.origin);
  if (!client.is_valid()) {
    out.error = "the URL cannot be used by the HTTP client";
    return out;
  }
  time_t sec = 0, usec = 0;
  SplitSeconds(limits.connectSeconds, sec, usec);
  client.set_connection_timeout(sec, usec);
  SplitSeconds(limits.totalSeconds, sec, usec);
  // These timeouts bound single socket waits, so an answer that keeps trickling in is ended by the
  // deadline in Poll.
  client.set_read_timeout(sec, usec);
  client.set_write_timeout(sec, usec);
  // A redirect is not followed; it ends as a failure with its 3xx status.
  client.set_follow_location(false);
  {
    // Testing aborted and publishing the client under one lock leaves no gap: an earlier Abort is
    // seen here, a later one finds the client.
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (shared->aborted) {
      out.error = "the request was abandoned";
      return out;
    }
    shared->client = &client;
  }

  const auto started = std::chrono::steady_clock::now();
  std::string body;
  bool tooLarge = false;
  // Stays 0 when no response headers arrive, which separates a connection failure from a bad
  // status.
  int status = 0;
  auto result = client.Get(
      source.target,
      [&](const httplib::Response& r) {
        status = r.status;
        // A declared length over the limit is refused before a byte of the body is read.
        const std::string length = r.get_header_value("Content-Length");
        std::uint64_t declared = 0;
        // A missing or unparsable length is let through here; the receiver below counts the actual
        // bytes.
        if (!length.empty() &&
            std::from_chars(length.data(), length.data() + length.size(), declared).ec == std::errc() &&
            declared > limits.maxBytes) {
          tooLarge = true;
          return false;
        }
        return r.status == 200;
      },
      [&](const char* data, std::size_t n) {
        if (body.size() + n > limits.maxBytes) {
          tooLarge = true;
          return false;
        }
        body.append(data, n);
        return true;
      });

  bool aborted = false;
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->client = nullptr;
    aborted = shared->aborted;
  }
  // The handlers stop the request by returning false, which makes the result an error too. The
  // specific causes are therefore tested before the result.
  if (tooLarge) {
    out.error = "the answer is larger than " + std::to_string(limits.maxBytes) + " bytes";
  } else if (status != 0 && status != 200) {
    out.error = "the server answered with status " + std::to_string(status);
  } else if (result && status == 200) {
    return ParseConfigText(body, limits);
  } else if (aborted || std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() >=
                             0.95 * limits.totalSeconds) {
    // Our deadline or the client's read timeout, whichever came first.
    std::ostringstream msg;
    msg << "no answer within " << limits.totalSeconds << " s";
    out.error = msg.str();
  } else {
    out.error = "the request failed (" + httplib::to_string(result.error()) + ")";
  }
  return out;
}

}  // namespace aq
