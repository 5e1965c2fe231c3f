/*
 * Answers input and identity queries over the tables of one registered source, which is held by
 * plain pointer and not owned. Control queries walk the controller slots through a shared visitor,
 * and identity queries build on a single index search. Without a source they report nothing held
 * or found.
 */
#include "platform/system/user_slot.h"

#include <cstring>

namespace vantor {

namespace {
UserSlotSource* g_source = nullptr;
}  // namespace

bool user_identity_equal(const UserIdBlob& a, const UserIdBlob& b) {
  // All 128 bytes count whatever the length says, so unused tail bytes must match too.
  return a.length == b.length && std::memcmp(a.block, b.block, sizeof a.block) == 0;
}

void user_slot_source_set(UserSlotSource* source) { g_source = source; }
UserSlotSource* user_slot_source() { return g_source; }

uint8_t pad_slot_connected(const PadSlot& slot) { return slot.connected != 0 ? 1 : 0; }

namespace {
template <class Visit>
void each_slot(Visit visit) {
  UserSlotSource* source = g_source;
  if (source == nullptr) return;
  const int32_t end = source->user_index_end();
  // Users without a slot are skipped, but the connected flag is not consulted.
  for (int32_t user = 0; user < end; ++user)
    if (const PadSlot* slot = source->get_user_slot_entry(user)) visit(source, *slot);
}
}  // namespace

float input_control_sum(int32_t control) {
  float sum = 0.0f;
  each_slot([&](UserSlotSource* s, const PadSlot& slot) { sum += s->gamepad_control_value(slot, control); });
  // Clamped only after summing, so opposite values cancel first: 0.7 and 0.6 give 1.0, -0.5 and
  // 0.2 give 0.0.
  return sum < 0.0f ? 0.0f : (sum > 1.0f ? 1.0f : sum);
}

bool input_control_held_by_any(int32_t control) {
  bool held = false;
  // Tested per slot, so 0.5 on one pad counts even if another reads -1.0.
  each_slot([&](UserSlotSource* s, const PadSlot& slot) { held = held || s->gamepad_control_value(slot, control) > 0.0f; });
  return held;
}

uint8_t friends_list_ready(const FriendsList* list) {
  return (list && list->enumeration_complete) ? 1 : 0;
}

void record_list_clear(FriendsList& list) {
  list.entries.clear();
  list.second_flag = 0;
  list.enumeration_complete = 0;
}

int32_t find_user_index_by_identity(const UserIdBlob& key) {
  if (!g_source) return -1;
  for (int32_t i = 0; i < g_source->user_index_end(); ++i) {
    const UserRecord* record = g_source->get_user_record(i);
    if (record && user_identity_equal(record->identity, key)) return i;
  }
  return -1;
}

const UserRecord* find_user_record_by_identity(const UserIdBlob& key) {
  const int32_t i = find_user_index_by_identity(key);
  // An index of 0 or more implies a source was set, so g_source needs no second check.
  return i < 0 ? nullptr : g_source->get_user_record(i);
}

uint8_t is_known_user(const UserIdBlob& key) {
  return find_user_record_by_identity(key) != nullptr ? 1 : 0;
}

}  // namespace vantor
