// A participant that machine 0 of a loopback session controls, made in the
// context of one machine of the hub: that machine's image of it.
#pragma once

#include <cstdint>

#include "core/session/session_context.h"
#include "entities/participants/participant.h"
#include "support/loopback_hub.h"

namespace vantor::testing {

inline Participant* participant_image_make(LoopbackHub& hub, int machine, int32_t name_number,
                                           const Vec4& at = Vec4{0, 0, 0, 1}) {
  SessionContextScope scope(&hub.machine(machine).context);
  const ParticipantSpawnRecord spawn{at};
  ParticipantInit init;
  init.spawn = &spawn;
  init.owner_peer = 0;
  init.name_number = name_number;
  return new Participant(init);
}

}  // namespace vantor::testing
