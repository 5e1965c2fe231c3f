// The participant ring (type number 77): an entity that stays on its
// participant, made when the play asks for companions. It builds its own
// 128-segment outline and a direction marker anchored at the participant,
// pulses when the participant's timer starts, marks the other participants
// inside it while it pulses, points its marker at the nearest opponent and,
// when idle, draws an arc that measures the opponents' shortfall.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class DirectionMarker;
class Participant;

class ParticipantRingEntity : public Entity {
 public:
  // The set-up: the outline, black colours, sound 76 and the marker.
  ParticipantRingEntity(const Vec4* position, Participant* owner);
  // Queues the marker for removal and leaves ring_list.
  ~ParticipantRingEntity() override;

  // ring_update.
  void update() override;
  // ring_draw.
  void submit_shapes() override;
  // The ring keeps to its owner's heading.
  void update_heading() override {}

  ObjectListNode list_link{this};
  float ring_points[256][3] = {};
  float pulse_duration = 0.0f;
  float pulse_end_time = 0.0f;
  int32_t pulse_state = 0;  // 0 idle, 1 growing, 2 full, 3 shrinking
  DirectionMarker* companion = nullptr;  // null when its allocation failed
};

ParticipantRingEntity* participant_ring_init(void* storage, const Vec4* position, Participant* owner);
void ring_pulse_start(ParticipantRingEntity* ring, float duration);
uint8_t ring_pulse_running(const ParticipantRingEntity* ring);
void ring_clear_latch(ParticipantRingEntity* ring);
float ring_clock(const ParticipantRingEntity* ring);
void ring_pulse_step(ParticipantRingEntity* ring);
void ring_release_marks(ParticipantRingEntity* ring);
void ring_draw_meter(ParticipantRingEntity* ring);
// The meter's arc: how many of the 128 segments show the opponents'
// shortfall (0: nothing drawn).
int32_t ring_meter_segments(ParticipantRingEntity* ring);
// The participant of the target list nearest to the owner among the live
// opponents within the companion range; null when none.
Participant* ring_nearest_opponent(ParticipantRingEntity* ring);

// Every live ring, oldest first.
OwningObjectList& ring_list();
void ring_list_clear();

}  // namespace vantor
