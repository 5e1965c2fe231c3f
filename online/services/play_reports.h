// What the platform services and the online services are told about a play:
// its start for a user slot, the play mode sent to every signed-in slot,
// the request after play and the end of the online session. The platform
// requests and the session end come with sign-in and the online session;
// until then the calls are recorded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

class OnlineServices;

// Play starts for the user slot (with whether the user is signed in online).
void platform_play_presence(int32_t slot);
// Stores the mode (0 to 6) and sends every signed-in slot its code.
void user_slots_send_mode(int32_t mode);
// Creates and posts the platform's request for the slot after a play.
void platform_request_after_play(int32_t slot);
// Does nothing.
void platform_noop(const char* name, const void* document);
// Ends the online session the services hold, when there is one.
void online_session_end(OnlineServices* services);

// The play mode last sent; 0 before any.
int32_t user_slots_mode_get();

// The last calls, oldest first ("presence 0", "mode 5", "after_play 0",
// "session_end").
inline constexpr size_t kPlayReportsKept = 32;
const std::vector<std::string>& play_reports_log();
void play_reports_log_clear();

}  // namespace vantor
