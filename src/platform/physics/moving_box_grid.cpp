/*
 * Sorts boxes into square cells by x and z so that neighbours can be found without testing every
 * box. Place copies a box into each cell it covers, or lists it as wide when it covers too many,
 * and Unplace undoes that from the range stored in the slot, so the slot and the cell entries must
 * always agree. Bucket makes missing cells and grows the table, while Find only looks.
 */
#include "platform/physics/moving_box_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/box_index_support.h"

namespace aq {

int MovingBoxGrid::CellOf(float v) {
  // Clamped well inside int, so far-off or non-finite bounds still name a cell.
  constexpr float kLimit = 1 << 28;
  // Floor, not truncation, keeps cells even across zero: with cells of 8, -3 falls in cell -1 and
  // 17 in cell 2.
  const float cell = std::floor(v / kCell);
  // Written as a negated test so that NaN, which fails every comparison, also ends here.
  if (!(cell > -kLimit)) return -(1 << 28);
  if (!(cell < kLimit)) return 1 << 28;
  return static_cast<int>(cell);
}

int MovingBoxGrid::Insert(Vector3 lo, Vector3 hi, void* user) {
  const int slot = TakeSlot(slots_, freeSlots_);
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  s.lo = lo;
  s.hi = hi;
  s.user = user;
  s.live = true;
  ++live_;
  Place(slot);
  return slot;
}

void MovingBoxGrid::Remove(int slot) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size()) || !slots_[static_cast<std::size_t>(slot)].live) return;
  Unplace(slot);
  slots_[static_cast<std::size_t>(slot)] = Slot{};
  freeSlots_.push_back(slot);
  --live_;
}

void MovingBoxGrid::Move(int slot, Vector3 lo, Vector3 hi) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size()) || !slots_[static_cast<std::size_t>(slot)].live) return;
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  const Range cells{CellOf(lo.x), CellOf(lo.z), CellOf(hi.x), CellOf(hi.z)};
  s.lo = lo;
  s.hi = hi;
  // Same cells as before: only the copies in them need the new corners, and a cell lists a slot
  // once, hence the break.
  if (!s.wide && cells == s.cells) {
    for (int x = cells.x0; x <= cells.x1; ++x) {
      for (int z = cells.z0; z <= cells.z1; ++z) {
        for (Entry& e : Bucket(x, z)) {
          if (e.slot != slot) continue;
          e.lo = lo;
          e.hi = hi;
          break;
        }
      }
    }
    return;
  }
  Unplace(slot);
  Place(slot);
}

void MovingBoxGrid::Bounds(Vector3& lo, Vector3& hi) const {
  LiveBounds(slots_, lo, hi, [](const Slot& s) { return std::pair(s.lo, s.hi); });
}

// Gives the cell holding the key, or the free one where it would go. The table must not be empty,
// and its free half guarantees that the loop ends.
std::size_t MovingBoxGrid::Probe(std::uint64_t key) const {
  // Multiplicative mixing spreads neighbouring cells over the table; linear probing after.
  const std::size_t mask = cells_.size() - 1;
  std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  while (cells_[i].made && cells_[i].key != key) i = (i + 1) & mask;
  return i;
}

const std::vector<MovingBoxGrid::Entry>* MovingBoxGrid::Find(std::uint64_t key) const {
  if (cells_.empty()) return nullptr;
  const Cell& c = cells_[Probe(key)];
  return c.made ? &c.entries : nullptr;
}

void MovingBoxGrid::Grow() {
  std::vector<Cell> old = std::move(cells_);
  cells_ = std::vector<Cell>(old.empty() ? 64 : old.size() * 2);
  // The mask changes with the size, so each made cell has to be probed again; references from
  // Bucket do not survive this.
  for (Cell& c : old)
    if (c.made) cells_[Probe(c.key)] = std::move(c);
}

std::vector<MovingBoxGrid::Entry>& MovingBoxGrid::Bucket(int x, int z) {
  // 64 places hold 32 cells; the next call gives 2 * 33 = 66 and doubles the table first.
  if (2 * (cellCount_ + 1) > cells_.size()) Grow();
  const std::uint64_t key = Key(x, z);
  Cell& c = cells_[Probe(key)];
  if (!c.made) {
    c.made = true;
    c.key = key;
    ++cellCount_;
  }
  return c.entries;
}

void MovingBoxGrid::Place(int slot) {
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  const Range cells{CellOf(s.lo.x), CellOf(s.lo.z), CellOf(s.hi.x), CellOf(s.hi.z)};
  // A difference of 8 means nine cells, so a box in the grid has at most 8 by 8 copies.
  if (cells.x1 - cells.x0 >= kMaxSpan || cells.z1 - cells.z0 >= kMaxSpan) {
    s.wide = true;
    s.cells = Range{};
    wide_.push_back(slot);
    return;
  }
  s.wide = false;
  s.cells = cells;
  for (int x = cells.x0; x <= cells.x1; ++x)
    for (int z = cells.z0; z <= cells.z1; ++z) Bucket(x, z).push_back({s.lo, s.hi, s.user, slot, cells.x0, cells.z0});
}

void MovingBoxGrid::Unplace(int slot) {
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  // Fills the gap with the last element, which is quick but does not keep the list's order.
  auto drop = [](auto& list, auto is) {
    const auto it = std::find_if(list.begin(), list.end(), is);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  };
  if (s.wide) {
    drop(wide_, [slot](int other) { return other == slot; });
  } else {
    for (int x = s.cells.x0; x <= s.cells.x1; ++x)
      for (int z = s.cells.z0; z <= s.cells.z1; ++z) drop(Bucket(x, z), [slot](const Entry& e) { return e.slot == slot; });
  }
  s.wide = false;
  s.cells = Range{};
}

}  // namespace aq
