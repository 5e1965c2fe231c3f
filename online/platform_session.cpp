#include "online/platform_session.h"

namespace vantor {

// Nothing reacts to these until the platform session exists.
void session_mute_refresh(SessionMember* member) {}
void session_details_done(SessionMember* member, uint32_t result, const uint8_t* details) {}

}  // namespace vantor
