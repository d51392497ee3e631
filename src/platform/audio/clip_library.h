#pragma once
// Clips by name. Every clip of the registered providers (clip_provider.h) is known and
// built on first use (or all at once with BuildAll); clips made elsewhere can be added.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace aq {

class ClipLibrary {
 public:
  /// Knows every clip the registered providers can build; builds none yet.
  ClipLibrary();

  /// The named clip, built now if needed; nullptr for a name nobody knows. A clip stays
  /// alive while anyone holds it, even after Add replaces it.
  [[nodiscard]] std::shared_ptr<const AudioClip> Find(std::string_view name);
  /// True when Find would give a clip (exact name, case included).
  [[nodiscard]] bool Has(std::string_view name) const;
  /// Adds a clip under its own name, replacing a clip of that name; a nameless clip is refused.
  void Add(AudioClip clip);
  /// Builds every clip that is not built yet (a start-up step that avoids a hitch later).
  void BuildAll();
  /// Every known name, sorted.
  [[nodiscard]] std::vector<std::string> Names() const;
  /// Clips built or added so far.
  [[nodiscard]] std::size_t BuiltCount() const;

 private:
  void KnowProvidedNames();
  [[nodiscard]] static AudioClip Built(std::string_view name);
  // A null entry is a synthesised clip not built yet.
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace aq
