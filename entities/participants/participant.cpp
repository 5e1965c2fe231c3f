#include "entities/participants/participant.h"

namespace vantor {

Participant::Participant(const Vec4* position, const char* data_name)
    : WorldObject(position, kParticipantType, data_name) {}

}  // namespace vantor
