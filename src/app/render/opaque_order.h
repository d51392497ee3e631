#pragma once
// The order the renderer draws opaque items in. Items run in batches of one key (texture,
// mesh, winding, detail), nearest first within each, and the batches go by their nearest
// item, so the depth test rejects hidden fragments before they are shaded; the batches of
// planes (ground, roads) go last, as they cover the most of the screen and lie behind
// everything that stands on them.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/math.h"

namespace aq {

/// A run of instances drawn by one call: staged instances first..first+count-1.
struct ItemBatch {
  std::uint32_t key;
  std::uint32_t first;
  std::uint32_t count;
  float nearest = 0;  ///< depth of the batch's nearest item
  bool fogged = true;  ///< whether the fog can reach any of its items
};

struct OpaqueItem {
  std::uint32_t key;
  float depth;         ///< how near the camera (OpaqueDepth)
  std::uint32_t index; ///< place in the render list
  bool fogged = true;  ///< whether the fog can reach it
};

/// Sorts the items by key, then depth, then list place (so equal depths never swap from
/// frame to frame), and writes one batch per run of a key into batches, whose first counts
/// into the sorted items. The batches go nearest first by their nearest item (a tie keeps
/// the key order), except that plane batches (isPlane of their key) all come after the others.
void OrderOpaque(std::vector<OpaqueItem>& items, std::vector<ItemBatch>& batches, bool (*isPlane)(std::uint32_t));

/// How near an opaque item centred at centre is. A plane counts by the camera's distance
/// from it along its normal (the model's up axis): of a road lying on the ground, the road
/// is nearer wherever the camera is above them, however far off its centre lies. Anything
/// else, or a plane whose normal is broken, counts by its view depth.
float OpaqueDepth(const glm::mat4& model, bool plane, const Vector3& centre, float viewDepth, const Vector3& camera);

}  // namespace aq
