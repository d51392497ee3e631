// What the asset cache saves at start-up: every game clip and every procedural texture,
// made afresh and read back from a filled cache (bench/startup/launch_time times a whole launch).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/render/texture_generator.h"
#include "app/render/texture_images.h"
#include "frontend/audio/sound_catalogue.h"
#include "platform/audio/clip_library.h"
#include "platform/services/asset_cache.h"

namespace {

// A cache in a fresh temporary folder, removed when the program ends.
std::shared_ptr<const aq::AssetCache> BenchCache() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "apequake-bench-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (!made) {
      // Without a folder of its own the cache would land in the working directory.
      std::fprintf(stderr, "startup_assets_bench: no temporary folder for the cache (%s)\n", pattern.c_str());
      std::exit(1);
    }
    std::filesystem::path path = made;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    });
    return path;
  }();
  static const auto cache = std::make_shared<const aq::AssetCache>(folder, "bench");
  return cache;
}

void BuildClips(const std::shared_ptr<const aq::AssetCache>& cache) {
  aq::ClipLibrary lib;
  lib.UseCache(cache);
  lib.BuildAll();
  benchmark::DoNotOptimize(lib.BuiltCount());
}

void MakeTextures(const std::shared_ptr<const aq::AssetCache>& cache) {
  aq::TextureImages images;
  images.UseCache(cache);
  for (std::string_view name : aq::TextureGenerator::Names()) benchmark::DoNotOptimize(images.Get(name));
}

void BM_StartupClipsSynthesised(benchmark::State& state) {
  aq::SoundCatalogue::Register();
  for (auto _ : state) BuildClips(nullptr);
}
BENCHMARK(BM_StartupClipsSynthesised)->Unit(benchmark::kMillisecond);

void BM_StartupClipsFromCache(benchmark::State& state) {
  aq::SoundCatalogue::Register();
  BuildClips(BenchCache());  // fills the cache
  for (auto _ : state) BuildClips(BenchCache());
}
BENCHMARK(BM_StartupClipsFromCache)->Unit(benchmark::kMillisecond);

void BM_StartupTexturesGenerated(benchmark::State& state) {
  for (auto _ : state) MakeTextures(nullptr);
}
BENCHMARK(BM_StartupTexturesGenerated)->Unit(benchmark::kMillisecond);

void BM_StartupTexturesFromCache(benchmark::State& state) {
  MakeTextures(BenchCache());
  for (auto _ : state) MakeTextures(BenchCache());
}
BENCHMARK(BM_StartupTexturesFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
