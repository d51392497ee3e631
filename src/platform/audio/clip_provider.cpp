/*
 * Keeps one process-wide list of clip sources and answers lookups by walking it in registration
 * order, so the earliest source wins a shared name. One mutex guards the list. Find hands out a
 * copy of the entry, which lets Build synthesise after the lock is released.
 */
#include "platform/audio/clip_provider.h"

#include <algorithm>
#include <mutex>

namespace aq {
namespace {

// Read by clip libraries' workers while the main thread may still register.
std::mutex& ProvidersMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<ClipProvider>& Providers() {
  static std::vector<ClipProvider> providers;
  return providers;
}

}  // namespace

void ClipProviders::Register(ClipProvider provider) {
  if (!provider.names || !provider.build) return;
  std::lock_guard lock(ProvidersMutex());
  // Sameness is judged by the two function pointers alone: a repeat with another version is
  // dropped and the first version stays.
  for (const ClipProvider& p : Providers())
    if (p.names == provider.names && p.build == provider.build) return;
  Providers().push_back(provider);
}

std::optional<ClipProvider> ClipProviders::Find(std::string_view name) {
  std::lock_guard lock(ProvidersMutex());
  for (const ClipProvider& p : Providers()) {
    // This callback runs under the lock, so it must not call back into ClipProviders; the mutex is
    // not recursive.
    const auto names = p.names();
    if (std::find(names.begin(), names.end(), name) != names.end()) return p;
  }
  return std::nullopt;
}

bool ClipProviders::Knows(std::string_view name) { return Find(name).has_value(); }

std::optional<AudioClip> ClipProviders::Build(std::string_view name) {
  const std::optional<ClipProvider> p = Find(name);
  if (!p) return std::nullopt;
  return p->build(name);
}

std::vector<std::string> ClipProviders::Names() {
  std::lock_guard lock(ProvidersMutex());
  std::vector<std::string> out;
  for (const ClipProvider& p : Providers())
    for (std::string_view n : p.names()) out.emplace_back(n);
  return out;
}

}  // namespace aq
