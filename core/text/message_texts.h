// The message-text table: 561 numbered interface texts in the language the
// console is set to, filled from the keyed-text store.
#pragma once

#include <cstdint>

#include "core/text/text_constants.h"

namespace vantor {

struct MessageTextSlot {
  char text[kMessageTextSize];
  uint8_t used;
};

extern MessageTextSlot message_texts[kMessageTextCount];
// Start-up: every slot empty (no text loaded yet).
void message_text_slots_init();
// The language index the table should be in, and the one it was last
// loaded in. A change of the first reloads the table at the next step.
extern int32_t text_language_requested;
extern int32_t text_language;

// The text of a message id, marking it used; ids outside 0..560 give the
// fallback text and mark nothing.
const char* get_message_text(int32_t id);

// Both language words from the console's language, then a load.
void message_texts_init();
// Reloads when the requested language differs from the loaded one.
void message_texts_step();
// Default keys into their slots, the three text files into the store in the
// language text_language names, then the localised texts into the slots.
void message_texts_load();
void message_texts_reload_cb();
// Entry index for 0..4, entry 0 for any other index.
const char* language_name_for_index(int32_t index);
int32_t text_language_get();
// Lists the default keys whose texts were never asked for, and their count,
// in the debug log.
void message_texts_report_unused();

// The key table the loads walk (null: default_message_keys).
void message_keys_set(const MessageKey* table);
// Back to the state at program start: every slot empty and unused, both
// language words 0, the default keys and no keyed-text store.
void message_texts_reset();

}  // namespace vantor
