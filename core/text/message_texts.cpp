/*
 * Keeps a fixed table of interface texts that callers read by id. A load writes each key into its
 * slot first and then puts the localised text over it, so a message without a translation still
 * shows its key. A language change only sets the requested word; the next step notices the
 * difference and loads again. Key tables end at the entry with id 0.
 */
#include "core/text/message_texts.h"

#include <cstdio>
#include <cstring>

#include "core/objects/hashes.h"
#include "core/text/keyed_texts.h"
#include "platform/system/platform_services.h"
#include "platform/system/startup.h"

namespace vantor {

constinit MessageTextSlot message_texts[kMessageTextCount] = {};
constinit int32_t text_language_requested = 0;
constinit int32_t text_language = 0;

void message_text_slots_init() {
  for (MessageTextSlot& slot : message_texts) {
    slot.used = 0;
    slot.text[0] = 0;
  }
}

namespace {

const MessageKey* g_keys = default_message_keys;

bool in_table(int32_t id) { return id >= 0 && id < kMessageTextCount; }

// Every write stays inside the slot's text: at most 2,047 bytes and a zero.
void slot_format(int32_t id, const char* format, const char* text) {
  std::snprintf(message_texts[id].text, sizeof message_texts[id].text, format, text != nullptr ? text : "");
}

}  // namespace

// The pointer leads into the slot itself, so a later load changes the text behind it.
const char* get_message_text(int32_t id) {
  if (!in_table(id)) return kMessageTextFallback;
  message_texts[id].used = 1;
  return message_texts[id].text;
}

void message_texts_init() {
  text_language = language_index_get();
  text_language_requested = text_language;
  message_texts_load();
}

void message_texts_step() {
  if (text_language_requested == text_language) return;
  // Set before the load, which takes its language from this word.
  text_language = text_language_requested;
  message_texts_load();
}

void message_texts_load() {
  for (const MessageKey* k = g_keys; k->id != 0; ++k)
    if (in_table(k->id)) slot_format(k->id, kMessageKeyFormat, k->key);

  KeyedTextMap* map = keyed_text_map_get();
  keyed_text_map_set_language(map, language_name_for_index(text_language));
  text_file_load(map, kTextFileFirst);
  text_file_load(map, kTextFileSecond);
  text_file_load(map, kTextFileThird);

  for (const MessageKey* k = g_keys; k->id != 0; ++k) {
    if (!in_table(k->id)) continue;
    const char* text = keyed_text_map_find(map, string_hash31(k->key));
    // A missing or empty translation leaves the key from the first pass in place.
    if (text != nullptr && text[0] != '\0') slot_format(k->id, kMessageTextFormat, text);
  }
}

void message_texts_reload_cb() { message_texts_load(); }

const char* language_name_for_index(int32_t index) {
  // The cast makes a negative index a huge one, -1 becoming 4294967295, so one comparison covers
  // both ends.
  return uint32_t(index) < uint32_t(kLanguageCount) ? language_names[index] : language_names[0];
}

int32_t text_language_get() { return text_language; }

void message_texts_report_unused() {
  int32_t count = 0;
  for (const MessageKey* k = g_keys; k->id != 0; ++k) {
    if (!in_table(k->id) || message_texts[k->id].used != 0) continue;
    debug_print(kUnusedMessageFormat, k->key);
    ++count;
  }
  debug_print(kUnusedCountFormat, count);
}

// Keeps the pointer, not a copy, so the table has to outlive its use; the slots change only at the
// next load.
void message_keys_set(const MessageKey* table) { g_keys = table != nullptr ? table : default_message_keys; }

void message_texts_reset() {
  std::memset(message_texts, 0, sizeof message_texts);
  text_language_requested = 0;
  text_language = 0;
  g_keys = default_message_keys;
  keyed_text_map_release();
}

}  // namespace vantor
