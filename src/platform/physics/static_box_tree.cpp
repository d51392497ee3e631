/*
 * Keeps a flat bounding-volume tree in step with a changing set of boxes by putting the work off.
 * Inserts, removals and moves only edit the slots and short side lists, and retire built entries
 * by setting their slot to -1. Prepare, run at the start of a query or ray walk, weighs the
 * waiting and dead counts against the size of the last build and calls Build once either is too
 * large. Build then sorts live slots into wide ones and tree ones, and BuildRange lays nodes and
 * entries out depth first.
 */
#include "platform/physics/static_box_tree.h"

#include <algorithm>

#include "platform/physics/box_index_support.h"

namespace aq {
namespace {

constexpr int kLeafSize = 4;
// The waiting list and the dead entries may grow to this share of the built tree (plus a
// few) before the next query rebuilds it.
constexpr int kPendingSlack = 16, kPendingShare = 16;
constexpr int kDeadSlack = 16, kDeadShare = 4;
// A box wider than this share of all boxes' bounds on x or z is kept out of the tree.
constexpr float kWideShare = 0.25f;

}  // namespace

int StaticBoxTree::Insert(Vector3 lo, Vector3 hi, void* user) {
  const int slot = TakeSlot(slots_, freeSlots_);
  // Overwriting the whole slot resets its entry, pending and wide state, so a reused number
  // carries nothing over from its former box.
  slots_[static_cast<std::size_t>(slot)] = Slot{MakeBox(lo, hi), user, -1, -1, true};
  ++live_;
  ++version_;
  Pend(slot);
  return slot;
}

void StaticBoxTree::Remove(int slot) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size()) || !slots_[static_cast<std::size_t>(slot)].live) return;
  // Both calls find their list positions through the slot's own indices, so they must run before
  // the slot is wiped.
  Unbuild(slot);
  Unpend(slot);
  slots_[static_cast<std::size_t>(slot)] = Slot{};
  freeSlots_.push_back(slot);
  --live_;
  ++version_;
}

void StaticBoxTree::Move(int slot, Vector3 lo, Vector3 hi) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size()) || !slots_[static_cast<std::size_t>(slot)].live) return;
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  s.box = MakeBox(lo, hi);
  ++version_;
  // A built entry holds its own copy of the box and would go on answering with the old bounds. A
  // box already waiting is read through its slot, so the new bounds are enough.
  Unbuild(slot);
  if (s.pending < 0) Pend(slot);
}

void StaticBoxTree::Bounds(Vector3& lo, Vector3& hi) const {
  LiveBounds(slots_, lo, hi, [](const Slot& s) { return std::pair(Vec(s.box.lo), Vec(s.box.hi)); });
}

void StaticBoxTree::Unbuild(int slot) {
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  if (s.wide) {
    s.wide = false;
    const auto it = std::find(wide_.begin(), wide_.end(), slot);
    if (it != wide_.end()) {
      *it = wide_.back();
      wide_.pop_back();
    }
    ++dead_;
    return;
  }
  if (s.entry < 0) return;
  entries_[static_cast<std::size_t>(s.entry)].slot = -1;
  s.entry = -1;
  ++dead_;
}

void StaticBoxTree::Pend(int slot) {
  slots_[static_cast<std::size_t>(slot)].pending = static_cast<int>(pending_.size());
  pending_.push_back(slot);
}

void StaticBoxTree::Unpend(int slot) {
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  if (s.pending < 0) return;
  // The last waiting slot fills the gap and learns its new position. When the slot is itself the
  // last, this writes back its own index, which is why pending becomes -1 only at the end.
  const int last = pending_.back();
  pending_[static_cast<std::size_t>(s.pending)] = last;
  slots_[static_cast<std::size_t>(last)].pending = s.pending;
  pending_.pop_back();
  s.pending = -1;
}

void StaticBoxTree::Prepare() {
  // With 1600 built boxes, 116 may wait and 416 may be dead before a rebuild. With nothing built
  // yet, the 17th waiting box causes the first build.
  const int waiting = static_cast<int>(pending_.size());
  if (waiting > kPendingSlack + built_ / kPendingShare || dead_ > kDeadSlack + built_ / kDeadShare) Build();
}

