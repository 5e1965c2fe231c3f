// The spawn patterns of the entity factory: rings, lines, edge lines,
// corner anchors, scatter, clusters and placements clear of the players.
// Each computes a position and a heading per entity and asks create_entity
// for them one at a time, in a fixed order; random draws all come from
// game_random. Main thread only.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"
#include "platform/maths/vector_math.h"

namespace vantor {

struct SpawnPlacement {
  Vec4 position;
  float heading = 0.0f;
};

// Ring around a centre in the plane across the field's surface there.
void spawn_entity_ring(int32_t kind, const Vec4* centre, int32_t count, float radius);

// Lines and the cluster.
void spawn_entity_line(int32_t kind, const Vec4* a, const Vec4* b, int32_t count);
void spawn_entity_line_with_heading(int32_t kind, const Vec4* a, const Vec4* b, int32_t count, float heading);
void spawn_entity_edge_line(int32_t kind, int32_t side);
void spawn_type_54_cluster(const Vec4* position, const Vec4* direction, int32_t count, float scatter);

// Position choosers.
void choose_anchor_near_target(Vec4* out);
void placement_candidate(SpawnPlacement* out, uint32_t side, const Vec4* point);

// Shared rule: a random side's heading (one generator draw).
float side_heading();

// Rings in fixed planes.
void spawn_ring_flat(int32_t kind, int32_t count);
void spawn_ring_upright(int32_t kind, bool mirrored, int32_t count);
void spawn_ring_tilted(int32_t kind, float tilt, int32_t count);
void spawn_ring_on_sphere(int32_t kind, float polar, int32_t count);
void spawn_ring_at_depth(int32_t kind, int32_t count, float depth);
void spawn_ring_at_depth_facing(int32_t kind, int32_t count, float depth, float heading);
void spawn_ring_on_axis(int32_t kind, bool use_pattern_radius, int32_t count);

// Placement clear of the players.
Vec4 find_point_clear_of_targets(float min_distance);
Vec4 find_point_in_target_band(float min_distance, float max_distance);
Entity* spawn_clear_of_targets(int32_t kind, float min_distance);
Entity* spawn_in_target_band(int32_t kind, float min_distance, float max_distance);
Entity* spawn_clear_standard(int32_t kind);
Entity* spawn_clear_countdown(int32_t kind);

// Edge lines, corner anchors and scatter.
void spawn_edge_line(int32_t kind, int32_t side, bool mirrored);
Entity* spawn_at_anchor(int32_t kind, int32_t index);
void spawn_at_all_anchors(int32_t kind);
Entity* spawn_at_chosen_anchor(int32_t kind);
SpawnPlacement choose_placement_near_target();
void spawn_scatter(int32_t kind, const Vec4* centre, float scatter, int32_t count);

// Rings and rows on the field's surface.
void spawn_ring_around_target(int32_t kind, int32_t count, float radius);
void spawn_ring_around_point(int32_t kind, int32_t count, const Vec4* centre, float radius, float start_angle);
void spawn_rows_around_point(int32_t kind, int32_t count, const Vec4* centre, float heading, float first_distance,
                             float spacing);

}  // namespace vantor
