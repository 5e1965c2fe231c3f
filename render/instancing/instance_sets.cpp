#include "render/instancing/instance_sets.h"

#include <cstring>
#include <new>

#include "core/bases/object_definition.h"
#include "kiln/gfx/gfx.h"
#include "render/device/gpu_heap.h"
#include "render/instancing/constants.h"
#include "render/instancing/instanced_mesh.h"

namespace vantor {
namespace ic = instancing_constants;

int32_t frame_parity = 0;

void frame_parity_flip() { frame_parity = (frame_parity + 1) % 2; }

std::map<uint32_t, InstanceSet*>& instance_set_map() {
  static auto* map = new std::map<uint32_t, InstanceSet*>();
  return *map;
}

InstanceSet* instance_set_get_or_create(const uint32_t* key) {
  InstanceSet*& slot = instance_set_map()[*key];
  if (slot == nullptr) {
    slot = new InstanceSet();
    slot->key = *key;
  }
  return slot;
}

InstanceSet* instance_set_find(const uint32_t* key) {
  auto it = instance_set_map().find(*key);
  return it == instance_set_map().end() ? nullptr : it->second;
}

InstanceBatch* instance_batch_init(InstanceBatch* b) {
  *b = InstanceBatch{};
  b->block_size = ic::kBlockSize;
  b->matrix_offset = ic::kMatrixOffset;
  b->matrix_half = ic::kMatrixHalf;
  b->edge_offset = ic::kEdgeOffset;
  b->edge_half = ic::kEdgeHalf;
  b->face_offset = ic::kFaceOffset;
  b->face_half = ic::kFaceHalf;
  if (!gpu_memory_alloc(ic::kBlockSize, ic::kBlockAlignment, ic::kBlockFlags, &b->block)) b->block = 0;
  return b;
}

void instance_batch_free(InstanceBatch* b) {
  if (b->block == 0) return;
  gpu_memory_free(b->block_size, b->block);
  b->block = 0;
  b->capacity = 0;
}

void instance_batch_set_capacity(InstanceBatch* b, uint32_t n) {
  b->capacity = b->block == 0 ? 0 : n < ic::kMaxInstances ? n : ic::kMaxInstances;
}

void instance_batch_reset(InstanceBatch* b) {
  b->count = 0;
  b->edge_vertex_total = 0;
  b->face_vertex_total = 0;
}

uint32_t instance_batch_matrix_slot(const InstanceBatch* b) {
  return b->block + b->matrix_offset + b->matrix_half * uint32_t(frame_parity);
}
uint32_t instance_batch_edge_slot(const InstanceBatch* b) {
  return b->block + b->edge_offset + b->edge_half * uint32_t(frame_parity);
}
uint32_t instance_batch_face_slot(const InstanceBatch* b) {
  return b->block + b->face_offset + b->face_half * uint32_t(frame_parity);
}

namespace {

// The batch's block in memory: one lookup while the block stays the same.
uint8_t* batch_host(InstanceBatch* b) {
  if (b->host == nullptr || b->host_block != b->block) {
    b->host = kiln::gfx::gpu_pointer(b->block);
    b->host_block = b->block;
  }
  return b->host;
}

InstanceBatch* new_batch(uint32_t capacity) {
  auto* b = new (std::nothrow) InstanceBatch;
  if (b == nullptr) return nullptr;
  instance_batch_init(b);
  instance_batch_set_capacity(b, capacity);
  return b;
}

}  // namespace

void instance_set_allocate_batches(InstanceSet* set, uint32_t n, uint32_t capacity, uint32_t mode,
                                   uint8_t repeat_edges) {
  if (!set->batches.empty()) return;
  set->mode = mode;
  set->repeat_edges = repeat_edges;
  set->batches_requested = n;
  for (uint32_t i = 0; i < n; ++i) {
    if (InstanceBatch* b = new_batch(capacity)) set->batches.push_back(b);
  }
}

namespace {

// A few instances before a batch fills, the next one's record, then its
// first stores are asked for: its block was last written two frames ago,
// and the first instance in it would wait for each of them. Hints only.

void next_batch_ahead(const InstanceBatch* next, uint32_t room) {
  if (room == kInstanceNextBatchAhead) {
    __builtin_prefetch(next);
    __builtin_prefetch(reinterpret_cast<const char*>(next) + 64);
    return;
  }
  if (room != kInstanceNextBlockAhead || next->host == nullptr || next->host_block != next->block) return;
  const uint32_t parity = uint32_t(frame_parity);
  instance_prefetch_for_store(next->host + next->matrix_offset + next->matrix_half * parity);
  instance_prefetch_for_store(next->host + next->edge_offset + next->edge_half * parity);
  instance_prefetch_for_store(next->host + next->face_offset + next->face_half * parity);
}

}  // namespace

int instance_batch_append(InstanceBatch* b, const InstanceRecord* r) {
  if (b->count >= b->capacity) return 0;
  const uint32_t key = r->part->name_hash;
  if (b->mesh == nullptr || key != b->part_key || b->mesh_generation != instanced_mesh_generation) {
    b->mesh = instanced_mesh_lookup(&key);
    b->mesh_generation = instanced_mesh_generation;
  }
  b->part_key = key;
  batch_host(b);
  instance_batch_store(b, r->scale, r->width_factor, r->edge_vector, r->face_vector, r->matrix);
  return 1;
}

std::vector<InstanceSet*>& instance_sets_in_frame() {
  static auto* sets = new std::vector<InstanceSet*>();
  return *sets;
}

namespace {

void set_ready_forget(InstanceSet* set) {
  set->ready = nullptr;
  set->ready_parity = kNoReadyParity;
}

// The counts of a batch of this capacity at which a store asks for the
// next batch's lines, as bits: where its room comes to either distance
// ahead, when the set has a batch past the one in use.
uint64_t ahead_counts(uint32_t capacity, bool next_batch) {
  uint64_t counts = 0;
  if (!next_batch) return counts;
  for (uint32_t ahead : {kInstanceNextBatchAhead, kInstanceNextBlockAhead})
    if (capacity > ahead && capacity - ahead < 64) counts |= uint64_t(1) << (capacity - ahead);
  return counts;
}

// What the inline adds read in place of the batch in use's checks, found
// as the add leaves the set: a later add of this generation and half that
// finds room there stores just as instance_set_add would.
void set_ready_find(InstanceSet* set) {
  set_ready_forget(set);
  if (!set->in_frame || set->batches_in_use == 0 || set->batches_in_use > set->batches.size()) return;
  InstanceBatch* b = set->batches[set->batches_in_use - 1];
  if (b->mesh == nullptr || b->mesh_generation != instanced_mesh_generation || b->host == nullptr ||
      b->host_block != b->block)
    return;
  const uint32_t parity = uint32_t(frame_parity);
  set->ready = b;
  set->ready_generation = instanced_mesh_generation;
  set->ready_parity = frame_parity;
  set->ready_matrices = b->host + b->matrix_offset + b->matrix_half * parity;
  set->ready_edges = b->host + b->edge_offset + b->edge_half * parity;
  set->ready_faces = b->host + b->face_offset + b->face_half * parity;
  set->ready_ahead = ahead_counts(b->capacity, set->batches_in_use < set->batches.size());
}

int set_add(InstanceSet* set, const InstanceRecord* r) {
  if (!set->in_frame) {
    set->in_frame = 1;
    instance_sets_in_frame().push_back(set);
  }
  set->submitted += 1;
  if (set->batches.empty()) return 0;
  if (set->batches_in_use == set->batches.size() && set->batches.back()->count >= set->batches.back()->capacity) {
    // A batch that could not get its block (or no room to grow) takes nothing.
    InstanceBatch* b = new_batch(set->batches.front()->capacity);
    if (b == nullptr || b->capacity == 0) {
      if (b != nullptr) instance_batch_free(b);
      delete b;
      return 0;
    }
    set->batches.push_back(b);
    set->batches_in_use += 1;
  }
  set->last_tag = r->tag;
  if (set->batches_in_use == 0) set->batches_in_use = 1;
  if (instance_batch_append(set->batches[set->batches_in_use - 1], r)) {
    set->accepted += 1;
    return 1;
  }
  if (set->batches_in_use >= set->batches.size()) return 0;
  set->batches_in_use += 1;
  const int stored = instance_batch_append(set->batches[set->batches_in_use - 1], r);
  if (stored) set->accepted += 1;
  return stored;
}

}  // namespace

int instance_set_add(InstanceSet* set, const InstanceRecord* r) {
  if (InstanceBatch* b = instance_set_ready_batch(set, r->part->name_hash)) {
    InstanceRows rows;
    instance_rows_make(&rows, r->scale, r->width_factor, r->matrix);
    return instance_set_store_counted(set, b, r->tag, rows, instance_lanes(&r->edge_vector.x),
                                      instance_lanes(&r->face_vector.x));
  }
  const int stored = set_add(set, r);
  set_ready_find(set);
  return stored;
}

namespace {

// When the set's ready batch is full and the next one has room, the key's
// mesh and its block, the next becomes the ready batch in use, just as
// instance_set_add moves on to it. Null otherwise.
InstanceBatch* set_ready_next(InstanceSet* set, uint32_t key) {
  const InstanceBatch* b = set->ready;
  if (b == nullptr || b->count < b->capacity || set->ready_generation != instanced_mesh_generation ||
      set->ready_parity != frame_parity || set->batches_in_use >= set->batches.size())
    return nullptr;
  const InstanceBatch* next = set->batches[set->batches_in_use];
  if (next->count >= next->capacity || next->mesh == nullptr || next->part_key != key ||
      next->mesh_generation != instanced_mesh_generation || next->host == nullptr || next->host_block != next->block)
    return nullptr;
  set->batches_in_use += 1;
  set_ready_find(set);
  return set->ready;
}

}  // namespace

void instance_set_next_batch_ahead(const InstanceSet* set, const InstanceBatch* in_use) {
  next_batch_ahead(set->batches[set->batches_in_use], in_use->capacity - in_use->count);
}

int instance_set_add_fields_record(InstanceSet* set, const DefinitionPart* part, const void* tag, const Vec4& scale,
                                   float width_factor, const Vec4& edge_vector, const Vec4& face_vector,
                                   const Mat44& matrix) {
  // A batch's first record, most often.
  if (InstanceBatch* b = set_ready_next(set, part->name_hash)) {
    InstanceRows rows;
    instance_rows_make(&rows, scale, width_factor, matrix);
    return instance_set_store_counted(set, b, tag, rows, instance_lanes(&edge_vector.x), instance_lanes(&face_vector.x));
  }
  InstanceRecord r;
  r.part = part;
  r.tag = tag;
  r.scale = scale;
  r.edge_vector = edge_vector;
  r.face_vector = face_vector;
  r.matrix = matrix;
  r.width_factor = width_factor;
  return instance_set_add(set, &r);
}

int instance_submit(const InstanceRecord* r) {
  if (r == nullptr || r->part == nullptr) return 0;
  InstanceSet* set = instance_set_find(&r->part->name_hash);
  return set == nullptr ? 0 : instance_set_add(set, r);
}

void instance_set_reset(InstanceSet* set) {
  for (InstanceBatch* b : set->batches) instance_batch_reset(b);
  set_ready_forget(set);
  set->batches_in_use = 0;
  set->submitted = 0;
  set->accepted = 0;
}

void instance_sets_reset_all() {
  std::vector<InstanceSet*>& sets = instance_sets_in_frame();
  for (InstanceSet* set : sets) {
    // Past the batches in use every batch is empty: the adds store only into
    // the one in use and move on from it, and each reset empties them all.
    // A set keeps dozens of batches, each a line the frame has not read.
    const std::size_t used = set->batches_in_use < set->batches.size() ? set->batches_in_use : set->batches.size();
    for (std::size_t i = 0; i < used; ++i) instance_batch_reset(set->batches[i]);
    set_ready_forget(set);
    set->batches_in_use = 0;
    set->submitted = 0;
    set->accepted = 0;
    set->in_frame = 0;
  }
  sets.clear();
}

void instance_batch_count(uint32_t count, uint32_t* batches, uint32_t* single) {
  if (count == 0) {
    *batches = 0;
    *single = 0;
  } else if (count < ic::kMaxInstances) {
    *batches = 1;
    *single = count;
  } else {
    *batches = count / ic::kMaxInstances + (count % ic::kMaxInstances != 0 ? 1 : 0);
  }
}

void instance_sets_clear() {
  for (auto& [key, set] : instance_set_map()) {
    for (InstanceBatch* b : set->batches) {
      instance_batch_free(b);
      delete b;
    }
    delete set;
  }
  instance_set_map().clear();
  instance_sets_in_frame().clear();
}

}  // namespace vantor