void StaticBoxTree::Build() {
  Vector3 lo, hi;
  Bounds(lo, hi);
  const float wideX = (hi.x - lo.x) * kWideShare, wideZ = (hi.z - lo.z) * kWideShare;
  order_.clear();
  wide_.clear();
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
    Slot& s = slots_[static_cast<std::size_t>(i)];
    if (!s.live) continue;
    // If all boxes together span 200 units on x, one more than 50 wide on x is set apart.
    s.wide = s.box.hi[0] - s.box.lo[0] > wideX || s.box.hi[2] - s.box.lo[2] > wideZ;
    (s.wide ? wide_ : order_).push_back(i);
  }
  // With few boxes the tree is shallow anyway: keep them all in it.
  if (order_.size() < static_cast<std::size_t>(4 * kLeafSize)) {
    for (int slot : wide_) slots_[static_cast<std::size_t>(slot)].wide = false;
    order_.insert(order_.end(), wide_.begin(), wide_.end());
    std::sort(order_.begin(), order_.end());
    wide_.clear();
  }
  for (int slot : pending_) slots_[static_cast<std::size_t>(slot)].pending = -1;
  pending_.clear();
  entries_.clear();
  nodes_.clear();
  dead_ = 0;
  built_ = static_cast<int>(order_.size() + wide_.size());
  // The merge above leaves this empty only when no box is live; nodes_ then stays empty, which
  // queries check before starting at node 0.
  if (order_.empty()) return;
  entries_.reserve(order_.size());
  nodes_.reserve(2 * order_.size() / kLeafSize + 2);
  BuildRange(0, static_cast<int>(order_.size()));
}

// Builds the subtree over order_[begin, end), splitting at the median centre on the widest
// axis of the centres; returns its node index.
int StaticBoxTree::BuildRange(int begin, int end) {
  // Nodes are reached by index because the recursion can outgrow the reserve and move them: 20
  // boxes make 15 nodes, with room reserved for 12.
  const int index = static_cast<int>(nodes_.size());
  nodes_.emplace_back();
  Box box = slots_[static_cast<std::size_t>(order_[static_cast<std::size_t>(begin)])].box;
  float cLo[3], cHi[3];
  // These are doubled centres; halving would not change any comparison.
  for (int a = 0; a < 3; ++a) cLo[a] = cHi[a] = box.lo[a] + box.hi[a];
  for (int i = begin; i < end; ++i) {
    const Box& b = slots_[static_cast<std::size_t>(order_[static_cast<std::size_t>(i)])].box;
    for (int a = 0; a < 3; ++a) {
      box.lo[a] = std::min(box.lo[a], b.lo[a]);
      box.hi[a] = std::max(box.hi[a], b.hi[a]);
      const float c = b.lo[a] + b.hi[a];
      cLo[a] = std::min(cLo[a], c);
      cHi[a] = std::max(cHi[a], c);
    }
  }
  nodes_[static_cast<std::size_t>(index)].box = box;
  if (end - begin <= kLeafSize) {
    Node& leaf = nodes_[static_cast<std::size_t>(index)];
    leaf.start = static_cast<std::int32_t>(entries_.size());
    leaf.count = end - begin;
    for (int i = begin; i < end; ++i) {
      const int slot = order_[static_cast<std::size_t>(i)];
      slots_[static_cast<std::size_t>(slot)].entry = static_cast<int>(entries_.size());
      entries_.push_back({slots_[static_cast<std::size_t>(slot)].box, slots_[static_cast<std::size_t>(slot)].user, slot});
    }
    return index;
  }
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (cHi[a] - cLo[a] > cHi[axis] - cLo[axis]) axis = a;
  // Splitting by count leaves neither half empty, even when all centres coincide, so the recursion
  // ends.
  const int mid = begin + (end - begin) / 2;
  std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end, [&](int x, int y) {
    const Box& bx = slots_[static_cast<std::size_t>(x)].box;
    const Box& by = slots_[static_cast<std::size_t>(y)].box;
    const float cx = bx.lo[axis] + bx.hi[axis], cy = by.lo[axis] + by.hi[axis];
    return cx < cy || (cx == cy && x < y);
  });
  // The left half must be built first: its root then lands at index + 1, where queries look for
  // it, and only the right child's index needs storing.
  BuildRange(begin, mid);
  const int right = BuildRange(mid, end);
  nodes_[static_cast<std::size_t>(index)].start = right;
  return index;
}

}  // namespace aq
