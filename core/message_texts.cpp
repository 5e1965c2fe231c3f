/*
 * Looks up message texts by id. A null entry or an id from 561 up gives the fixed text, so the
 * answer is never null.
 */
#include "core/message_texts.h"

namespace vantor {

namespace {
constexpr const char* kMissingText = "";
const char* g_texts[kMessageTextCount] = {};
}  // namespace

void message_texts_init() {
  for (const char*& text : g_texts) {
    if (!text) text = kMissingText;
  }
}

void message_texts_step() {}

const char* get_message_text(uint32_t id) {
  if (id >= kMessageTextCount || !g_texts[id]) return kMissingText;
  return g_texts[id];
}

}  // namespace vantor
