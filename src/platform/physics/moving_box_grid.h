#pragma once
// Boxes of moving bodies in a uniform grid over the ground plane (x and z), for the box
// queries that every move makes: a query looks at the few cells its box covers instead of
// walking a tree scattered in memory, and a box that moves within its cells costs nothing
// more than the update of its corners. Boxes wider than a few cells are kept in a short list
// that every query tests. Used by SplitBroadphase only.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

namespace aq {

class MovingBoxGrid {
 public:
  /// Adds a box; returns its slot, valid until Remove.
  int Insert(Vector3 lo, Vector3 hi, void* user);
  void Remove(int slot);
  void Move(int slot, Vector3 lo, Vector3 hi);

  /// Calls fn(user) once for every box overlapping [lo, hi] (touching counts).
  template <class F>
  void Query(Vector3 lo, Vector3 hi, F&& fn);

 private:
  struct Range {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // cells; empty for a box in the wide list
    bool operator==(const Range&) const = default;
  };
  struct Slot {
    Vector3 lo{0}, hi{0};
    void* user = nullptr;
    Range cells;
    bool wide = false;
    bool live = false;
    std::uint32_t seen = 0;  // the last query that reported it
  };

  static constexpr float kCell = 8.0f;  // units
  static constexpr int kMaxSpan = 8;    // cells a side; wider boxes go to the wide list

  static int CellOf(float v);
  static std::uint64_t Key(int x, int z) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
  }
  static bool Overlaps(const Slot& s, Vector3 lo, Vector3 hi) {
    return s.lo.x <= hi.x && s.hi.x >= lo.x && s.lo.y <= hi.y && s.hi.y >= lo.y && s.lo.z <= hi.z && s.hi.z >= lo.z;
  }
  void Place(int slot);
  void Unplace(int slot);
  std::vector<int>& Bucket(int x, int z);

  std::vector<Slot> slots_;
  std::vector<int> freeSlots_;
  std::unordered_map<std::uint64_t, std::vector<int>> cells_;  // a cell keeps its storage once made
  std::vector<int> wide_;
  std::uint32_t query_ = 0;
};

template <class F>
void MovingBoxGrid::Query(Vector3 lo, Vector3 hi, F&& fn) {
  if (++query_ == 0) {
    for (Slot& s : slots_) s.seen = 0;
    query_ = 1;
  }
  auto report = [&](int slot) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    if (s.seen == query_) return;
    s.seen = query_;
    if (Overlaps(s, lo, hi)) fn(s.user);
  };
  for (int slot : wide_) report(slot);
  const int x0 = CellOf(lo.x), x1 = CellOf(hi.x), z0 = CellOf(lo.z), z1 = CellOf(hi.z);
  // A query wider than the grid holds boxes looks at every box instead of every cell.
  if (static_cast<std::int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > static_cast<std::int64_t>(cells_.size())) {
    for (int slot = 0; slot < static_cast<int>(slots_.size()); ++slot)
      if (slots_[static_cast<std::size_t>(slot)].live) report(slot);
    return;
  }
  for (int x = x0; x <= x1; ++x) {
    for (int z = z0; z <= z1; ++z) {
      const auto it = cells_.find(Key(x, z));
      if (it == cells_.end()) continue;
      for (int slot : it->second) report(slot);
    }
  }
}

}  // namespace aq
