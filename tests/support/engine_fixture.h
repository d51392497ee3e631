#pragma once
// A small engine for tests: in-memory store, offline-safe services and a temporary
// asset folder that tests fill with scene and template files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/register_all_types.h"
#include "platform/core/log.h"
#include "platform/engine.h"

namespace aq::test {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    LogSink::SetEcho(false);
    LogSink::Clear();
    RegisterAllTypes();
    static int counter = 0;
    assetDir_ = std::filesystem::temp_directory_path() /
                ("aq-test-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(assetDir_ / "scenes");
    std::filesystem::create_directories(assetDir_ / "templates");
  }
  void TearDown() override {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(assetDir_, ec);
    LogSink::SetEcho(true);
  }

  /// Writes assets/scenes/NAME.json (or templates/ when dir is "templates").
  void WriteAsset(const std::string& dir, const std::string& name, const std::string& json) {
    std::ofstream(assetDir_ / dir / (name + ".json")) << json;
  }
  void WriteScene(const std::string& name, const std::string& objectsJson) {
    WriteAsset("scenes", name, R"({"name": ")" + name + R"(", "objects": )" + objectsJson + "}");
  }

  /// Starts an engine over the test assets (or the shipped ones with useShippedAssets).
  Engine& StartEngine(bool useShippedAssets = false) {
    EngineOptions o;
    o.assetDir = useShippedAssets ? std::filesystem::path(AQ_ASSET_DIR) : assetDir_;
    o.inMemoryStore = true;
    o.headless = true;
    engine_.reset();  // engines end in reverse order of their start
    engine_ = std::make_unique<Engine>(o);
    return *engine_;
  }
  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }
  /// Runs frames for s seconds at 60 frames per second.
  void RunSeconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  std::filesystem::path assetDir_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace aq::test
