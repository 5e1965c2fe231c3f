/*
 * Holds small pieces of process-wide state and the calls that act on them. Texts are stored in a
 * map by the hash of their key, filled one at a time or from a JSON document, and looked up with
 * an empty text as the fallback. Registered handlers and listeners are plain pointers called in a
 * fixed order. The session and enumeration calls go on to whatever request_services() returns at
 * that moment.
 */
#include "data/requests/request_module.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/objects/hashes.h"
#include "core/people/user_ref.h"
#include "data/records/json_document.h"
#include "data/requests/request_constants.h"
#include "data/requests/request_services.h"
#include "platform/system/exit_table.h"

namespace vantor {

using namespace request_text;

namespace {

// Cleared with its table: a title run again in the same process starts with
// nothing loaded.
uint8_t g_keyed_texts_loaded = 0;
void request_hash_map_release(std::map<uint32_t, std::string>*) { g_keyed_texts_loaded = 0; }

// The texts by name hash, and the empty text a failed lookup copies; each
// built by its start-up entry and released by its own exit thunk.
constinit FirstUseObject<std::map<uint32_t, std::string>, &request_hash_map_release> g_request_hash_map(
    "request_hash_map");
constinit FirstUseObject<std::string> g_request_empty_text("request_empty_text");
std::map<uint32_t, std::string>& request_hash_map() { return g_request_hash_map.get(); }
const std::string& request_empty_text() { return g_request_empty_text.get(); }

// Neither slot owns its handler: setting one deletes nothing, so a handler must be replaced or set
// to null here before it is destroyed.
RequestHandler* g_first_handler = nullptr;
RequestHandler* g_second_handler = nullptr;

}  // namespace

void request_hash_map_init() { (void)request_hash_map(); }
void request_empty_text_init() { (void)request_empty_text(); }

// Only the hash identifies a text, so two keys with equal hashes share one entry.
uint32_t key_text_hash(const KeyText* key) {
  // The length comes with outside keys: never past the 128 characters.
  return string_hash31_n(key->text, std::min(key->length, kKeyTextChars));
}

void keyed_text_get(std::string* out, const KeyText* key) {
  const std::map<uint32_t, std::string>& texts = request_hash_map();
  auto it = texts.find(key_text_hash(key));
  *out = it == texts.end() ? request_empty_text() : it->second;
}

void keyed_text_set(const KeyText* key, std::string text) {
  request_hash_map()[key_text_hash(key)] = std::move(text);
}

void keyed_text_clear() {
  g_keyed_texts_loaded = 0;
  request_hash_map().clear();
}

uint8_t keyed_texts_loaded() { return g_keyed_texts_loaded; }
void keyed_texts_mark_loaded() { g_keyed_texts_loaded = 1; }

// Texts are added to those already stored: an equal key is overwritten and the others stay, so
// call keyed_text_clear() first for a fresh table.
bool keyed_texts_document_read(const char* text, uint32_t size) {
  if (!text || size == 0) return false;
  JsonDocument document;
  json_document_new_empty(document);
  if (!json_document_parse(document, text, size) || !document.IsObject()) return false;
  for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
    if (!member->value.IsString()) continue;
    KeyText key;
    // A name of 130 characters is cut to its first 128, the size of the key's array. Names that
    // differ only after that point reach the same entry, and the later one wins. At 128 characters
    // there is no room for a terminator, so readers must go by the length.
    key.length = std::min<uint32_t>(member->name.GetStringLength(), kKeyTextChars);
    std::copy_n(member->name.GetString(), key.length, key.text);
    keyed_text_set(&key, std::string(member->value.GetString(), member->value.GetStringLength()));
  }
  // An object without a single text member gets here too, so the flag says a document was read,
  // not that the table has texts.
  keyed_texts_mark_loaded();
  return true;
}

void handler_slot_first_set(RequestHandler* handler) { g_first_handler = handler; }
void handler_slot_second_set(RequestHandler* handler) { g_second_handler = handler; }
RequestHandler* handler_slot_first() { return g_first_handler; }
RequestHandler* handler_slot_second() { return g_second_handler; }

void handlers_notify_a(int32_t argument) {
  if (g_second_handler) g_second_handler->handler_operation_a(argument);
  if (g_first_handler) g_first_handler->handler_operation_a(argument);
}

void handlers_notify_b(int32_t argument) {
  if (g_second_handler) g_second_handler->handler_operation_b(argument);
  if (g_first_handler) g_first_handler->handler_operation_a(argument);
}

void handlers_notify_c(int32_t argument) {
  if (g_first_handler) g_first_handler->handler_operation_a(argument);
}

void reply_int_read(int32_t* out, const char* text, int32_t length) {
  if (!out || !text || length <= 0) return;
  // A reply is outside input: only the bytes it was given are read, and the
  // stored member must really be an integer.
  JsonDocument document;
  if (!json_document_parse(document, text, size_t(length)) || !document.IsObject()) return;
  // This member only has to exist; its value is not looked at. The number below is checked for its
  // type alone.
  if (!document.HasMember(kReplyPresentKey)) return;
  auto code = document.FindMember(kReplyNumberKey);
  if (code == document.MemberEnd() || !code->value.IsNumber()) return;
  auto value = document.FindMember(kReplyValueKey);
  if (value == document.MemberEnd() || !value->value.IsInt()) return;
  *out = value->value.GetInt();
}

bool user_signed_in(int32_t user) {
  uint32_t level = request_services().user_signin_level(user);
  return level == 2 || level == 3;
}

int32_t constant_two() { return 2; }

void request_service_step() { request_services().platform_sessions_step(); }

void session_buffer_submit(std::vector<uint8_t>& contents, uint32_t argument) {
  request_services().platform_sessions_submit(contents, argument);
  // Swapping with a temporary gives the memory back as well; clear() would keep the capacity.
  std::vector<uint8_t>().swap(contents);
}

void online_enable_set(uint8_t* enable_flag, uint8_t enable, uint32_t argument) {
  if (!enable_flag) return;
  // The old value has to be read before the store, as only the step from 0 starts an enumeration:
  // 0 to 1 starts one, 1 to 1 does not, and going back to 0 and then to 1 starts another.
  const uint8_t before = *enable_flag;
  *enable_flag = enable;
  if (before == 0 && enable != 0) request_services().online_enumeration_start(argument);
}

namespace {
UserChangeListener* g_user_change_listeners[2] = {};
}  // namespace

// Listeners are not owned; pass null to take one out before it is destroyed. A slot number other
// than 0 or 1 is ignored.
void user_change_listener_set(int32_t n, UserChangeListener* listener) {
  if (n >= 0 && n < 2) g_user_change_listeners[n] = listener;
}

void notify_user_changed(int32_t user_index) {
  for (UserChangeListener* l : g_user_change_listeners)
    if (l) l->user_changed(user_index);
  user_listeners_notify(user_index);
}

void friends_list_set_current(FriendsList* list, uint8_t flag, int32_t user) {
  if (list) online_enable_set(&list->enumeration_complete, flag, uint32_t(user));
}

void request_hook_01() {}
void request_hook_02() {}
void request_hook_03() {}
void request_hook_04() {}
void request_hook_05() {}
void request_hook_06() {}
void request_hook_07() {}
void request_hook_08() {}
void request_hook_09() {}
void request_hook_10() {}
void request_hook_11() {}
void request_hook_12() {}
void request_hook_13() {}
void request_hook_14() {}
void request_hook_15() {}
void request_hook_16() {}
void request_hook_17() {}
void request_hook_18() {}
void request_hook_19() {}

}  // namespace vantor
