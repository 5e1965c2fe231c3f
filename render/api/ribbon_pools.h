// The render layer's pools of path ribbons, one per pooled kind (base, A,
// B): a spawn takes storage from the kind's pool, builds the ribbon there,
// gives it its path (from a path file or from points) and its textures;
// every frame the scene update advances each live ribbon and gives it back
// to its pool when it reports finished, and the scene's draw handler draws
// them. Main thread only.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

class PathRibbon;

struct RibbonSpawn {
  int32_t kind = 0;                  // ribbon_constants::kKindBase, kKindA or kKindB
  const char* path_file = nullptr;   // a path file, or null for points
  const Vec4* points = nullptr;      // the path built in code
  int32_t point_count = 0;
  float point_width = 1.0f;
  const char* texture = nullptr;     // texture names (null: none)
  const char* second_texture = nullptr;
  const Mat44* placement = nullptr;  // kinds A and B; null keeps the identity
  float life = 0.0f;                 // kinds A and B
  float fade_time = 0.0f;
  float scale = 1.0f;                // kind A's width
};

// The new ribbon, or null when the kind's pool is full, the kind is not
// pooled or the ribbon has no path of two points.
PathRibbon* ribbon_spawn(const RibbonSpawn& spawn);
// One update of every live ribbon; the finished ones go back to their pools.
void ribbon_pools_update(float dt);
// Draws every live ribbon.
void ribbon_pools_draw();
uint32_t ribbons_draw_handler(uint32_t);
// Live ribbons of all pools.
uint32_t ribbon_pools_live();
// Gives every ribbon back (the end of a play, or the exit).
void ribbon_pools_clear();

}  // namespace vantor
