// A networked participant's record tied to its owner, the shared object of
// its session member: each replicated field gets a watched value among the
// owner's members, so the owning machine sends it and the others take it.
#pragma once

namespace vantor {

class SharedObject;
struct ParticipantRecord;

// The record's team becomes -1 and its owner the owner; the fields are
// bound while the owner is not yet registered (its members are fixed then).
void participant_bind_network(ParticipantRecord* record, SharedObject* owner);
// The pending and banked points, by the same rule.
void participant_bind_points(ParticipantRecord* record, SharedObject* owner);

}  // namespace vantor
