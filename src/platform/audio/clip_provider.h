#pragma once
// Sources of synthesised clips: the game registers what it ships (names and a builder),
// and every clip library knows those names and builds a clip on first use.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace aq {

struct ClipProvider {
  /// Every name the provider builds, exact, case included.
  std::span<const std::string_view> (*names)() = nullptr;
  /// Builds the named clip; the same name always gives the same samples. Clip libraries
  /// call it from their background worker too, so it must not touch shared state.
  AudioClip (*build)(std::string_view name) = nullptr;
  /// Changes whenever build gives other samples for a name, so stored copies are made again.
  std::uint32_t version = 1;
};

namespace ClipProviders {
/// Adds a provider (before or after libraries exist); the same one twice is kept once.
void Register(ClipProvider provider);
/// True when a registered provider knows the name.
[[nodiscard]] bool Knows(std::string_view name);
/// Builds the name with the first provider that knows it; nullopt for a name none knows.
[[nodiscard]] std::optional<AudioClip> Build(std::string_view name);
/// The first provider that knows the name; nullopt for a name none knows.
[[nodiscard]] std::optional<ClipProvider> Find(std::string_view name);
/// Every name of every provider, in registration order.
[[nodiscard]] std::vector<std::string> Names();
}  // namespace ClipProviders

}  // namespace aq
