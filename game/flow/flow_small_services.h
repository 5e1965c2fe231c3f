// Small services of the game flow: the save-idle query, the name text of a
// keyed data block, the pointer-list helpers of the match results and the
// event channels, and the game-wide set of flow members.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace vantor {

// 1 while no player-record transfer runs.
uint8_t save_idle_callback();

class UiElement;
struct FrontEndInput;
// The game flow's look at every input a list row receives; the game flow
// has nothing to do with it yet and answers 0 (the answer is not used).
int32_t game_flow_input_hook(void* service, UiElement* element, int32_t kind, const FrontEndInput* event);
// A player dismissed the play notice: from then on plays start without it.
void game_flow_notice_dismissed();
uint8_t game_flow_play_notice_dismissed();
// Back to the notice shown (tests and a fresh start).
void game_flow_play_notice_reset();

// The name text of the keyed data block `id`; the title's default name when
// the block is absent, stale or has no name text.
const char* data_name_text_callback(uint32_t id);

// Appends the elements of `source` (a temporary snapshot) to `out` in order;
// the snapshot's storage is freed on return.
template <class T>
void ptr_vector_build_from(std::vector<T*>& out, std::vector<T*> source) {
  out.reserve(out.size() + source.size());
  for (T* element : source) out.push_back(element);
}

// The first non-null element whose key equals `key`, or null.
template <class T>
T* ptr_vector_find_by_key(const std::vector<T*>& list, uint32_t key) {
  for (T* element : list)
    if (element && element->key == key) return element;
  return nullptr;
}

// Frees the list's storage; the list is empty afterwards.
template <class T>
void ptr_vector_release(std::vector<T*>& list) {
  std::vector<T*>().swap(list);
}

// An object kept in the flow set; notified with a word by the flow.
class FlowIdSetMember {
 public:
  virtual ~FlowIdSetMember() = default;
  virtual void flow_id_notify(uint32_t argument) = 0;
};

// The game-wide ordered set; created on first use. A member removes itself
// before it is destroyed.
std::set<FlowIdSetMember*>& flow_id_set();
void id_set_insert(FlowIdSetMember* member);
void id_set_add(FlowIdSetMember* member);

}  // namespace vantor
