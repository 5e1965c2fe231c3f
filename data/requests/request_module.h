// The request module's other services: the keyed text table, the two handler
// slots game initialisation fills, the reader of one integer of a JSON reply,
// the per-step service of the platform sessions and a few one-line services.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/user_slot.h"

namespace vantor {

// A key of up to 128 characters; the length says how many count.
struct KeyText {
  char text[128] = {};
  uint32_t length = 0;
};

// The text stored under the key's hash, or the default text.
// Start-up: the empty hash map, then the empty text, each with its exit thunk.
void request_hash_map_init();
void request_empty_text_init();
void keyed_text_get(std::string* out, const KeyText* key);
void keyed_text_set(const KeyText* key, std::string text);
// Clears the loaded flag and every entry.
void keyed_text_clear();
uint8_t keyed_texts_loaded();
void keyed_texts_mark_loaded();
// Reads a downloaded document of keyed texts (one object, a text member
// per key; other members are passed over) into the table and marks it
// loaded. False, the table untouched, when the bytes are no such object.
bool keyed_texts_document_read(const char* text, uint32_t size);
// The hash of the key's characters (at most 128 of them).
uint32_t key_text_hash(const KeyText* key);

// The game flow's handler objects: two operations with one argument, to
// which no part of the game flow gives work.
class RequestHandler {
 public:
  virtual ~RequestHandler() = default;
  virtual void handler_operation_a(int32_t argument) {}
  virtual void handler_operation_b(int32_t argument) {}
};

// Game initialisation stores the second handler first.
void handler_slot_first_set(RequestHandler* handler);
void handler_slot_second_set(RequestHandler* handler);
RequestHandler* handler_slot_first();
RequestHandler* handler_slot_second();
// A of the second, then A of the first.
void handlers_notify_a(int32_t argument);
// B of the second, then A of the first.
void handlers_notify_b(int32_t argument);
// A of the first.
void handlers_notify_c(int32_t argument);

// Reads the reply's value member into out when, within the first `length`
// bytes, the reply is a JSON object that has the present member, a numeric
// code member and an integer value member; otherwise out is untouched.
void reply_int_read(int32_t* out, const char* text, int32_t length);

// Signed in locally (2) or online (3).
bool user_signed_in(int32_t user);
int32_t constant_two();
// Once per fixed step: the platform sessions' per-step operation.
void request_service_step();
// Hands the vector's contents to the platform sessions, then empties it.
void session_buffer_submit(std::vector<uint8_t>& contents, uint32_t argument);
// Stores the enable byte; a change from 0 to non-zero starts the online
// services' enumeration with the argument.
void online_enable_set(uint8_t* enable_flag, uint8_t enable, uint32_t argument);

// The two user-change listeners the title registers (each may be null); no
// part of the title names one, so whoever registers keeps this answer.
class UserChangeListener {
 public:
  virtual ~UserChangeListener() = default;
  virtual void user_changed(int32_t user_index) {}
};
void user_change_listener_set(int32_t n, UserChangeListener* listener);
// Tells both listeners that the user record changed.
void notify_user_changed(int32_t user_index);
// Stores the flag in the list's current byte; a flag set while the byte was
// 0 also starts the online services' refresh of the user's list.
void friends_list_set_current(FriendsList* list, uint8_t flag, int32_t user);

// Operations that do nothing, called at fixed points and through tables.
void request_hook_01();
void request_hook_02();
void request_hook_03();
void request_hook_04();
void request_hook_05();
void request_hook_06();
void request_hook_07();
void request_hook_08();
void request_hook_09();
void request_hook_10();
void request_hook_11();
void request_hook_12();
void request_hook_13();
void request_hook_14();
void request_hook_15();
void request_hook_16();
void request_hook_17();
void request_hook_18();
void request_hook_19();

}  // namespace vantor
