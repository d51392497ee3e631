#pragma once
// The ad package's settings for one engine, handed over at construction; ad controllers
// read them from here instead of reaching up to the engine.
#include <cstdint>
#include <filesystem>

#include "platform/core/world.h"

namespace aq {

struct AdPackageSettings {
  /// Folder that the controller's settings file is relative to.
  std::filesystem::path assetDir = AQ_ASSET_DIR;
  /// The game's seed; the simulated network draws from its own stream derived from it.
  std::uint32_t seed = 1;
};

class AdPackageSystem final : public System {
 public:
  explicit AdPackageSystem(AdPackageSettings settings) : settings_(std::move(settings)) {}
  [[nodiscard]] const AdPackageSettings& Settings() const { return settings_; }
  /// The settings of the current world's package, or the defaults when it has none.
  [[nodiscard]] static AdPackageSettings ForCurrentWorld();

 private:
  AdPackageSettings settings_;
};

}  // namespace aq
