#pragma once
// Boxes of moving bodies in a uniform grid over the ground plane (x and z), for the box
// queries that every move makes: a query looks at the few cells its box covers instead of
// walking a tree scattered in memory, and a box that moves within its cells costs nothing
// more than the update of its corners. Each cell keeps copies of its boxes, so a query reads
// the cells it covers and nothing else. Boxes wider than a few cells are kept in a short list
// that every query tests. Used by SplitBroadphase only.
#include <algorithm>
#include <cstdint>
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
  };
  // A box as one of its cells lists it.
  struct Entry {
    Vector3 lo, hi;
    void* user;
    int slot;
    int x0, z0;  // its first cell
  };

  static constexpr float kCell = 8.0f;  // units
  static constexpr int kMaxSpan = 8;    // cells a side; wider boxes go to the wide list

  static int CellOf(float v);
  static std::uint64_t Key(int x, int z) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
  }
  static bool Overlaps(Vector3 aLo, Vector3 aHi, Vector3 lo, Vector3 hi) {
    return aLo.x <= hi.x && aHi.x >= lo.x && aLo.y <= hi.y && aHi.y >= lo.y && aLo.z <= hi.z && aHi.z >= lo.z;
  }
  void Place(int slot);
  void Unplace(int slot);
  std::vector<Entry>& Bucket(int x, int z);
  // The boxes listed in a cell, or nullptr for a cell never made.
  [[nodiscard]] const std::vector<Entry>* Find(std::uint64_t key) const;
  [[nodiscard]] std::size_t Probe(std::uint64_t key) const;
  void Grow();

  std::vector<Slot> slots_;
  std::vector<int> freeSlots_;
  // Cells by key in an open-addressed table (a power of two long, at most half full), so a
  // lookup reads one entry; a cell keeps its storage once made.
  struct Cell {
    std::uint64_t key = 0;
    bool made = false;
    std::vector<Entry> entries;
  };
  std::vector<Cell> cells_;
  std::size_t cellCount_ = 0;
  std::vector<int> wide_;
};

template <class F>
void MovingBoxGrid::Query(Vector3 lo, Vector3 hi, F&& fn) {
  for (int slot : wide_) {
    const Slot& s = slots_[static_cast<std::size_t>(slot)];
    if (Overlaps(s.lo, s.hi, lo, hi)) fn(s.user);
  }
  const int x0 = CellOf(lo.x), x1 = CellOf(hi.x), z0 = CellOf(lo.z), z1 = CellOf(hi.z);
  // A query wider than the grid holds boxes looks at every box instead of every cell.
  if (static_cast<std::int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > static_cast<std::int64_t>(cellCount_)) {
    for (const Slot& s : slots_)
      if (s.live && !s.wide && Overlaps(s.lo, s.hi, lo, hi)) fn(s.user);
    return;
  }
  for (int x = x0; x <= x1; ++x) {
    for (int z = z0; z <= z1; ++z) {
      const std::vector<Entry>* cell = Find(Key(x, z));
      if (cell == nullptr) continue;
      for (const Entry& e : *cell) {
        // A box in several cells is reported from the first of them the query covers.
        if (std::max(e.x0, x0) != x || std::max(e.z0, z0) != z) continue;
        if (Overlaps(e.lo, e.hi, lo, hi)) fn(e.user);
      }
    }
  }
}

}  // namespace aq
