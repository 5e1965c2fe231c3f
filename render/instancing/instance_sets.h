// Instance sets and batches: every frame each drawn instance of a
// definition part hands one record to the part's set, which spreads the
// records over batches of at most 46. A batch writes per instance a matrix
// and two vectors into its GPU block, in the half the frame parity selects,
// so that one frame's writes never touch what the previous frame drew from.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "core/bases/object_definition.h"
#include "platform/maths/vector_math.h"
#include "render/instancing/instanced_mesh.h"

namespace vantor {

struct InstanceRecord {
  const DefinitionPart* part = nullptr;
  const void* tag = nullptr;  // whose render parameters the face pass uses; may be null
  Vec4 scale;
  Vec4 edge_vector;
  Vec4 face_vector;
  Mat44 matrix;
  float width_factor = 0.0f;
};

struct InstanceBatch {
  uint32_t part_key = 0;
  uint32_t block_size = 0;
  uint32_t block = 0;  // GPU address; 0 when it could not be had
  uint32_t matrix_offset = 0;
  uint32_t matrix_half = 0;
  uint32_t edge_offset = 0;
  uint32_t edge_half = 0;
  uint32_t face_offset = 0;
  uint32_t face_half = 0;
  uint32_t edge_vertex_total = 0;
  uint32_t face_vertex_total = 0;
  uint32_t count = 0;
  uint32_t capacity = 0;
  // The mesh of part_key, kept from the batch's first append on (the
  // generation it was looked up in): no lookup per instance.
  const InstancedMesh* mesh = nullptr;
  uint32_t mesh_generation = 0;
  // Where block sits in this process's memory (blocks never move), kept
  // with the block it was found for.
  uint8_t* host = nullptr;
  uint32_t host_block = 0;
};

// The frame half of a set without a ready batch: frame_parity is 0 or 1.
inline constexpr int32_t kNoReadyParity = -1;

struct InstanceSet {
  std::vector<InstanceBatch*> batches;
  const void* last_tag = nullptr;
  uint32_t batches_in_use = 0;
  uint32_t batches_requested = 0;
  uint32_t mode = 3;
  uint32_t submitted = 0;
  uint32_t accepted = 0;
  uint8_t repeat_edges = 1;
  uint32_t key = 0;      // its part's name hash
  uint8_t in_frame = 0;  // listed in instance_sets_in_frame
  // The batch in use as instance_set_add last left it, when a record could
  // go straight into it (its mesh and block known), with the meshes'
  // generation and frame half it was found in and where that half's
  // regions start; null otherwise, and then the half is kNoReadyParity, one
  // no frame has, so that a match of generation and half alone tells that
  // there is a ready batch. Only the adds and resets change what it was
  // found from.
  InstanceBatch* ready = nullptr;
  uint8_t* ready_matrices = nullptr;
  uint8_t* ready_edges = nullptr;
  uint8_t* ready_faces = nullptr;
  uint32_t ready_generation = 0;
  int32_t ready_parity = kNoReadyParity;
  // Bit n: a store that leaves the ready batch holding n asks for the next
  // batch's lines (instance_set_ahead_if_near_full). Found with the ready
  // batch, as its room and the batches past it stay while it is ready.
  uint64_t ready_ahead = 0;
};

// Name hash -> set.
std::map<uint32_t, InstanceSet*>& instance_set_map();
// 0 or 1, flipped once per frame after the present.
extern int32_t frame_parity;
void frame_parity_flip();

InstanceSet* instance_set_get_or_create(const uint32_t* key);
InstanceSet* instance_set_find(const uint32_t* key);
// Only while the set has no batch.
void instance_set_allocate_batches(InstanceSet* set, uint32_t n, uint32_t capacity, uint32_t mode,
                                   uint8_t repeat_edges);

// A batch whose block cannot be allocated keeps capacity 0: nothing is
// stored in it and nothing drawn from it.
InstanceBatch* instance_batch_init(InstanceBatch* batch);
void instance_batch_free(InstanceBatch* batch);
void instance_batch_set_capacity(InstanceBatch* batch, uint32_t n);
void instance_batch_reset(InstanceBatch* batch);
uint32_t instance_batch_matrix_slot(const InstanceBatch* batch);
uint32_t instance_batch_edge_slot(const InstanceBatch* batch);
uint32_t instance_batch_face_slot(const InstanceBatch* batch);
int instance_batch_append(InstanceBatch* batch, const InstanceRecord* record);

int instance_set_add(InstanceSet* set, const InstanceRecord* record);

// The line asked for to be written: the builtin's write hint is a plain
// fetch on the baseline target. A hint only; it never faults.
[[gnu::always_inline]] inline void instance_prefetch_for_store(const uint8_t* p) {
#if defined(__x86_64__)
  asm volatile("prefetchw %0" : : "m"(*p));
#else
  __builtin_prefetch(p, 1);
#endif
}

// An instance's four matrix rows as its batch stores them: each of the
// first three times its scale, lane by lane as the plain products are, and
// the last with its w the smallest scale times the width.
using InstanceLanes = float __attribute__((vector_size(16)));
struct InstanceRows {
  InstanceLanes row[4];
};

[[gnu::always_inline]] inline InstanceLanes instance_lanes(const float* from) {
  InstanceLanes v;
  std::memcpy(&v, from, 16);
  return v;
}

// The scale goes as values: read back from a small array on the stack, it
// would wait on the stores just made.
[[gnu::always_inline]] inline void instance_rows_make(InstanceRows* out, const Vec4& scale, float width_factor,
                                                      const Mat44& matrix) {
  const float zy = scale.z <= scale.y ? scale.z : scale.y;
  const float s = scale.x < zy ? scale.x : zy;
  out->row[0] = instance_lanes(matrix.m[0]) * scale.x;
  out->row[1] = instance_lanes(matrix.m[1]) * scale.y;
  out->row[2] = instance_lanes(matrix.m[2]) * scale.z;
  out->row[3] = instance_lanes(matrix.m[3]);
  out->row[3][3] = s * width_factor;
}

// Rows and vectors made, into the batch's regions of the current half that
// start where given, counted in the batch; its mesh's vertices are the
// caller's to add.
[[gnu::always_inline]] inline void instance_batch_store_rows_uncounted(InstanceBatch* b, uint8_t* matrices,
                                                                      uint8_t* edges, uint8_t* faces,
                                                                      const InstanceRows& rows, const InstanceLanes& edge,
                                                                      const InstanceLanes& face) {
  const uint32_t n = b->count;
  uint8_t* at = matrices + n * 64;
  uint8_t* edge_at = edges + n * 16;
  uint8_t* face_at = faces + n * 16;
  std::memcpy(at, &rows.row[0], 16);
  std::memcpy(at + 16, &rows.row[1], 16);
  std::memcpy(at + 32, &rows.row[2], 16);
  std::memcpy(at + 48, &rows.row[3], 16);
  std::memcpy(edge_at, &edge, 16);
  std::memcpy(face_at, &face, 16);
  // The batch's next stores, asked for now: its block was last written two
  // frames ago and the stores would wait for each line.
  instance_prefetch_for_store(at + 64);
  instance_prefetch_for_store(at + 128);
  instance_prefetch_for_store(edge_at + 64);
  instance_prefetch_for_store(face_at + 64);
  b->count = n + 1;
}

// The same, counted with its mesh's vertices. The batch has its mesh.
// Inline, as the drawings hand over thousands a frame.
[[gnu::always_inline]] inline void instance_batch_store_rows_at(InstanceBatch* b, uint8_t* matrices, uint8_t* edges,
                                                                uint8_t* faces, const InstanceRows& rows,
                                                                const InstanceLanes& edge, const InstanceLanes& face) {
  instance_batch_store_rows_uncounted(b, matrices, edges, faces, rows, edge, face);
  const InstancedMesh* mesh = b->mesh;
  b->edge_vertex_total += mesh->edge_vertices_per_instance;
  b->face_vertex_total += mesh->face_vertices_per_instance;
}

// The instance into the batch's current half: the matrix scaled row by row
// by the scale, its last word the smallest scale times the width. The
// batch has its mesh and its block's host address.
[[gnu::always_inline]] inline void instance_batch_store(InstanceBatch* b, const Vec4& scale, float width_factor,
                                                        const Vec4& edge, const Vec4& face, const Mat44& matrix) {
  InstanceRows rows;
  instance_rows_make(&rows, scale, width_factor, matrix);
  const uint32_t parity = uint32_t(frame_parity);
  instance_batch_store_rows_at(b, b->host + b->matrix_offset + b->matrix_half * parity,
                               b->host + b->edge_offset + b->edge_half * parity,
                               b->host + b->face_offset + b->face_half * parity, rows, instance_lanes(&edge.x),
                               instance_lanes(&face.x));
}

// The set's batch in use when a record of the part's key goes straight
// into it: it has room, already holds the key's mesh and knows its block,
// as the set's last add found it, in the same generation and half. Null
// otherwise: the record goes through instance_set_add.
[[gnu::always_inline]] inline InstanceBatch* instance_set_ready_batch(const InstanceSet* set, uint32_t key) {
  InstanceBatch* b = set->ready;
  if (b != nullptr && b->count < b->capacity && b->part_key == key &&
      set->ready_generation == instanced_mesh_generation && set->ready_parity == frame_parity &&
      b->host_block == b->block)
    return b;
  return nullptr;
}

// A record into the set's ready batch, at the regions the set keeps.
[[gnu::always_inline]] inline void instance_set_store_ready(InstanceSet* set, InstanceBatch* b,
                                                            const InstanceRows& rows, const InstanceLanes& edge,
                                                            const InstanceLanes& face) {
  instance_batch_store_rows_at(b, set->ready_matrices, set->ready_edges, set->ready_faces, rows, edge, face);
}
// The same, with the vertices per instance of the batch's mesh as the caller
// read them for many records into the batch, the edges' in the low word.
[[gnu::always_inline]] inline void instance_set_store_ready_counted(InstanceSet* set, InstanceBatch* b,
                                                                    const InstanceRows& rows, const InstanceLanes& edge,
                                                                    const InstanceLanes& face, uint64_t vertices) {
  instance_batch_store_rows_uncounted(b, set->ready_matrices, set->ready_edges, set->ready_faces, rows, edge, face);
  b->edge_vertex_total += uint32_t(vertices);
  b->face_vertex_total += uint32_t(vertices >> 32);
}

// A few instances before the batch in use fills, the next batch's record
// and first lines are asked for. Hints only.
inline constexpr uint32_t kInstanceNextBatchAhead = 6;
// ... and a few instances before that, the next batch's first stores.
inline constexpr uint32_t kInstanceNextBlockAhead = 3;
void instance_set_next_batch_ahead(const InstanceSet* set, const InstanceBatch* in_use);

// Only at the two counts the hints are asked at: a batch of few instances
// would call for nothing at every store. b is the set's ready batch, whose
// counts were found with it.
[[gnu::always_inline]] inline void instance_set_ahead_if_near_full(const InstanceSet* set, const InstanceBatch* b) {
  if ((set->ready_ahead >> (b->count & 63)) & 1) instance_set_next_batch_ahead(set, b);
}

// One record's rows and lanes into the ready batch, counted as instance_set_add
// counts a stored record.
[[gnu::always_inline]] inline int instance_set_store_counted(InstanceSet* set, InstanceBatch* b, const void* tag,
                                                             const InstanceRows& rows, const InstanceLanes& edge,
                                                             const InstanceLanes& face) {
  set->submitted += 1;
  set->last_tag = tag;
  instance_set_store_ready(set, b, rows, edge, face);
  set->accepted += 1;
  instance_set_ahead_if_near_full(set, b);
  return 1;
}

// instance_set_add of a record with these fields (the scale's w is not
// read): straight into the next batch when the one in use is full and the
// next takes it as it is, else through a record.
int instance_set_add_fields_record(InstanceSet* set, const DefinitionPart* part, const void* tag, const Vec4& scale,
                                   float width_factor, const Vec4& edge_vector, const Vec4& face_vector,
                                   const Mat44& matrix);

// instance_set_add of a record with these fields, read where they lie: a
// drawing that has them at hand builds no record (the scale's w is not
// read). Most records go to the batch in use, and all instance_set_add
// would do is count and store them.
[[gnu::always_inline]] inline int instance_set_add_fields(InstanceSet* set, const DefinitionPart* part,
                                                          const void* tag, const Vec4& scale, float width_factor,
                                                          const Vec4& edge_vector, const Vec4& face_vector,
                                                          const Mat44& matrix) {
  InstanceBatch* b = instance_set_ready_batch(set, part->name_hash);
  if (b == nullptr)
    return instance_set_add_fields_record(set, part, tag, scale, width_factor, edge_vector, face_vector, matrix);
  InstanceRows rows;
  instance_rows_make(&rows, scale, width_factor, matrix);
  return instance_set_store_counted(set, b, tag, rows, instance_lanes(&edge_vector.x), instance_lanes(&face_vector.x));
}

// instance_set_add_fields with the matrix's rows already made from these
// scale, width and matrix (as instance_rows_make makes them) and the two
// vectors in lanes: a drawing storing several instances of one matrix makes
// its rows once. The fields are read only when the record goes the long way.
[[gnu::always_inline]] inline int instance_set_add_rows(InstanceSet* set, const DefinitionPart* part, const void* tag,
                                                        const InstanceRows& rows, const InstanceLanes& edge,
                                                        const InstanceLanes& face, const Vec4& scale,
                                                        float width_factor, const Mat44& matrix) {
  InstanceBatch* b = instance_set_ready_batch(set, part->name_hash);
  if (b == nullptr) {
    Vec4 edge_vector, face_vector;
    std::memcpy(static_cast<void*>(&edge_vector), &edge, 16);
    std::memcpy(static_cast<void*>(&face_vector), &face, 16);
    return instance_set_add_fields_record(set, part, tag, scale, width_factor, edge_vector, face_vector, matrix);
  }
  return instance_set_store_counted(set, b, tag, rows, edge, face);
}

// 1 when the record's part has a set and the record was stored.
int instance_submit(const InstanceRecord* record);
void instance_set_reset(InstanceSet* set);
// The sets handed a record since the last reset of all, in the order of
// their first record: only these can have anything to reset or draw.
std::vector<InstanceSet*>& instance_sets_in_frame();
// Every set back to no instances: those of the frame's list, as the others
// have had none since the last reset of all. A set's batches take records
// through the set's adds only.
void instance_sets_reset_all();

// Batches a count of instances needs: 0 gives 0 (single 0), 1-45 one batch
// (single = count), more count / 46 rounded up (single unchanged).
void instance_batch_count(uint32_t count, uint32_t* batches, uint32_t* single);

// Frees every set with its batches (tests, a fresh device).
void instance_sets_clear();

}  // namespace vantor
