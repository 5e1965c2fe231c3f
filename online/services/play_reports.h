// What the platform services and the online services are told about a play:
// its start for a user slot, the request after play and the end of the
// online session. Each call is recorded; the session end also ends the
// session the services hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

class OnlineServices;

// Play starts for the user slot (with whether the user is signed in online).
void platform_play_presence(int32_t slot);
// Creates and posts the platform's request for the slot after a play.
void platform_request_after_play(int32_t slot);
// Does nothing.
void platform_noop(const char* name, const void* document);
// Ends the online session the services hold, when there is one.
void online_session_end(OnlineServices* services);

// The last calls, oldest first ("presence 0", "after_play 0",
// "session_end").
inline constexpr size_t kPlayReportsKept = 32;
const std::vector<std::string>& play_reports_log();
void play_reports_log_clear();

}  // namespace vantor
