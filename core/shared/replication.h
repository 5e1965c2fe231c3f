// Replication of the objects this machine owns: the ones waiting to be sent
// stand in the session manager's priority list, full states first (lowest
// serial first), the rest by a priority that grows with each object's rate;
// each step sends state messages in list order within the byte allowance.
#pragma once

#include <cstdint>

namespace vantor {

class SessionManager;
class SharedObject;

// Whether a may stand before b.
bool priority_list_may_precede(const SharedObject* a, const SharedObject* b);
// Adds rate × elapsed time to every priority (one fused multiply-add each)
// and restores the order one insertion pass gives (of equal objects the
// later stands first). now is elapsed time.
void priority_list_advance(SessionManager* manager, uint32_t now);
// The same through the insertion pass itself: quadratic in a list of
// equals, kept as the reference the sorted form must match.
void priority_list_advance_plain(SessionManager* manager, uint32_t now);
// Sends state messages (type 1 for a due full state while joined, else 0)
// in list order until the allowance is used up or the network refuses;
// what was written goes back to the local owned list; acknowledges waiting
// peers after a step without full states. A state too large for one
// message is passed over; a full state keeps its flag until it goes out.
void send_object_updates(SessionManager* manager, uint32_t allowance, bool joined);

}  // namespace vantor
