/*
 * Turns lengths into point counts, allocates and releases the three arrays of a mesh, and logs why
 * a build was refused. A builder gets its counts from mesh_axis_count, passes the totals to
 * mesh_arrays_allocate, fills the arrays and gives them to its caller through
 * mesh_arrays_hand_out. Handing out copies only pointers and counts, so the receiver then holds
 * the sole duty to call mesh_arrays_free. The failure switch for tests is a plain global without
 * locking.
 */
#include "shapes/mesh_records.h"

#include <cmath>
#include <new>

#include <spdlog/spdlog.h>

#include "platform/maths/float_convert.h"
#include "shapes/constants.h"

namespace vantor {

namespace sk = shape_constants;

ShapePartRecord* shape_part_record_init(ShapePartRecord* r) {
  const ShapeTuning& t = shape_tuning();
  r->position = Vec4{};
  r->normal = Vec4{0.0f, 0.0f, t.default_normal_z, 0.0f};
  r->normal_offset = Vec4{};
  r->aux_vector = Vec4{};
  r->accumulator = Vec4{};
  r->frame_position = Vec4{};
  r->highlight_colour[0] = r->highlight_colour[1] = r->highlight_colour[2] = 0.0f;
  r->colour[0] = t.colour_default_r;
  r->colour[1] = t.colour_default_g;
  r->colour[2] = t.colour_default_b;
  r->colour[3] = 1.0f;
  r->base_colour[0] = t.colour_default_g;
  r->base_colour[1] = 0.0f;
  r->base_colour[2] = t.blend_factor;
  r->base_colour[3] = t.colour_default_b;
  r->weight = 1.0f;
  r->step_input[0] = r->step_input[1] = 0.0f;
  r->gain = 1.0f;
  r->fade = 0.0f;
  r->tag = 0;
  for (float& f : r->tint) f = 1.0f;
  r->step_flag = 0;
  r->highlight_on = 0;
  return r;
}

int32_t mesh_coarse_ceil(float coarse) { return double_to_int32_saturating(double(float(std::ceil(double(coarse))))); }

bool mesh_spacing_usable(float spacing) { return std::isfinite(spacing) && spacing > 0.0f; }

// Rounds up to whole blocks: a coarse count of 2.1 becomes 3, giving 3 * mesh_block_size points. A
// zero length gives 0, which is not the -1 of an unusable spacing.
int64_t mesh_axis_count(float length, float spacing) {
  if (!mesh_spacing_usable(spacing)) return -1;
  const float coarse = mesh_block_size_inv * length / spacing;
  return int64_t(mesh_coarse_ceil(coarse)) * mesh_block_size;
}

namespace {

int32_t g_failing_array = -1;

template <typename T>
T* allocate(int64_t count, int32_t array) {
  // The switch is cleared as it fires, so one request fails and the next one for the same array
  // goes through.
  if (g_failing_array == array) {
    g_failing_array = -1;
    return nullptr;
  }
  // A count of zero still yields a non-null pointer, so null means failure alone.
  return new (std::nothrow) T[size_t(count)];
}

template <typename T>
bool within(int64_t count) {
  // Dividing the limit, rather than multiplying the count, keeps a huge count from overflowing the
  // test.
  return count >= 0 && count <= sk::kMeshArrayByteLimit / int64_t(sizeof(T));
}

}  // namespace

MeshRefusal mesh_arrays_allocate(int64_t records, int64_t links, int64_t cells, MeshArrays* out) {
  if (records > sk::kMeshRecordLimit || !within<ShapePartRecord>(records) || !within<ShapeLinkRecord>(links) ||
      !within<ShapeQuadRecord>(cells))
    return kMeshTooLarge;
  MeshArrays a;
  a.records = allocate<ShapePartRecord>(records, 0);
  a.links = allocate<ShapeLinkRecord>(links, 1);
  a.cells = allocate<ShapeQuadRecord>(cells, 2);
  // All three requests have been made by now; deleting a null pointer does nothing, so one call
  // releases whichever succeeded. On refusal *out keeps its former contents.
  if (!a.records || !a.links || !a.cells) {
    mesh_arrays_free(a.records, a.links, a.cells);
    return kMeshNoMemory;
  }
  for (int64_t i = 0; i < records; ++i) shape_part_record_init(&a.records[i]);
  a.record_count = int32_t(records);
  a.link_count = int32_t(links);
  a.cell_count = int32_t(cells);
  *out = a;
  return kMeshBuilt;
}

void mesh_arrays_fail_next_for_testing(int32_t array) { g_failing_array = array; }

void mesh_arrays_hand_out(const MeshArrays& a, ShapePartRecord** records, ShapeLinkRecord** links,
                          ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t* cell_count) {
  *record_count = a.record_count;
  *records = a.records;
  *link_count = a.link_count;
  *links = a.links;
  *cell_count = a.cell_count;
  *cells = a.cells;
}

void mesh_refusal_log(int32_t kind, MeshRefusal refusal) {
  // Any value not tested here, kMeshBuilt included, reads as out of memory.
  const char* why = refusal == kMeshBadSpacing      ? sk::kMsgBadSpacing
                    : refusal == kMeshTooFewPoints  ? sk::kMsgTooFewPoints
                    : refusal == kMeshTooLarge      ? sk::kMsgTooLarge
                                                    : sk::kMsgNoMemory;
  spdlog::warn(sk::kMsgGridTooSmall, kind, why);
}

void mesh_arrays_free(ShapePartRecord* records, ShapeLinkRecord* links, ShapeQuadRecord* cells) {
  delete[] records;
  delete[] links;
  delete[] cells;
}

}  // namespace vantor
