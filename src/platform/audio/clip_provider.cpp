#include "platform/audio/clip_provider.h"

#include <algorithm>

namespace aq {
namespace {

std::vector<ClipProvider>& Providers() {
  static std::vector<ClipProvider> providers;
  return providers;
}

const ClipProvider* Owner(std::string_view name) {
  for (const ClipProvider& p : Providers()) {
    const auto names = p.names();
    if (std::find(names.begin(), names.end(), name) != names.end()) return &p;
  }
  return nullptr;
}

}  // namespace

void ClipProviders::Register(ClipProvider provider) {
  if (!provider.names || !provider.build) return;
  for (const ClipProvider& p : Providers())
    if (p.names == provider.names && p.build == provider.build) return;
  Providers().push_back(provider);
}

bool ClipProviders::Knows(std::string_view name) { return Owner(name) != nullptr; }

std::optional<AudioClip> ClipProviders::Build(std::string_view name) {
  const ClipProvider* p = Owner(name);
  if (!p) return std::nullopt;
  return p->build(name);
}

std::vector<std::string> ClipProviders::Names() {
  std::vector<std::string> out;
  for (const ClipProvider& p : Providers())
    for (std::string_view n : p.names()) out.emplace_back(n);
  return out;
}

}  // namespace aq
