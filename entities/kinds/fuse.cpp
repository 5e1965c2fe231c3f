/*
 * Runs a fuse entity from set-up to burn-out. A lighting hit sets fuse_lit and zeroes fuse_timer;
 * update advances the timer only while lit and kills the entity once the delay is reached.
 * prepare_draw reads the same timer through fuse_marker_factor to size the second outline.
 */
#include "entities/kinds/fuse.h"

#include <new>

#include "entities/entity/grid_queries.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"
#include "render/batches/shape_outline.h"

namespace vantor {

namespace kc = kind_constants;

FuseEntity::FuseEntity(const Vec4* at) : Entity(at, kc::kFuseType, kc::kFuseDataName) {
  fuse_timer = 0.0f;
  fuse_lit = 0;
  radius = kc::kFuseRadius;
  flags |= kc::kFuseFlags;
  scale_x = scale_y = scale_z = kc::kFuseSize;
  colour_set(colour, kc::kFuseColour);
  outline_points = kc::kFuseOutline;
  outline_point_count = 8;
  // The entity drawing hands the fuse to its own draw, which adds the
  // outline that shows the time left.
  draw_options |= kc::kFuseOwnDraw;
  entity_activate_kind(this);
}

// The storage must be non-null and sized and aligned for a FuseEntity, as placement new requires.
FuseEntity* fuse_setup(void* storage, const Vec4* position) { return new (storage) FuseEntity(position); }

void FuseEntity::hit(const HitRecord* record) {
  if (record->kind == kc::kFuseLightingHit) {
    fuse_lit = 1;
    fuse_timer = 0.0f;
    return;
  }
  kill(record);
}

void FuseEntity::update() {
  colour_set(colour, kc::kFuseColour);
  if (fuse_lit) {
    fuse_timer += world_services().step_length();
    // Reaching the delay exactly already counts as burnt.
    if (!(fuse_timer < kc::kFuseDelay)) {
      const HitRecord burnt{this, this, kc::kFuseBurnOutHit, 0};
      kill(&burnt);
    }
  }
  velocity = v4_mul(velocity, kc::kFuseDamping);
  entity_grid_query_job(this, radius, 1.0f);
}

float fuse_marker_factor(const FuseEntity* fuse) {
  // An unlit fuse has its timer at 0 and so gets the full factor; half the delay burnt gives half
  // of it, and an overshoot is held at 0.
  const float d = kc::kFuseDelay - fuse->fuse_timer;
  const float left = d >= 0.0f ? d : 0.0f;
  return (left * kc::kFuseSpread) * kc::kFuseMarkerFactor;
}

void FuseEntity::prepare_draw(const Mat44* placement) {
  const float f = fuse_marker_factor(this);
  const Vec4 c = v4_from(colour);
  const auto* points = reinterpret_cast<const Vec3*>(outline_points);
  // A negative count becomes 0 here, since casting -1 straight to uint32_t would give 4294967295
  // points.
  const uint32_t count = outline_point_count > 0 ? uint32_t(outline_point_count) : 0;
  RenderParamBlock block;
  const Vec4 s{scale_x, scale_y, scale_z, 0.0f};
  render_param_block_fill(&block, placement, &s, &c, &c, &c, points, count);
  batch_add_transformed_shape_b(&block);
  // At factor 0 the second outline shrinks to a point but is still submitted.
  const Vec4 s2{scale_x * f, scale_y * f, scale_z * f, 0.0f};
  render_param_block_fill(&block, placement, &s2, &c, &c, &c, points, count);
  batch_add_transformed_shape_b(&block);
}

void FuseEntity::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

}  // namespace vantor
