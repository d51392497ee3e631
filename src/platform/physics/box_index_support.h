#pragma once
// Small pieces the broadphase's box indexes share: slots reused through a free list, the
// bounds of the live slots, and the nearest-first order of a ray walk's two children.
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace aq {

/// A slot of slots for a new entry (a freed one first), reset to a fresh value.
template <class Slot>
int TakeSlot(std::vector<Slot>& slots, std::vector<int>& freeSlots) {
  int slot;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = static_cast<int>(slots.size());
    slots.emplace_back();
  }
  slots[static_cast<std::size_t>(slot)] = Slot{};
  return slot;
}

/// The bounds of every live slot, corners(slot) giving its lowest and highest corner (zero
/// when no slot is live).
template <class Slot, class Corners>
void LiveBounds(const std::vector<Slot>& slots, Vector3& lo, Vector3& hi, Corners corners) {
  bool any = false;
  for (const Slot& s : slots) {
    if (!s.live) continue;
    const auto [a, b] = corners(s);
    lo = any ? glm::min(lo, a) : a;
    hi = any ? glm::max(hi, b) : b;
    any = true;
  }
  if (!any) lo = hi = Vector3(0);
}

/// Pushes two children a ray enters at tA and tB, the nearer last (it is walked first),
/// leaving out those entered beyond best.
template <class Node>
void PushNearestLast(std::vector<std::pair<Node, float>>& stack, Node a, float tA, Node b, float tB, float best) {
  if (tB < tA) {
    std::swap(a, b);
    std::swap(tA, tB);
  }
  if (tB <= best) stack.emplace_back(b, tB);
  if (tA <= best) stack.emplace_back(a, tA);
}

}  // namespace aq
