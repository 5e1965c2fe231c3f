// The hit wave: a short-lived world object (type number 15, not an entity)
// that grows a sphere of influence about a point and hands a HitRecord to
// every suitable object the sphere reaches, once per growth step. Entity
// routines create waves and keep no pointer: a wave queues its own removal
// once it has reached its maximum radius. Everything here runs on the main
// thread while the entity worker is idle.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/entity/entity.h"

namespace vantor {

class HitWave final : public WorldObject {
 public:
  // owned_object_init: joins hit_wave_list as its newest member, takes its
  // frame from the source (or the owner), runs one pass at the first radius
  // and applies its kind parameters. Mode 7 and above never hits anything.
  HitWave(const Vec4* position, WorldObject* owner, uint32_t mode, WorldObject* source, float maximum_radius,
          float growth_rate);
  // hit_wave_destroy: leaves hit_wave_list.
  ~HitWave() override;

  // hit_wave_update.
  void update() override;
  // hit_wave_scale_from_radius: the look keeps the size of the reach.
  void post_update() override;

  uint32_t collection_mode;
  ObjectListNode wave_node{this};  // in hit_wave_list
  float maximum_radius;
  float growth_rate;  // radius gained per second of frame step
  // The current radius (the base's radius is the kind parameters' contact
  // radius, which the wave does not use).
  float radius = 0.0f;
  Mat44 source_frame;
  uint32_t hit_count = 0;  // objects mode 0 has collected
  float tint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// Constructs a wave in storage from operator new(sizeof(HitWave)); the wave
// owns itself from then on.
HitWave* owned_object_init(void* storage, const Vec4* position, WorldObject* owner, uint32_t mode,
                           WorldObject* source, float maximum_radius, float growth_rate);

// Every live wave, oldest first. Its exit-time teardown deletes the waves
// still alive.
extern OwningObjectList hit_wave_list;
// Deletes every wave of the list through its deleting destructor.
void hit_wave_delete_all(OwningObjectList* list);
// The list's exit thunk (the title's start-up table registers it): the waves
// still alive are deleted, then the list is empty.
void hit_wave_list_teardown();

// The objects a collection has found and the delivery hands the record to.
// Shared by every wave; it keeps its storage between passes.
extern std::vector<WorldObject*> hit_collect_buffer;
// Appends an object to hit_collect_buffer.
void hit_collect_add(WorldObject* object);

// One hit pass at the wave's current radius: the mode's collection routine
// with the record {wave, owner, kind 4 for mode 0 else 3, flags 0}.
void hit_wave_pass(HitWave* wave);
// Grows the wave by the frame step and runs a pass; at its maximum radius it
// records a mode-0 wave's count for its participant and queues its removal.
void hit_wave_update(HitWave* wave);
// Every scale of the wave = its radius x the wave scale factor.
void hit_wave_scale_from_radius(HitWave* wave);

// Mode 6: the objects of the grid cells the radius covers whose flag word
// has none of 0x8251 and whose centre lies within the radius plus their own;
// then the delivery.
void hit_wave_collect(HitRecord* record, const Vec4* centre, float radius);
// Mode 3: the same, also passing over type number 58.
void hit_wave_collect_skip58(HitRecord* record, const Vec4* centre, float radius);
// The sweeps of modes 0, 1, 2 and 4: entities of the covered cells, then the
// delivery, then (not mode 4) the hostile shots of the shot grid in reach
// queued for removal, networked items never. Mode 0 skips 0x8213, type 28
// and (unless shockwave_include_type58) type 58, reaches the radius alone
// and counts each entity in the wave's hit count too.
void hit_wave_collect_counting(HitRecord* record, const Vec4* centre, float radius, uint32_t* hit_count);
// Mode 1: skips 0x8213 and types 24, 28, 58 and 61; reaches the radius plus
// each object's own.
void hit_wave_collect_kind1(HitRecord* record, const Vec4* centre, float radius);
// Mode 2: skips 0x8213 and types 28 and 58; an entity of type 3 in reach is
// handed the record through its hit filter at once instead of collected.
void hit_wave_collect_kind2(HitRecord* record, const Vec4* centre, float radius);
// Mode 4: skips 0x8253 and type 58; clears no shots.
void hit_wave_collect_kind4(HitRecord* record, const Vec4* centre, float radius);
// Mode 5: every occupant of the covered cells with the participant bit hits
// each live participant this peer owns, past its hit filter (straight to its
// kill); nothing is collected or counted.
void hit_wave_collect_kind5(HitRecord* record, const Vec4* centre, float radius);

// Every entity a sweep has collected, over all waves.
extern uint32_t shockwave_hit_count;
// Set by the game flow: mode 0 also takes type 58.
extern uint8_t shockwave_include_type58;

// Hands the record to the kill operation of every collected object, in
// collection order, and empties the buffer: area hits pass by the kinds' hit
// filters (shields, charging, protection). A wave of mode 1 as the source
// rations the effects: flags 0 for the objects at 0 and at the group size,
// 0x11 for the rest.
void hit_list_deliver(HitRecord* record);

}  // namespace vantor
