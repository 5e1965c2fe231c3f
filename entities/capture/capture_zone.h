// The capture zone (type 58): a networked circle that scripts place and two
// teams contest. Pushes move its balance toward +balance_limit (team 0) or
// -balance_limit (team 1); the ratio decides the owning side, whose colours
// the zone takes. Pushes and the neutralise call are remote methods of its
// shared object, so every machine applies the same sequence.
#pragma once

#include <cstdint>
#include <vector>

#include "core/shared/shared_object.h"
#include "entities/entity/entity.h"

namespace vantor {

class DirectionMarker;
class PointListEffect;

struct ZoneColourSet {
  Vec4 colour0, colour1, colour2, colour3;
};

class CaptureZone : public Entity, public Destructible {
 public:
  // capture_zone_setup.
  CaptureZone(const Vec4* position, float balance_limit);
  // capture_zone_destroy.
  ~CaptureZone() override;

  // capture_zone_update, after capture_zone_check_halt; then the touches
  // of the participants controlled here.
  void update() override;
  // capture_zone_reflect.
  void on_contact(const Vec4* normal) override;
  // capture_zone_draw_body, then capture_zone_draw at the zone's matrix.
  void submit_shapes() override;
  // capture_zone_compose_matrix is the base's transform.
  void glow() override {}
  void hub_items() override {}

  SharedObject shared;
  PointListEffect* glow_effect = nullptr;
  ObjectListNode zone_link{this};
  float setup_constant = 0.0f;
  float ring_points[512][3] = {};
  float arc_outer_points[128][3] = {};
  float arc_inner_points[128][3] = {};
  std::vector<uint32_t> spare_vector;
  float ring_offset_a = 0.0f, ring_offset_b = 0.0f;
  float balance = 0.0f;
  float balance_limit = 0.0f;
  int32_t owner_side = -1;
  float setup_floats[8];
  Vec4 definition_vector_a, definition_vector_b;
  ZoneColourSet side_colours[3];
  uint8_t local_side_flag = 0;
  DirectionMarker* marker = nullptr;
  int32_t ring_start_segment = 0;
  int32_t zone_index = 0;
  float flash = 0.0f;
  // Base floats A and B of the Part's object: the first is set every step,
  // the second by a neutralise.
  float base_float_a = 0.0f;
  float base_float_b = 0.0f;
  // The byte that enables the body drawing.
  uint8_t body_enabled = 1;
};

CaptureZone* capture_zone_setup(void* storage, const Vec4* position, float balance_limit);
// The glow: settles the zone on the field, lays its points out along the
// zone's axis and colours it with the zone's third colour.
void capture_zone_glow_setup(CaptureZone* zone);
OwningObjectList& capture_zone_list();
void capture_zone_list_clear();
// Deletes the zone from its shared part.
void capture_zone_delete_via_shared(SharedObject* shared, uint32_t flags);
// The zone with the index; null when none has it.
CaptureZone* capture_zone_find(int32_t index);

void capture_zone_update(CaptureZone* zone);
int32_t capture_zone_side(CaptureZone* zone);
void capture_zone_side_changed(CaptureZone* zone);
void capture_zone_check_halt(CaptureZone* zone);
uint32_t capture_zone_clock(CaptureZone* zone);
void capture_zone_hide_body(CaptureZone* zone);
float capture_zone_balance_ratio(const CaptureZone* zone);
uint8_t capture_zone_is_undecided(const CaptureZone* zone);
void capture_zone_compose_matrix(CaptureZone* zone, Mat44* result, const Vec4 rows[6]);
void capture_zone_nop_a(CaptureZone* zone);
void capture_zone_nop_b(CaptureZone* zone);

// The remote methods: a push by a team (teams other than 0 and 1 do
// nothing) and the return to no owner.
void capture_zone_on_push(Destructible* zone, uint32_t team, uint32_t sender, uint32_t time);
void capture_zone_neutralise(Destructible* zone);
// A player touching the zone sends a push (sound 198 where it has authority).
void capture_zone_on_touch(CaptureZone* zone, WorldObject* toucher);
void capture_zone_send_neutralise(CaptureZone* zone);

// Drawing: the body pulsed by the flash, the balance arc in the leading
// team's colour, one half of the arc, and the two point-table builders.
void capture_zone_draw_body(CaptureZone* zone);
void capture_zone_draw(CaptureZone* zone, const Mat44* placement);
void capture_zone_draw_arc(CaptureZone* zone, const Mat44* placement, uint8_t mirrored, uint8_t half,
                           const Vec4* colour, float fraction);
void capture_zone_build_arcs(CaptureZone* zone);
void capture_zone_build_rings(CaptureZone* zone);
// The segment count of a fraction of the balance: clamped to [0, 1], so at
// most the 64 the arc arrays hold.
int32_t capture_zone_arc_points(float fraction);

}  // namespace vantor
