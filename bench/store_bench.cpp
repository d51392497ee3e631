// Store costs: a write as its caller sees it (the value goes to memory; the frame commits
// it), a frame's commit of its writes (one transaction and its sync), a write of an
// unchanged value, a flush, and reads from the copy in memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/store/store.h"

namespace aq {
namespace {
namespace fs = std::filesystem;

// A store file in its own temp folder, removed afterwards.
class BenchStore {
 public:
  explicit BenchStore(std::string_view name)
      : dir_(fs::temp_directory_path() / fmt::format("aq-store-bench-{}-{}", getpid(), name)) {
    std::error_code ec;
    fs::remove_all(dir_, ec);
    store_ = Store::OpenFile(dir_ / "progress.db");
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;
  Store& Get() { return *store_; }

 private:
  fs::path dir_;
  std::unique_ptr<Store> store_;
};

// What a caller pays for a write during a frame.
void BM_StoreSetInt(benchmark::State& state) {
  BenchStore bench("set");
  Store& store = bench.Get();
  int v = 0;
  for (auto _ : state) store.SetInt("TotalCoins", ++v);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreSetInt);

// A frame with range(0) writes and its commit at the end: the cost of a frame that saves.
void BM_StoreFrameCommit(benchmark::State& state) {
  BenchStore bench("frame");
  Store& store = bench.Get();
  int v = 0;
  for (auto _ : state) {
    for (int n = 0; n < state.range(0); ++n) store.SetInt(fmt::format("k{}", n), ++v);
    store.Commit();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreFrameCommit)->Arg(1)->Arg(10);

void BM_StoreSetIntManyKeys(benchmark::State& state) {
  BenchStore bench("keys");
  Store& store = bench.Get();
  std::vector<std::string> keys;
  for (int n = 0; n < 64; ++n) keys.push_back(fmt::format("Car{}", n));
  int v = 0;
  for (auto _ : state) {
    ++v;
    store.SetInt(keys[static_cast<std::size_t>(v) % keys.size()], v);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreSetIntManyKeys);

void BM_StoreSetIntUnchanged(benchmark::State& state) {
  BenchStore bench("same");
  Store& store = bench.Get();
  store.SetInt("TotalCoins", 1000);
  for (auto _ : state) store.SetInt("TotalCoins", 1000);
}
BENCHMARK(BM_StoreSetIntUnchanged);

void BM_StoreFlush(benchmark::State& state) {
  BenchStore bench("flush");
  Store& store = bench.Get();
  int v = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int n = 0; n < 10; ++n) store.SetInt(fmt::format("k{}", n), ++v);
    state.ResumeTiming();
    store.Flush();
  }
}
BENCHMARK(BM_StoreFlush);

void BM_StoreGetInt(benchmark::State& state) {
  BenchStore bench("get");
  Store& store = bench.Get();
  for (int n = 0; n < 100; ++n) store.SetInt(fmt::format("key{}", n), n);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("key57"));
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreGetString(benchmark::State& state) {
  BenchStore bench("gets");
  Store& store = bench.Get();
  store.SetString("LastSpinTime", "01/02/2024 03:04:05");
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString("LastSpinTime"));
}
BENCHMARK(BM_StoreGetString);

void BM_StoreOpen100Keys(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / fmt::format("aq-store-bench-{}-open", getpid());
  {
    const auto store = Store::OpenFile(dir / "progress.db");
    for (int n = 0; n < 100; ++n) store->SetInt(fmt::format("key{}", n), n);
  }
  for (auto _ : state) benchmark::DoNotOptimize(Store::OpenFile(dir / "progress.db"));
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_StoreOpen100Keys);

}  // namespace
}  // namespace aq
