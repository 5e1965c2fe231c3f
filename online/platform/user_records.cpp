/*
 * Holds the fixed table of user records and resolves an index in two hops: get_user_record finds
 * the record, and get_user_slot_entry follows its slot to the controller slot. user_record_count
 * leaves out record 0, which is therefore reachable whatever the count. user_records_init gives
 * every record slot -1, which the second hop answers with null.
 */
#include "online/platform/user_records.h"

#include <cstring>
#include <memory>
#include <new>

#include "kiln/xam/xam_users.h"
#include "online/constants.h"
#include "online/platform/pad_slots.h"
#include "platform/bytes/byte_io.h"

namespace vantor {

namespace oc = online_constants;

constinit UserRecord user_records[4];
constinit int32_t user_record_count = 0;
constinit uint64_t primary_online_id = 0;

// The default record, then records 1 to 3; nothing to release at exit.
void user_records_init() {
  for (UserRecord& record : user_records) user_record_default_init(&record);
}

UserRecord* get_user_record(int32_t index) {
  if (index == 0) return &user_records[0];
  // With a count of 1, index 1 is answered and index 2 is null, although its array element exists.
  if (index >= 1 && index <= user_record_count && index <= oc::kUserRecordRoom) return &user_records[index];
  return nullptr;
}

PadSlot* get_user_slot_entry(int32_t index) {
  const UserRecord* record = get_user_record(index);
  if (!record || record->slot < 0 || record->slot >= 4) return nullptr;
  return &pad_slots[record->slot];
}

// Hides records 1 and up without clearing them, so old contents show again if the count grows
// before they are rewritten.
void user_count_clear() { user_record_count = 0; }
void user_count_reset() { user_record_count = 0; }
int32_t user_index_end() { return user_record_count + 1; }
uint64_t primary_online_id_get() { return primary_online_id; }

uint64_t default_user_identity_get() { return load_be64(user_records[0].identity.block); }

bool user_profile_flag_setting(int32_t index) {
  const UserRecord* record = get_user_record(index);
  if (!record) return false;
  const uint32_t user = uint32_t(record->slot);
  const uint32_t setting = oc::kOptionsSettingId;
  uint32_t size = 0;
  // Passes no buffer, to learn the size needed. The result is ignored because a size still at 0 is
  // the failure test.
  kiln::xam::XamUserReadProfileSettings(0, user, 0, nullptr, 1, &setting, &size, nullptr, nullptr);
  if (size == 0) return false;
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size]);
  if (!buffer) return false;
  if (kiln::xam::XamUserReadProfileSettings(0, user, 0, nullptr, 1, &setting, &size, buffer.get(), nullptr) != 0)
    return false;
  const auto* result = reinterpret_cast<const kiln::xam::XUSER_READ_PROFILE_SETTING_RESULT*>(buffer.get());
  return result->setting_count == 1 && result->settings && result->settings[0].value == 1;
}

void user_record_default_init(UserRecord* record) {
  std::memset(record->identity.block, 0, sizeof record->identity.block);
  record->identity.length = 0;
  record->slot = -1;
  record->active = 0;
}

void user_record_set_identity(UserRecord* record, uint64_t xuid) {
  store_be64(record->identity.block, xuid);
  record->identity.length = 8;
}

// Slot and active stay as they are, unlike in user_record_default_init.
void user_record_clear_identity(UserRecord* record) {
  std::memset(record->identity.block, 0, sizeof record->identity.block);
  record->identity.length = 0;
}

}  // namespace vantor
