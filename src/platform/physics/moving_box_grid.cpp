#include "platform/physics/moving_box_grid.h"

#include <algorithm>
#include <cmath>

namespace aq {

int MovingBoxGrid::CellOf(float v) {
  // Clamped well inside int, so far-off or non-finite bounds still name a cell.
  constexpr float kLimit = 1 << 28;
  const float cell = std::floor(v / kCell);
  if (!(cell > -kLimit)) return -(1 << 28);
  if (!(cell < kLimit)) return 1 << 28;
  return static_cast<int>(cell);
}

int MovingBoxGrid::Insert(Vector3 lo, Vector3 hi, void* user) {
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  s = Slot{};
  s.lo = lo;
  s.hi = hi;
  s.user = user;
  s.live = true;
  Place(slot);
  return slot;
}

void MovingBoxGrid::Remove(int slot) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size()) || !slots_[static_cast<std::size_t>(slot)].live) return;
  Unplace(slot);
  slots_[static_cast<std::size_t>(slot)] = Slot{};
  freeSlots_.push_back(slot);
}

void MovingBoxGrid::Move(int slot, Vector3 lo, Vector3 hi) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size()) || !slots_[static_cast<std::size_t>(slot)].live) return;
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  const Range cells{CellOf(lo.x), CellOf(lo.z), CellOf(hi.x), CellOf(hi.z)};
  s.lo = lo;
  s.hi = hi;
  if (!s.wide && cells == s.cells) return;
  Unplace(slot);
  Place(slot);
}

std::vector<int>& MovingBoxGrid::Bucket(int x, int z) { return cells_[Key(x, z)]; }

void MovingBoxGrid::Place(int slot) {
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  const Range cells{CellOf(s.lo.x), CellOf(s.lo.z), CellOf(s.hi.x), CellOf(s.hi.z)};
  if (cells.x1 - cells.x0 >= kMaxSpan || cells.z1 - cells.z0 >= kMaxSpan) {
    s.wide = true;
    s.cells = Range{};
    wide_.push_back(slot);
    return;
  }
  s.wide = false;
  s.cells = cells;
  for (int x = cells.x0; x <= cells.x1; ++x)
    for (int z = cells.z0; z <= cells.z1; ++z) Bucket(x, z).push_back(slot);
}

void MovingBoxGrid::Unplace(int slot) {
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  auto drop = [slot](std::vector<int>& list) {
    const auto it = std::find(list.begin(), list.end(), slot);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  };
  if (s.wide) {
    drop(wide_);
  } else {
    for (int x = s.cells.x0; x <= s.cells.x1; ++x)
      for (int z = s.cells.z0; z <= s.cells.z1; ++z) drop(Bucket(x, z));
  }
  s.wide = false;
  s.cells = Range{};
}

}  // namespace aq
