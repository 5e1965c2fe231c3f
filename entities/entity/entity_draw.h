// The entity base class's draw, heading, hub-item and glow operations: what
// a kind gets when it does not bring its own.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class HubItemStyle;
struct ModelRecord;

// The pulsing double image of a spawning object: for i = 0 and 1,
// t = fmod(age x rate, period) + i and u = t below 1, else fold - t; a copy
// with u at least the floor is drawn scaled by u x slope + base, in the
// colour with alpha u (alpha times u when alpha_times_u is set).
struct PulseDraw {
  float rate;
  double period;
  float fold;
  float floor;
  float slope;
  float base;
};
// The base draw's pulse.
const PulseDraw& entity_base_pulse();
void entity_pulse_draw(const Mat44* matrix, const ModelRecord* shape, const Vec4& colour, float age,
                       const PulseDraw& pulse, bool alpha_times_u = false);
// A copy's matrix: the identity with its first three rows scaled by s, times
// the matrix, each element summed as matrix_multiply sums it.
void entity_pulse_matrix(Mat44* out, const Mat44* matrix, float s);
// The shape of the object's kind data, null when its handles are stale.
const ModelRecord* entity_kind_shape(const Entity* entity);

// The kind's shape (from the kind data) at the matrix, white; while the
// entity spawns, two pulsing copies instead. Nothing for stale kind data.
void entity_base_draw(Entity* entity, const Mat44* matrix);
// Mode 1: the heading follows the motion; 2: it faces the linked target
// (across the play-field surface when the target stands on the entity);
// 3, or stale kind data: the entity's touch operation on itself; any other
// mode leaves the heading alone.
void entity_base_update_heading(Entity* entity);
// The marker shape, then the marker style tinted by the kind's colour, to
// the drawing hub at the entity's position; the shared block's default
// marker stands in for a stale handle.
void entity_base_hub_items(Entity* entity);
// While one stands, the base hub items take the shared marker defaults as
// they resolved when first asked for, and each kind's markers as they
// resolved for its first entity, and entity_kind_shape each kind data's
// shape as it resolved for its first entity, instead of finding them for
// every entity: for a draw walk, in which no data loads or goes. Main
// thread; nests.
class EntityHubWalk {
 public:
  EntityHubWalk();
  ~EntityHubWalk();
  EntityHubWalk(const EntityHubWalk&) = delete;
  EntityHubWalk& operator=(const EntityHubWalk&) = delete;

 private:
  bool outer_active_;
};
// A keyed hub item at the position: the own style when it resolves, else the
// marker defaults' style, its base colour times the three scales; nothing
// when neither resolves. own_style may be null.
void entity_keyed_item_add(const Vec4* position, const DataHandle* own_style, const float* scale);
// The base class has no glow: in line, so that its glow is a bare return.
inline void entity_base_glow(Entity*) {}

// Where the hub items go: the drawing hub's hub_add_item unless a test
// installs its own.
using HubItemSink = void (*)(const Vec4* position, const HubItemStyle* style, int32_t arg_a, int32_t arg_b);
extern HubItemSink entity_hub_item_sink;

}  // namespace vantor
