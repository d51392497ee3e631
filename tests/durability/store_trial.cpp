// The two halves of a kill -9 trial of the store (scripts/durability runs them).
//   store_trial write DIR        plays frames that each write three numbered values, and
//                                prints "ack N" once the frame holding value N committed
//   store_trial check DIR ACKED  reopens the store: its values must be exactly 0..M with
//                                M >= ACKED (nothing acknowledged lost) and no gap
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/store/active_store.h"

namespace {

constexpr int kValuesPerFrame = 3;

std::string Key(long long n) { return fmt::format("trial.{}", n); }

int Write(const std::string& dir) {
  aq::EngineOptions options;
  options.dataDir = dir;
  options.offline = true;
  aq::Engine engine(options);
  for (long long frame = 0;; ++frame) {
    const long long first = frame * kValuesPerFrame;
    for (long long n = first; n < first + kValuesPerFrame; ++n) aq::ActiveStore().SetInt(Key(n), static_cast<int>(n));
    aq::ActiveStore().SetInt("trial.last", static_cast<int>(first + kValuesPerFrame - 1));
    engine.Frame(1.0f / 60.0f);  // commits the frame's writes
    std::printf("ack %lld\n", first + kValuesPerFrame - 1);
    std::fflush(stdout);
  }
}

int Check(const std::string& dir, long long acked) {
  const auto store = aq::Store::OpenFile(std::filesystem::path(dir) / "progress.db");
  long long count = 0;
  long long wrong = 0;
  for (const auto& entry : store->Entries()) {
    if (entry.key == "trial.last" || entry.key.rfind("trial.", 0) != 0) continue;
    ++count;
    const long long n = std::atoll(entry.key.c_str() + 6);
    if (entry.kind != aq::StoreKind::Int || entry.i != n) ++wrong;
  }
  const long long last = store->GetInt("trial.last", -1);
  // Frames commit whole: the values are 0..last, and last closes a frame.
  for (long long n = 0; n <= last; ++n) {
    if (!store->HasKey(Key(n))) {
      std::printf("FAIL: value %lld missing below the last committed %lld\n", n, last);
      return 1;
    }
  }
  if (count != last + 1 || wrong != 0 || (last + 1) % kValuesPerFrame != 0) {
    std::printf("FAIL: %lld values (%lld wrong) for last %lld: not a whole prefix\n", count, wrong, last);
    return 1;
  }
  if (last < acked) {
    std::printf("FAIL: value %lld was acknowledged but the store ends at %lld\n", acked, last);
    return 1;
  }
  if (!store->Saving()) {
    std::printf("FAIL: the store did not reopen for writing\n");
    return 1;
  }
  std::printf("ok: %lld values, %lld acknowledged\n", last + 1, acked + 1);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "write" && argc == 3) return Write(argv[2]);
  if (mode == "check" && argc == 4) return Check(argv[2], std::atoll(argv[3]));
  std::fprintf(stderr, "usage: store_trial write DIR | store_trial check DIR ACKED\n");
  return 2;
}
