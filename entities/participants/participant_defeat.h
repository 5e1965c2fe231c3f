// What happens when something reaches a participant: an armed hazard's
// contact, a hit that a protected participant absorbs or passes to its
// kill, and the defeat that ends its life on every machine.
#pragma once

#include "entities/entity/entity.h"

namespace vantor {

class Participant;
class ScriptProp;

// Armed-hazard contact: a participant in its special cooldown, protected or
// script-driven only gets its ordinary contact reaction; any other dies by
// {0, 0, 2, 0}, the hazards take their aftermath states (unless the
// alternate set keeps them) and the scripts hear of it. Another
// participant-style object just dies.
void participant_hazard_contact(WorldObject* participant, const Vec4* contact, ScriptProp* hazard);

// The participant's hit operation: nothing in the special cooldown or while
// script-driven; absorbed while protected, or while its companion runs and
// no participant is credited; otherwise the record goes to its kill
// operation unchanged.
void participant_hit(Participant* participant, const HitRecord* record);

// The participant's kill operation: the defeat's records, effects and
// statistics, the team-pool drop and the defeated call to every machine
// (which queues the participant for removal there), the release of the
// objects bound to it and the all-down flag.
void participant_die(Participant* participant, const HitRecord* record);

}  // namespace vantor
