/*
 * Sorts opaque items into runs of one key, turns the runs into batches, then sorts the batches
 * alone. The items stay put in that last step, so each batch's first remains valid.
 */
#include "app/render/opaque_order.h"

#include <algorithm>
#include <cmath>

namespace aq {

void OrderOpaque(std::vector<OpaqueItem>& items, std::vector<ItemBatch>& batches, bool (*isPlane)(std::uint32_t)) {
  std::sort(items.begin(), items.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.index < b.index;
  });
  batches.clear();
  for (std::uint32_t k = 0; k < items.size(); ++k) {
    if (!batches.empty() && batches.back().key == items[k].key) {
      ++batches.back().count;
    } else {
      // Items of a key are already sorted by depth, so the first one's depth is the batch's
      // nearest.
      batches.push_back({items[k].key, k, 1, items[k].depth});
    }
  }
  std::stable_sort(batches.begin(), batches.end(), [isPlane](const ItemBatch& a, const ItemBatch& b) {
    const bool aPlane = isPlane(a.key), bPlane = isPlane(b.key);
    if (aPlane != bPlane) return bPlane;
    return a.nearest < b.nearest;
  });
}

float OpaqueDepth(const glm::mat4& model, bool plane, const Vector3& centre, float viewDepth, const Vector3& camera) {
  if (!plane) return viewDepth;
  const Vector3 normal = Math::Normalized(Vector3(model[1]));
  const float distance = std::abs(glm::dot(normal, camera - centre));
  // A unit normal gives 1 here; a zero one gives 0 and NaN fails the comparison, so both fall back
  // to viewDepth.
  return std::isfinite(distance) && glm::dot(normal, normal) > 0.5f ? distance : viewDepth;
}

}  // namespace aq
