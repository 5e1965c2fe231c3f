// Returning to the front end: each routine queues the front-end state and
// prepares the front end's action system so that the menu opens on the
// right screen, by flow id, end reason, flow reason and direct start.
#pragma once

#include <cstdint>

namespace vantor {

void frontend_return_default(uint8_t alternate);
void frontend_return_table0();
void frontend_return_table2();
void frontend_return_table3();
void frontend_return_play_end();
void frontend_return_by_flow(int32_t end_reason);
void frontend_return_by_flow_reason2();
// End reason 2: by flow for a play that ended with results; any other
// reason by flow. A flow that no branch handles (0, 7 and above) returns
// through frontend_return_default(0), so a released play state is never
// left without a follow-up state.
void state_request_after_play(int32_t end_reason);
void frontend_return_after_interruption();

}  // namespace vantor
