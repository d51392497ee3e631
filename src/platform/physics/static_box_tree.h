#pragma once
// A bounding-volume tree over boxes that rarely move (static colliders), stored flat and
// compact so a query touches few cache lines. Changes are cheap and lazy: a removed box is
// skipped until the next rebuild, an added or moved one waits in a short list that every
// query also tests, and the tree is rebuilt at the first query after either grows too long.
// Boxes that span a large share of the whole (a ground plane) stay out of the tree, in a
// list every query tests, so the tree's boxes stay tight and no query walks down to them.
// Used by SplitBroadphase only.
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/box_index_support.h"

namespace aq {

class StaticBoxTree {
 public:
  /// Adds a box; returns its slot, valid until Remove.
  int Insert(Vector3 lo, Vector3 hi, void* user);
  void Remove(int slot);
  void Move(int slot, Vector3 lo, Vector3 hi);
  [[nodiscard]] int Size() const { return live_; }
  /// Changes with every insert, removal and move: what a query found stays true while it stays.
  [[nodiscard]] std::uint64_t Version() const { return version_; }
  /// The box of a live slot.
  [[nodiscard]] Vector3 Lo(int slot) const { return Vec(slots_[static_cast<std::size_t>(slot)].box.lo); }
  [[nodiscard]] Vector3 Hi(int slot) const { return Vec(slots_[static_cast<std::size_t>(slot)].box.hi); }
  /// Bounds of every live box (zero when there is none).
  void Bounds(Vector3& lo, Vector3& hi) const;

  /// Calls fn(user) for every box overlapping [lo, hi] (touching counts).
  template <class F>
  void Query(Vector3 lo, Vector3 hi, F&& fn) {
    QueryBoxes(lo, hi, [&](void* user, const float*, const float*) { fn(user); });
  }
  /// The same as fn(user, lowest corner, highest corner), three floats each.
  template <class F>
  void QueryBoxes(Vector3 lo, Vector3 hi, F&& fn);

  /// Visits boxes nearest first along a ray: enter(lo, hi) is where the ray enters a box
  /// (infinity when it misses), visit(user) tests one box and may lower best; boxes entered
  /// beyond best are skipped.
  template <class Enter, class Visit>
  void WalkNearestFirst(Enter&& enter, Visit&& visit, const float& best);

 private:
  struct Box {
    float lo[3], hi[3];
  };
  struct Slot {
    Box box;
    void* user = nullptr;
    int entry = -1;    // index in entries_ while the built tree holds it
    int pending = -1;  // index in pending_ while it waits there
    bool live = false;
    bool wide = false;  // in wide_ since the last build
  };
  // A built box, in leaf order; slot -1 once removed or moved.
  struct Entry {
    Box box;
    void* user = nullptr;
    int slot = -1;
  };
  // A leaf holds entries [start, start + count); an inner node (count 0) has its left
  // child right after it and its right child at start.
  struct Node {
    Box box;
    std::int32_t start = 0;
    std::int32_t count = 0;
  };

  static Vector3 Vec(const float* v) { return {v[0], v[1], v[2]}; }
  static Box MakeBox(Vector3 lo, Vector3 hi) {
    return {{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}};
  }
  static bool Overlaps(const Box& a, const Box& b) {
    return a.lo[0] <= b.hi[0] && a.hi[0] >= b.lo[0] && a.lo[1] <= b.hi[1] && a.hi[1] >= b.lo[1] &&
           a.lo[2] <= b.hi[2] && a.hi[2] >= b.lo[2];
  }
  void Unbuild(int slot);
  void Pend(int slot);
  void Unpend(int slot);
  void Prepare();
  void Build();
  int BuildRange(int begin, int end);

  std::vector<Slot> slots_;
  std::vector<int> freeSlots_;
  std::vector<int> pending_;
  std::vector<int> wide_;
  std::vector<Entry> entries_;
  std::vector<Node> nodes_;
  std::vector<int> order_;  // build scratch
  std::vector<std::pair<int, float>> rayStack_;
  std::vector<int> stack_;
  int live_ = 0;
  std::uint64_t version_ = 0;
  int built_ = 0;  // live entries in the built tree
  int dead_ = 0;   // entries of the built tree removed since
};

template <class F>
void StaticBoxTree::QueryBoxes(Vector3 lo, Vector3 hi, F&& fn) {
  Prepare();
  const Box q = MakeBox(lo, hi);
  for (const std::vector<int>* list : {&pending_, &wide_}) {
    for (int slot : *list) {
      const Slot& s = slots_[static_cast<std::size_t>(slot)];
      if (Overlaps(s.box, q)) fn(s.user, s.box.lo, s.box.hi);
    }
  }
  if (nodes_.empty()) return;
  stack_.clear();
  stack_.push_back(0);
  while (!stack_.empty()) {
    const Node& n = nodes_[static_cast<std::size_t>(stack_.back())];
    const int index = stack_.back();
    stack_.pop_back();
    if (!Overlaps(n.box, q)) continue;
    if (n.count == 0) {
      stack_.push_back(n.start);
      stack_.push_back(index + 1);
      continue;
    }
    for (int i = n.start; i < n.start + n.count; ++i) {
      const Entry& e = entries_[static_cast<std::size_t>(i)];
      if (e.slot >= 0 && Overlaps(e.box, q)) fn(e.user, e.box.lo, e.box.hi);
    }
  }
}

template <class Enter, class Visit>
void StaticBoxTree::WalkNearestFirst(Enter&& enter, Visit&& visit, const float& best) {
  Prepare();
  for (const std::vector<int>* list : {&pending_, &wide_}) {
    for (int slot : *list) {
      const Slot& s = slots_[static_cast<std::size_t>(slot)];
      if (enter(s.box.lo, s.box.hi) <= best) visit(s.user);
    }
  }
  if (nodes_.empty()) return;
  rayStack_.clear();
  rayStack_.emplace_back(0, enter(nodes_[0].box.lo, nodes_[0].box.hi));
  while (!rayStack_.empty()) {
    const auto [index, at] = rayStack_.back();
    rayStack_.pop_back();
    if (!(at <= best)) continue;
    const Node& n = nodes_[static_cast<std::size_t>(index)];
    if (n.count > 0) {
      for (int i = n.start; i < n.start + n.count; ++i) {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        if (e.slot >= 0 && enter(e.box.lo, e.box.hi) <= best) visit(e.user);
      }
      continue;
    }
    const Box& left = nodes_[static_cast<std::size_t>(index + 1)].box;
    const Box& right = nodes_[static_cast<std::size_t>(n.start)].box;
    PushNearestLast(rayStack_, index + 1, enter(left.lo, left.hi), n.start, enter(right.lo, right.hi), best);
  }
}

}  // namespace aq
