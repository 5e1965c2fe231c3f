// Messages posted by name to whatever listens under that name.
#pragma once

#include <cstdint>

namespace vantor {

// A local message: two words of its sender and the module's stamp word.
struct NamedMessage {
  uint32_t words[2] = {};
  uint32_t stamp = 0;
};

// Kept empty: nothing listens under a name, and the named spawner's send,
// the one caller, is never asked for; a post reaches nobody.
void named_message_post(const NamedMessage& message, int32_t argument, const char* name);

}  // namespace vantor
