#pragma once
// Boxes of moving bodies in a uniform grid over the ground plane (x and z), for the box
// queries that every move makes: a query looks at the few cells its box covers instead of
// walking a tree scattered in memory, and a box that moves within its cells costs nothing
// more than the update of its corners. Each cell keeps copies of its boxes, so a query reads
// the cells it covers and nothing else; a ray reads the cells it crosses, in order along it.
// Boxes wider than a few cells are kept in a short list that every query tests. Used by
// SplitBroadphase only.
#include <algorithm>
#include <cmath>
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
  [[nodiscard]] int Size() const { return live_; }

  /// Calls fn(user) once for every box overlapping [lo, hi] (touching counts).
  template <class F>
  void Query(Vector3 lo, Vector3 hi, F&& fn);

  /// Visits the boxes a ray from `from` along `dir` may enter within best, each once, the
  /// cells nearest the origin first: enter(lo, hi) is where the ray enters a box (infinity
  /// when it misses), visit(user) tests one box and may lower best, which cuts the walk short.
  template <class Enter, class Visit>
  void WalkRay(Vector3 from, Vector3 dir, Enter&& enter, Visit&& visit, const float& best);

  /// Bounds of every live box (zero when there is none).
  void Bounds(Vector3& lo, Vector3& hi) const;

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
  int live_ = 0;
  // A ray walk marks each slot it visits with its number, so a box listed in several of the
  // cells crossed is visited once.
  std::vector<std::uint32_t> visited_;
  std::uint32_t walk_ = 0;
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

template <class Enter, class Visit>
void MovingBoxGrid::WalkRay(Vector3 from, Vector3 dir, Enter&& enter, Visit&& visit, const float& best) {
  if (visited_.size() < slots_.size()) visited_.resize(slots_.size(), walk_);
  if (++walk_ == 0) {
    std::fill(visited_.begin(), visited_.end(), 0u);
    walk_ = 1;
  }
  auto offer = [&](int slot, const Vector3& lo, const Vector3& hi, void* user) {
    if (!(enter(&lo.x, &hi.x) <= best)) return;
    std::uint32_t& mark = visited_[static_cast<std::size_t>(slot)];
    if (mark == walk_) return;
    mark = walk_;
    visit(user);
  };
  for (int slot : wide_) {
    const Slot& s = slots_[static_cast<std::size_t>(slot)];
    offer(slot, s.lo, s.hi, s.user);
  }
  // The ray goes in pieces that each cross at most one cell boundary on either axis, so
  // each piece's cells are at most two by two.
  const float across = std::max(std::abs(dir.x), std::abs(dir.z));
  const float piece = across > 0 ? kCell / across : best;
  const double pieces = across > 0 ? std::ceil(static_cast<double>(best) / piece) : 1.0;
  const bool finite = std::isfinite(from.x) && std::isfinite(from.z) && std::isfinite(dir.x) && std::isfinite(dir.z);
  // A ray that crosses more cells than there are boxes looks at every box instead.
  if (!finite || !(pieces * 4 <= static_cast<double>(slots_.size()))) {
    for (int slot = 0; slot < static_cast<int>(slots_.size()); ++slot) {
      const Slot& s = slots_[static_cast<std::size_t>(slot)];
      if (s.live && !s.wide) offer(slot, s.lo, s.hi, s.user);
    }
    return;
  }
  Range before;  // the cells of the piece before, all of whose boxes were offered
  const int last = static_cast<int>(pieces);
  for (int k = 0; k <= last && static_cast<float>(k) * piece <= best; ++k) {
    // Each piece starts exactly where the one before ended.
    const Vector3 a = from + dir * (static_cast<float>(k) * piece);
    const Vector3 b = from + dir * std::min(static_cast<float>(k + 1) * piece, best);
    const Range cells{CellOf(std::min(a.x, b.x)), CellOf(std::min(a.z, b.z)), CellOf(std::max(a.x, b.x)),
                      CellOf(std::max(a.z, b.z))};
    for (int x = cells.x0; x <= cells.x1; ++x) {
      for (int z = cells.z0; z <= cells.z1; ++z) {
        // Along a ray the cells' ranges only move one way, so a cell met again was in the
        // piece just before.
        if (x >= before.x0 && x <= before.x1 && z >= before.z0 && z <= before.z1) continue;
        const std::vector<Entry>* cell = Find(Key(x, z));
        if (cell == nullptr) continue;
        for (const Entry& e : *cell) offer(e.slot, e.lo, e.hi, e.user);
      }
    }
    before = cells;
  }
}

}  // namespace aq
