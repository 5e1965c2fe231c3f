// One search of a wave list for a pass over many mesh points, while the
// waves stand still: which wave acts, its fade and its shape, worked out
// once, and each point's shade, tint and push from them.
#pragma once

#include <cstdint>

#include "platform/maths/grid_wave.h"

namespace vantor {

struct GridWavePlan;
using GridWavePlanApply = int32_t (*)(const GridWavePlan&, Vec4*, int32_t, float*, float*, Vec4*, uint8_t*);

struct GridWavePlan {
  GridWaveList list;
  // The wave every point finds (a running mode 0 or 1 one answers before any
  // ring's distance counts); null when the answer depends on the point.
  const GridWave* wave = nullptr;
  float fade = 0.0f;
  bool same_push = false;  // the push takes the shading's width and power
  GridWavePlanApply apply = nullptr;
};

// The plan over the list as it stands; the waves must not change while it
// is used.
void grid_wave_plan(const GridWaveList& list, GridWavePlan* plan);

// grid_wave_apply over the plan's list, with the same results.
inline int32_t grid_wave_apply_planned(const GridWavePlan& plan, Vec4* point, int32_t index, float* shade,
                                       float* tint_keep, Vec4* tint_add, uint8_t* tinted) {
  return plan.apply(plan, point, index, shade, tint_keep, tint_add, tinted);
}

}  // namespace vantor
