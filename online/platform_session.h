// The platform session's services the platform step calls.
#pragma once

#include <cstdint>

namespace vantor {

class SessionMember;

// Processes a changed mute list for the member.
void session_mute_refresh(SessionMember* member);
// The outcome of a finished session-details job with its 60-byte block.
void session_details_done(SessionMember* member, uint32_t result, const uint8_t* details);

}  // namespace vantor
