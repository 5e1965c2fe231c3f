// Controller slots and user records as the per-step input poll reads them.
// The platform services own the tables and register them as a UserSlotSource.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kiln/input/input_types.h"

namespace vantor {

// The system's controller state block: packet number, buttons, triggers, sticks.
using PadInputState = kiln::input::X_INPUT_STATE;

// One controller slot: which platform user's controller it reads, whether
// the last read succeeded, and the state block it owns.
struct PadSlot {
  uint32_t reserved = 0;
  int32_t system_user_index = -1;
  uint8_t connected = 0;
  PadInputState* state = nullptr;
};

struct UserIdBlob {
  uint8_t block[128] = {};
  uint32_t length = 0;
};

struct UserRecord {
  UserIdBlob identity;
  // The sign-in slot (0-3) the record belongs to, which is also the platform
  // user index and the user's controller slot; -1 for none.
  int32_t slot = -1;
  // The option byte: 1 while the user takes part in play (the front end
  // bound a controller); only such users may take over the front end by
  // pressing START or A.
  uint8_t active = 0;
};

// A user's friends, from the platform's enumeration (both names the
// gamertag) or from an online reply (name its key text, display name the
// friend's name, text_b the reply's second value).
struct TextRecord128 {
  std::string name;
  std::string display_name;
  std::string text_a;
  std::string text_b;
  uint64_t user_id = 0;
  uint32_t value = 0;
};

struct FriendsList {
  std::vector<TextRecord128> entries;
  uint8_t enumeration_complete = 0;  // non-zero once every friend was read
  uint8_t second_flag = 0;           // kept only with its reset value
};

class UserSlotSource {
 public:
  virtual ~UserSlotSource() = default;
  virtual void pad_poll_all() = 0;
  // User count + 1: the exclusive bound of user walks.
  virtual int32_t user_index_end() = 0;
  virtual const UserRecord* get_user_record(int32_t index) = 0;
  // Null when the user does not exist or has no controller slot.
  virtual const PadSlot* get_user_slot_entry(int32_t index) = 0;
  virtual float gamepad_control_value(const PadSlot& slot, int control) = 0;
  virtual uint32_t platform_engagement_state() = 0;
};

// Installed by the platform services at start-up; null when absent.
void user_slot_source_set(UserSlotSource* source);
UserSlotSource* user_slot_source();

uint8_t pad_slot_connected(const PadSlot& slot);
// Equal lengths and equal 128 identity bytes.
bool user_identity_equal(const UserIdBlob& a, const UserIdBlob& b);
// A control's value summed over every user's controller slot, clamped to
// 0.0 to 1.0; 0.0 without a source.
float input_control_sum(int32_t control);
// True when any user's controller holds the control above 0.0.
bool input_control_held_by_any(int32_t control);
// Non-zero once the list's enumeration is complete; 0 for no list.
uint8_t friends_list_ready(const FriendsList* list);
// Every record goes (the storage stays) and both flags are cleared, also
// for an empty list.
void record_list_clear(FriendsList& list);
const UserRecord* find_user_record_by_identity(const UserIdBlob& key);
uint8_t is_known_user(const UserIdBlob& key);
int32_t find_user_index_by_identity(const UserIdBlob& key);

}  // namespace vantor
