/*
 * Keeps one list of objects per tag, with each object remembering its slot in tagSlot_, so removal
 * needs no search. Add appends, Remove blanks the slot, and Objects sorts a list only when an
 * older object was appended after a newer one. An object's list is found through its current tag,
 * so it must be removed before its tag changes and added again afterwards.
 */
#include "platform/core/tag_index.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/list_compaction.h"

namespace aq {

namespace {
constexpr std::size_t kNotEntered = static_cast<std::size_t>(-1);
}  // namespace

void TagIndex::Add(GameObject* go) {
  if (!go || go->tagSlot_ != kNotEntered) return;
  auto it = lists_.find(std::string_view(go->tag_));
  if (it == lists_.end()) it = lists_.try_emplace(go->tag_).first;
  List& list = it->second;
  // Appending keeps creation order except for an older object that was retagged.
  for (auto last = list.objects.rbegin(); last != list.objects.rend(); ++last) {
    if (!*last) continue;
    if ((*last)->creationSeq_ > go->creationSeq_) list.unsorted = true;
    break;
  }
  go->tagSlot_ = list.objects.size();
  list.objects.push_back(go);
  ++count_;
}

void TagIndex::Remove(GameObject* go) {
  if (!go || go->tagSlot_ == kNotEntered) return;
  auto it = lists_.find(std::string_view(go->tag_));
  if (it != lists_.end() && go->tagSlot_ < it->second.objects.size() && it->second.objects[go->tagSlot_] == go) {
    List& list = it->second;
    list.objects[go->tagSlot_] = nullptr;
    ++list.holes;
    --count_;
    if (list.holes == list.objects.size()) {
      // Destroys the list too, so nothing may use it after this.
      lists_.erase(it);  // tags that come and go leave nothing behind
    } else if (WorthCompacting(list.holes, list.objects.size())) {
      Tidy(list);
    }
  }
  go->tagSlot_ = kNotEntered;
}

std::span<GameObject* const> TagIndex::Objects(std::string_view tag) const {
  auto it = lists_.find(tag);
  if (it == lists_.end()) return {};
  List& list = it->second;
  if (list.unsorted) Tidy(list);  // holes stay few: Remove drops them once they are many
  return list.objects;
}

// Closing gaps moves objects, so slots are renumbered: in [A, null, C], C goes from slot 2 to 1.
void TagIndex::Tidy(List& list) {
  std::erase(list.objects, nullptr);
  if (list.unsorted)
    std::sort(list.objects.begin(), list.objects.end(),
              [](const GameObject* a, const GameObject* b) { return a->creationSeq_ < b->creationSeq_; });
  for (std::size_t i = 0; i < list.objects.size(); ++i) list.objects[i]->tagSlot_ = i;
  list.holes = 0;
  list.unsorted = false;
}

}  // namespace aq
