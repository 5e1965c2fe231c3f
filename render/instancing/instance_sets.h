// Instance sets and batches: every frame each drawn instance of a
// definition part hands one record to the part's set, which spreads the
// records over batches of at most 46. A batch writes per instance a matrix
// and two vectors into its GPU block, in the half the frame parity selects,
// so that one frame's writes never touch what the previous frame drew from.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/maths/vector_math.h"

namespace vantor {

struct DefinitionPart;
struct InstancedMesh;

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
// instance_set_add of a record with these fields, read where they lie: a
// drawing that has them at hand builds no record (the scale's w is not read).
int instance_set_add_fields(InstanceSet* set, const DefinitionPart* part, const void* tag, const Vec4& scale,
                            float width_factor, const Vec4& edge_vector, const Vec4& face_vector, const Mat44& matrix);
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
