/*
 * Eases the camera's framing centre and camera_fov_factor towards the entries in play, and
 * separately works out a sway offset from the hit waves. The framing boxes the followed positions
 * and moves a fraction of the remaining way on each call, so its speed depends on how often it is
 * called. Both updates write camera_framing, but one sets the centre and the other the sway.
 */
#include "game/world/camera_framing.h"

#include <algorithm>
#include <cmath>

#include "core/bases/shaped_kind.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/participants/participant.h"
#include "game/flow/frame.h"
#include "game/play/play_constants.h"
#include "game/play/play_state.h"
#include "render/camera/game_camera.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace pc = play_constants;

CameraFraming camera_framing;
float sway_phase_a = 0.0f;
float sway_phase_b = 0.0f;
float sway_rate = pc::kSwayRate;

namespace {

// a += rate × (b - a), component by component.
void stage_follow(Vec4* a, const Vec4& b, float rate) {
  // A rate of 0.25 takes a coordinate from 0 towards 8 first to 2, then to 3.5.
  a->x += rate * (b.x - a->x);
  a->y += rate * (b.y - a->y);
  a->z += rate * (b.z - a->z);
  a->w += rate * (b.w - a->w);
}

// Within half a turn either side of zero.
float phase_wrap(float phase) {
  const float turns = phase * (1.0f / pc::kSwayTurn);
  // Removes the nearest whole number of turns: 1.25 turns become 0.25, and 0.75 become -0.25. This
  // keeps the phase small, so float steps stay precise.
  return pc::kSwayTurn * (turns - std::nearbyint(turns));
}

// The fit of one axis: the box's size against the field's extent.
float axis_fit(float size, float margin, float extent, float inset) {
  const float ratio = (size - margin) / (pc::kFramingViewFactor * (extent - inset));
  if (ratio - 1.0f >= 0.0f) return pc::kFramingFitUpper;
  if (ratio > 0.0f) return ratio;
  return pc::kFramingFitLower;
}

}  // namespace

void camera_framing_update(PlaySessionObject*, float) {
  if (!pc::kFramingOption) return;
  const ScriptGameVars& v = script_game_vars;
  const ShapedKind* field = play_field_shape.get();
  const float ex = field ? field->bounds.x : 0.0f;
  const float ey = field ? field->bounds.y : 0.0f;
  // The box starts inside out, so the first point within the field sets both its sides. If no
  // entry is followed, minimum and maximum still add up to 0 and the centre eases back to the
  // origin.
  float min_x = ex, min_y = ey, max_x = -ex, max_y = -ey;
  if (v.camera_follow_entries) {
    PlayState& state = play_state();
    for (int32_t i = 0; i < state.entries_in_play; ++i) {
      PlayEntry* e = play_entry_get(state, i);
      // A null entry ends the walk; entries after it are not framed.
      if (!e) break;
      const Vec4 target = e->participant_link ? e->participant_link->position : e->spawn_position();
      Vec4* st = e->follow_stages;
      if (!v.shared_screen) {
        // Without a shared screen the stages hold the target itself, so smoothing later starts
        // from the current place.
        st[0] = st[1] = st[2] = target;
      } else {
        stage_follow(&st[0], target, pc::kFramingStageRates[0]);
        // Follows the value st[0] was given just above, so the order of these calls matters.
        stage_follow(&st[1], st[0], pc::kFramingStageRates[1]);
        stage_follow(&st[2], st[1], pc::kFramingStageRates[2]);
      }
      for (int k = 0; k < 3; ++k) {
        // All three stages widen the box, so it also covers the lagging positions and closes up
        // gradually after a quick move.
        min_x = std::min(min_x, st[k].x);
        min_y = std::min(min_y, st[k].y);
        max_x = std::max(max_x, st[k].x);
        max_y = std::max(max_y, st[k].y);
      }
    }
  }
  CameraFraming& f = camera_framing;
  if (!v.shared_screen) {
    camera_fov_factor += (1.0f - camera_fov_factor) * pc::kFramingZoomRate;
    f.centre_x += (pc::kFramingCentreFactor * (min_x + max_x) - f.centre_x) * pc::kFramingCentreRate;
    f.centre_y += (pc::kFramingCentreFactor * (min_y + max_y) - f.centre_y) * pc::kFramingCentreRate;
    return;
  }
  const float field_limit = field ? field->bounds.w : 0.0f;
  const float limit = field_limit > 0.0f ? field_limit : pc::kFramingZoomLimit;
  const float c = pc::kFramingSharedCentreFactor;
  f.centre_x += (c * ((min_x + max_x) * c) - f.centre_x) * pc::kFramingSharedCentreRate;
  f.centre_y += (c * ((min_y + max_y) * c) - f.centre_y) * pc::kFramingSharedCentreRate;
  // The axis with the larger fit decides the zoom, so the box's longer demand is met on both.
  const float t = std::max(axis_fit(max_x - min_x, pc::kFramingMarginX, ex, pc::kFramingInsetX),
                           axis_fit(max_y - min_y, pc::kFramingMarginY, ey, pc::kFramingInsetY));
  const float vf = pc::kFramingViewFactor;
  const float reach = std::max((vf * ex) / (vf * (ex * pc::kFramingFarFactor)), (vf * ey) / ((ey * limit) * vf));
  // Blends from 1 at t = 0 to reach at t = 1: a reach of 1.5 with t = 0.5 gives 1.25.
  const float target = 1.0f + t * (reach - 1.0f);
  camera_fov_factor += (target - camera_fov_factor) * pc::kFramingZoomRate;
}

void camera_sway_update(PlaySessionObject*, float) {
  const float d = sway_rate * step_length;
  sway_phase_a = phase_wrap(sway_phase_a + d * pc::kSwayPhaseFactor);
  sway_phase_b = phase_wrap(sway_phase_b + d);
  float u = 0.0f;
  // The list ends at a node without an owner, not at a null pointer.
  for (ObjectListNode* node = hit_wave_list.next; node->owner; node = node->next) {
    const auto* w = static_cast<const HitWave*>(node->owner);
    if (w->owner_link) continue;
    const float r = w->radius / w->maximum_radius;
    // The value climbs with the wave's share of its maximum radius up to the knee, then falls from
    // 1.
    const float value = r < pc::kSwayKnee ? r * pc::kSwayRise : 1.0f - (r - pc::kSwayKnee) * pc::kSwayFall;
    // Only the strongest wave counts; several do not add up. Starting from 0 also discards
    // negative values.
    u = std::max(u, value);
  }
  // Squaring weakens faint waves: u = 0.5 gives a quarter of the full strength.
  const float strength = pc::kSwayScale * u * u;
  camera_framing.sway_x = strength * std::cos(sway_phase_a) * std::cos(sway_phase_b);
  camera_framing.sway_y = strength * std::cos(sway_phase_a) * std::sin(sway_phase_b);
}

}  // namespace vantor
