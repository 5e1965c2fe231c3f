// The values many requests carry that do not come from their event: the
// date-time text and the session text of every request's head, and the name
// texts of items, play kinds and front-end actions.
#pragma once

#include <cstdint>

namespace vantor {

// The current time in UTC as year, month, day, hour, minute, second and 0,
// in a zero-filled buffer; empty when the time has no calendar date.
void date_time_text_format(char* buffer, uint32_t size);
// The display name of the user at the first call, a separator and the first
// call's time; the same text for the rest of the run.
// Start-up: the empty session text and its exit thunk.
void request_session_text_init();
const char* session_text_get(int32_t user);
// Starts a new run's session text (tests).
void session_text_reset();

// Fixed names; any value outside the range gives the lookup's default.
const char* enum_name_a(uint32_t value);
const char* enum_name_b(uint32_t value);
const char* enum_name_c(uint32_t value);
const char* action_name_get(uint32_t value);

}  // namespace vantor
