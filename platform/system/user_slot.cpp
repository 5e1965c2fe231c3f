#include "platform/system/user_slot.h"

#include <cstring>

namespace vantor {

namespace {
UserSlotSource* g_source = nullptr;
}  // namespace

bool user_identity_equal(const UserIdentity& a, const UserIdentity& b) {
  return a.length == b.length && std::memcmp(a.block, b.block, sizeof a.block) == 0;
}

void user_slot_source_set(UserSlotSource* source) { g_source = source; }
UserSlotSource* user_slot_source() { return g_source; }

uint8_t pad_slot_connected(const PadSlot& slot) { return slot.connected != 0 ? 1 : 0; }

uint8_t friends_list_ready(const FriendsList* list) {
  return (list && list->enumeration_complete) ? 1 : 0;
}

int32_t find_user_index_by_identity(const UserIdentity& key) {
  if (!g_source) return -1;
  for (int32_t i = 0; i < g_source->user_index_end(); ++i) {
    const UserRecord* record = g_source->get_user_record(i);
    if (record && user_identity_equal(record->identity, key)) return i;
  }
  return -1;
}

const UserRecord* find_user_record_by_identity(const UserIdentity& key) {
  const int32_t i = find_user_index_by_identity(key);
  return i < 0 ? nullptr : g_source->get_user_record(i);
}

uint8_t is_known_user(const UserIdentity& key) {
  return find_user_record_by_identity(key) != nullptr ? 1 : 0;
}

}  // namespace vantor
