#include "render/api/scene_meshes.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "data/formats/schema.h"
#include "render/api/constants.h"
#include "render/api/scene_shape_build.h"
#include "render/resources/scene_params.h"
#include "render/sim/sim_records.h"

namespace vantor {

namespace rac = render_api_constants;

namespace {

// A description's fields by the definition's record numbers: float ranges
// 1 to 10 are density, spin rate, orbit rate, node brightness, node size,
// link brightness, link end width, link middle width, pulse rate and pulse
// amplitude; triples 1 and 2 the wander rate and offset; integer ranges 1
// to 3 the max links, the attachments and the node count. Then the origin
// is the half extents, vectors A, B and C the bounds centre, the sprite and
// the ribbon scale, the fourth vector the inner box, the scalar the link
// reach and the flag byte the frame switch; the first word the bounds mode.
struct IntRanges {
  int32_t r1[2], r2[2], r3[2];
};

void float_range(RandomRangeFloat* r, const float (&pair)[2]) {
  (void)random_range_float_draw(r, pair[0], pair[0] * pair[1]);
}

void vector_copy(Vec4* to, const float (&v)[4]) { *to = Vec4{v[0], v[1], v[2], v[3]}; }

// The parameters' fields in the fixed order of their draws.
SimElementDesc* mesh_make(const SimMeshParams& p, const IntRanges& ints) {
  auto* d = new SimElementDesc;
  sim_element_desc_init(d);
  d->bounds_mode = 0;
  d->frame_enabled = p.flag;
  d->half_extents[0] = p.origin[0];
  d->half_extents[1] = p.origin[1];
  d->half_extents[2] = p.origin[2];
  d->half_extents[3] = 0.0f;
  (void)random_range_int_draw(&d->node_count_range, ints.r3[0], ints.r3[1]);
  vector_copy(&d->bounds_centre, p.vector_a);
  float_range(&d->brightness_range, p.float4);
  float_range(&d->size_range, p.float5);
  d->link_reach = p.scalar;
  float_range(&d->spin_rate_range, p.float2);
  float_range(&d->orbit_rate_range, p.float3);
  (void)random_range_int_draw(&d->max_links_range, ints.r1[0], ints.r1[1]);
  (void)random_range_int_draw(&d->attach_links_range, ints.r2[0], ints.r2[1]);
  float_range(&d->link_brightness_range, p.float6);
  float_range(&d->link_end_width_range, p.float7);
  float_range(&d->link_middle_width_range, p.float8);
  vector_copy(&d->sprite_scale, p.vector_b);
  vector_copy(&d->ribbon_scale, p.vector_c);
  float_range(&d->pulse_rate_range, p.float9);
  float_range(&d->pulse_amplitude_range, p.float10);
  (void)random_triple_float_draw(&d->wander_rate_range, p.triple1[0], p.triple1[1], rac::kMeshTripleThird);
  (void)random_triple_float_draw(&d->wander_offset_range, p.triple2[0], p.triple2[1], rac::kMeshTripleThird);
  for (float& f : d->inner_box) f = 0.0f;
  return d;
}

// low + trunc((high - low) x s), the high end never below the low one: a
// crossed pair (or a negative detail) would otherwise ask the integer draw
// for a wrapped range of up to four billion.
void scaled_range(int32_t out[2], int32_t low, int32_t high, float s) {
  const float span = float(int64_t(high) - int64_t(low)) * s;
  double add = std::isnan(span) ? 0.0 : std::trunc(double(span));
  add = std::clamp(add, -4294967296.0, 4294967296.0);
  const int64_t top = std::clamp<int64_t>(int64_t(low) + int64_t(add), std::numeric_limits<int32_t>::min(),
                                          std::numeric_limits<int32_t>::max());
  out[0] = low;
  out[1] = int32_t(std::max<int64_t>(top, low));
}

void add_desc(SimMeshDef* set, SimElementDesc* d) {
  if (set->descs.count >= set->descs.capacity) pow2_array_resize(&set->descs, set->descs.count + 1);
  set->descs.data[set->descs.count++] = d;
  ++set->object_count;
}

SimMeshParams default_params() {
  SimMeshParams p{};
  const float c = rac::kDefaultSetExtent;
  p.origin[0] = p.origin[1] = p.origin[2] = c;
  p.flag = 0;
  std::copy(std::begin(rac::kDefaultSetVectorA), std::end(rac::kDefaultSetVectorA), p.vector_a);
  std::copy(std::begin(rac::kDefaultSetVectorB), std::end(rac::kDefaultSetVectorB), p.vector_b);
  std::copy(std::begin(rac::kDefaultSetVectorC), std::end(rac::kDefaultSetVectorC), p.vector_c);
  const auto pair = [](float (&to)[2], const float (&from)[2]) { std::copy(from, from + 2, to); };
  pair(p.float2, rac::kDefaultSetFloat2);
  pair(p.float3, rac::kDefaultSetFloat3);
  pair(p.float4, rac::kDefaultSetFloat4);
  pair(p.float5, rac::kDefaultSetFloat5);
  pair(p.float6, rac::kDefaultSetFloat6);
  pair(p.float7, rac::kDefaultSetFloat7);
  pair(p.float8, rac::kDefaultSetFloat8);
  pair(p.float9, rac::kDefaultSetFloat9);
  pair(p.float10, rac::kDefaultSetFloat10);
  pair(p.triple1, rac::kDefaultSetTriple1);
  pair(p.triple2, rac::kDefaultSetTriple2);
  p.scalar = rac::kShapeDetailThreshold;  // the stored value the overlay's half size shares
  return p;
}

void default_set(SimMeshDef* set) {
  set->object_count = 0;
  for (float& f : set->spare) f = 0.0f;
  set->half_extents[0] = set->half_extents[1] = set->half_extents[2] = rac::kDefaultSetExtent;
  set->half_extents[3] = 0.0f;
  set->resource = nullptr;
  IntRanges ints{};
  std::copy(std::begin(rac::kDefaultSetInt1), std::end(rac::kDefaultSetInt1), ints.r1);
  std::copy(std::begin(rac::kDefaultSetInt2), std::end(rac::kDefaultSetInt2), ints.r2);
  std::copy(std::begin(rac::kDefaultSetInt3), std::end(rac::kDefaultSetInt3), ints.r3);
  const SimMeshParams p = default_params();
  while (set->object_count < 1) add_desc(set, mesh_make(p, ints));
}

// How many entries the definition's array holds in its data: all of them
// for a block made by code, for a loaded block those inside a loaded array
// of entries.
uint32_t entries_held(const DataHandle& handle, const SceneMeshesDef* m) {
  const uint32_t count = m->entries.count;
  if (!m->entries.data || count == 0) return 0;
  const DataBlock* block = data_handle_block(handle);
  if (!block->type) return count;
  const DataArena* arena = data_arena_get();
  const SchemaType* type = arena && arena->schema ? schema_type_find_by_name(arena->schema, rac::kSceneMeshEntryType)
                                                  : nullptr;
  uint32_t held = 0;
  while (held < count && type && data_array_is_loaded(m->entries.data, uint64_t(held) + 1, type)) ++held;
  if (held < count) spdlog::warn(rac::kMsgSceneMeshEntries, count, held);
  return held;
}

// The definition's meshes, in entry order; entries whose parameters do not
// resolve or that ask for none make nothing.
void definition_set(SimMeshDef* set, const DataHandle& handle, const SceneMeshesDef* m, float s) {
  set->object_count = 0;
  std::memcpy(&set->centre_radius, &m->set_words[0], sizeof(float));
  std::memcpy(&set->centre_jitter, &m->set_words[1], sizeof(float));
  set->spare[0] = m->vector[0];
  set->spare[1] = m->vector[1];
  set->spare[2] = m->vector[2];
  set->spare[3] = 0.0f;
  // A copy: the loaded block may go while the mesh lives; its handle then
  // goes stale and the mesh is drawn in the 48-byte layout.
  set->resource_copy = m->head;
  set->resource = &set->resource_copy;
  const auto* entries = static_cast<const SceneMeshEntry*>(m->entries.data);
  const uint32_t held = entries_held(handle, m);
  uint64_t asked = 0;
  for (uint32_t i = 0; i < held; ++i) asked += entries[i].object_count;
  if (asked > rac::kSceneMeshLimit) spdlog::warn(rac::kMsgSceneMeshLimit, asked, rac::kSceneMeshLimit);
  for (uint32_t i = 0; i < held; ++i) {
    const SceneMeshEntry& entry = entries[i];
    const auto* p = static_cast<const SimMeshParams*>(data_handle_resolve_typed(entry.params, rac::kSimMeshParamsType));
    if (!p || entry.object_count == 0) continue;
    for (uint32_t k = 0; k < entry.object_count && set->object_count < rac::kSceneMeshLimit; ++k) {
      IntRanges ints{};
      scaled_range(ints.r3, p->int3[0], p->int3[1], s);
      scaled_range(ints.r1, p->int1[0], p->int1[1], s);
      scaled_range(ints.r2, 1, p->int2_high, 1.0f);
      add_desc(set, mesh_make(*p, ints));
    }
  }
}

}  // namespace

void scene_meshes_create() {
  const FieldRenderRecord* scene = scene_params_get();
  const SceneMeshesDef* m = scene_extra_style_get();
  const float s = scene_mesh_detail;
  auto* set = new SimMeshDef;
  sim_mesh_def_construct(set);
  if (m) definition_set(set, scene->meshes_def, m, s);
  else default_set(set);
  if (!sim_mesh_set_install(&sim_job_mesh, set)) {
    pow2_array_release(&set->descs);
    delete set;
  }
}

}  // namespace vantor
