#include "platform/physics/static_box_tree.h"

#include <algorithm>

namespace aq {
namespace {

constexpr int kLeafSize = 4;
// The waiting list and the dead entries may grow to this share of the built tree (plus a
// few) before the next query rebuilds it.
constexpr int kPendingSlack = 16, kPendingShare = 16;
constexpr int kDeadSlack = 16, kDeadShare = 4;

}  // namespace

int StaticBoxTree::Insert(Vector3 lo, Vector3 hi, void* user) {
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  s = Slot{MakeBox(lo, hi), user, -1, -1, true};
  ++live_;
  Pend(slot);
  return slot;
}

void StaticBoxTree::Remove(int slot) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size()) || !slots_[static_cast<std::size_t>(slot)].live) return;
  Unbuild(slot);
  Unpend(slot);
  slots_[static_cast<std::size_t>(slot)] = Slot{};
  freeSlots_.push_back(slot);
  --live_;
}

void StaticBoxTree::Move(int slot, Vector3 lo, Vector3 hi) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size()) || !slots_[static_cast<std::size_t>(slot)].live) return;
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  s.box = MakeBox(lo, hi);
  Unbuild(slot);
  if (s.pending < 0) Pend(slot);
}

void StaticBoxTree::Bounds(Vector3& lo, Vector3& hi) const {
  bool any = false;
  for (const Slot& s : slots_) {
    if (!s.live) continue;
    const Vector3 a = Vec(s.box.lo), b = Vec(s.box.hi);
    lo = any ? glm::min(lo, a) : a;
    hi = any ? glm::max(hi, b) : b;
    any = true;
  }
  if (!any) lo = hi = Vector3(0);
}

void StaticBoxTree::Unbuild(int slot) {
  Slot& s = slots_[static_cast<std::size_t>(slot)];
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
  const int last = pending_.back();
  pending_[static_cast<std::size_t>(s.pending)] = last;
  slots_[static_cast<std::size_t>(last)].pending = s.pending;
  pending_.pop_back();
  s.pending = -1;
}

void StaticBoxTree::Prepare() {
  const int waiting = static_cast<int>(pending_.size());
  if (waiting > kPendingSlack + built_ / kPendingShare || dead_ > kDeadSlack + built_ / kDeadShare) Build();
}

void StaticBoxTree::Build() {
  order_.clear();
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
    if (slots_[static_cast<std::size_t>(i)].live) order_.push_back(i);
  for (int slot : pending_) slots_[static_cast<std::size_t>(slot)].pending = -1;
  pending_.clear();
  entries_.clear();
  nodes_.clear();
  dead_ = 0;
  built_ = static_cast<int>(order_.size());
  if (order_.empty()) return;
  entries_.reserve(order_.size());
  nodes_.reserve(2 * order_.size() / kLeafSize + 2);
  BuildRange(0, static_cast<int>(order_.size()));
}

// Builds the subtree over order_[begin, end), splitting at the median centre on the widest
// axis of the centres; returns its node index.
int StaticBoxTree::BuildRange(int begin, int end) {
  const int index = static_cast<int>(nodes_.size());
  nodes_.emplace_back();
  Box box = slots_[static_cast<std::size_t>(order_[static_cast<std::size_t>(begin)])].box;
  float cLo[3], cHi[3];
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
      entries_.push_back({slots_[static_cast<std::size_t>(slot)].box, slot});
    }
    return index;
  }
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (cHi[a] - cLo[a] > cHi[axis] - cLo[axis]) axis = a;
  const int mid = begin + (end - begin) / 2;
  std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end, [&](int x, int y) {
    const Box& bx = slots_[static_cast<std::size_t>(x)].box;
    const Box& by = slots_[static_cast<std::size_t>(y)].box;
    const float cx = bx.lo[axis] + bx.hi[axis], cy = by.lo[axis] + by.hi[axis];
    return cx < cy || (cx == cy && x < y);
  });
  BuildRange(begin, mid);
  const int right = BuildRange(mid, end);
  nodes_[static_cast<std::size_t>(index)].start = right;
  return index;
}

}  // namespace aq
