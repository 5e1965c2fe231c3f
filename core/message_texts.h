// The message-text table of the current language.
#pragma once

#include <cstdint>

namespace vantor {

inline constexpr uint32_t kMessageTextCount = 561;

void message_texts_init();
void message_texts_step();
// Text of a message id; a fixed text for ids past the table.
const char* get_message_text(uint32_t id);

}  // namespace vantor
