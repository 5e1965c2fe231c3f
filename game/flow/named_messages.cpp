/*
 * Accepts a named message and drops it, ignoring all three arguments.
 */
#include "game/flow/named_messages.h"

namespace vantor {

void named_message_post(const NamedMessage&, int32_t, const char*) {}

}  // namespace vantor
