/*
 * Null checks come first, so the context is asked only when present.
 */
#include "core/network/net_member.h"

namespace vantor {

bool net_member_state_ready(const NetMember* object) {
  return object && object->context && object->context->net_context_state() == kNetContextReady;
}

}  // namespace vantor
