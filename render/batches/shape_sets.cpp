/*
 * Hands model instances to the play source's instance map and owns the outline segments kept for
 * each model record. shape_set_build allocates a set, sizes its parts to the record's and flattens
 * the record's shape trees into them through shape_set_part_append_segment. Parts and segments are
 * plain owning arrays without destructors, so they have to be released through the functions here.
 * Allocations do not throw: a failed one shows up as a false result or as missing segments.
 */
#include "render/batches/shape_sets.h"

#include <algorithm>
#include <new>

#include "render/batches/constants.h"
#include "render/batches/shape_tree.h"
#include "render/batches/transform_steps.h"
#include "render/play/play_source.h"

namespace vantor {
namespace bc = batch_constants;

namespace {
void submit(const void* owner, const ModelRecord* record, const ModelInstanceParams* params) {
  ModelInstanceRecord r;
  r.model_record = record;
  r.owner = owner;
  r.position = Vec4{params->position[0], params->position[1], params->position[2], 1.0f};
  r.colour_b = params->colour_b;
  r.colour_a = params->colour_a;
  r.transform = params->transform;
  r.scale = params->scale * bc::kInstanceScale;
  render_play_source().model_instance_map_insert(&r);
}

// Resetting the part after the delete leaves a null pointer and zero counts, so emptying it again
// frees nothing twice.
void part_empty(ShapeSetPart* part) {
  delete[] part->segments;
  *part = ShapeSetPart{};
}
}  // namespace

void model_instance_submit(const void* owner, const Model* model, const ModelInstanceParams* params) {
  if (owner == nullptr || model == nullptr || params == nullptr) return;
  submit(owner, model->model_record, params);
}

// No argument is tested on this path: params must be valid, and the instance goes in with a null
// owner.
void model_instance_submit_record(const ModelInstanceParams* params, const ModelRecord* model_record) {
  submit(nullptr, model_record, params);
}

bool shape_set_parts_append(ShapeSet* set, int32_t n) {
  // The parts array does not grow here: with capacity 4 and 3 parts in use, asking for 2 more
  // fails and leaves the set as it was.
  if (set->part_capacity - set->part_count < n) return false;
  for (int32_t i = 0; i < n; ++i) set->parts[set->part_count + i] = ShapeSetPart{};
  set->part_count += n;
  return true;
}

void shape_set_parts_free(ShapeSetPart* parts, int32_t n) {
  for (int32_t i = 0; parts != nullptr && i < n; ++i) part_empty(&parts[i]);
  delete[] parts;
}

// Existing parts are emptied and not carried over, even when the capacity stays the same and the
// array is reused. An n above new_capacity ends in false with no parts in use.
bool shape_set_parts_resize(ShapeSet* set, int32_t n, int32_t new_capacity) {
  for (int32_t i = 0; i < set->part_count; ++i) part_empty(&set->parts[i]);
  set->part_count = 0;
  if (set->part_capacity != new_capacity) {
    delete[] set->parts;
    // Cleared before the new allocation, so a failure leaves a valid empty set and no pointer to
    // freed memory.
    set->parts = nullptr;
    set->part_capacity = 0;
    if (new_capacity > 0) {
      set->parts = new (std::nothrow) ShapeSetPart[size_t(new_capacity)];
      if (set->parts == nullptr) return false;
      set->part_capacity = new_capacity;
    }
  }
  return n != 0 ? shape_set_parts_append(set, n) : true;
}

bool shape_set_part_reallocate(ShapeSetPart* part, int32_t new_capacity) {
  if (part->capacity >= new_capacity) return true;
  auto* storage = new (std::nothrow) ShapeSegment[size_t(new_capacity)];
  if (storage == nullptr) return false;
  // The old array is freed after the copy, and a failed allocation returns before this point, so
  // the part keeps its segments either way.
  std::copy(part->segments, part->segments + part->segment_count, storage);
  delete[] part->segments;
  part->segments = storage;
  part->capacity = new_capacity;
  return true;
}

void shape_set_part_append_segment(ShapeSetPart* part, const Vec4* start, const Vec4* end, const Vec4* colour) {
  constexpr int32_t n = 1;
  if (part->capacity - part->segment_count < n) {
    // Capacity grows by half, by at least 4, and is rounded up to a multiple of 4: 0, 4, 8, 12,
    // then 12 + 6 = 18 becomes 20.
    const int32_t step = part->capacity > 7 ? part->capacity / 2 : 4;
    int32_t wanted = std::max(part->segment_count + n, part->capacity + step);
    wanted = (wanted + 3) & ~3;
    if (!shape_set_part_reallocate(part, wanted)) return;
  }
  ShapeSegment& s = part->segments[part->segment_count++];
  s = ShapeSegment{};
  s.start = *start;
  s.end = *end;
  s.colour = *colour;
}

void shape_set_build(ModelRecord* record) {
  if (record == nullptr || record->shape_set != nullptr) return;
  auto* set = new (std::nothrow) ShapeSet;
  // Attached before it is filled: if the parts cannot be allocated the record keeps an empty set
  // and later calls return at the top. If the set itself could not be allocated the pointer stays
  // null and a later call tries again.
  record->shape_set = set;
  if (set == nullptr) return;
  set->side_sign = record->side_sign;
  if (!shape_set_parts_resize(set, record->part_count, record->part_count)) return;
  // The items are shape trees over the record's points, each flattened
  // under the record's node transform.
  Mat44 identity, node;
  mat44_identity(&identity);
  transform_compose(&node, &identity, record->node_steps, record->node_step_count);
  const ShapeTreePoints points{record->points, record->point_count};
  for (int32_t i = 0; i < set->part_count && record->parts != nullptr; ++i) {
    const ModelPart& part = record->parts[i];
    for (int32_t j = 0; j < part.item_count; ++j)
      shape_tree_flatten(&set->parts[i], &node, &points, static_cast<const ShapeNode*>(part.items[j]), 0);
  }
}

void shape_set_destroy(ShapeSet* set) {
  if (set == nullptr) return;
  ShapeSetPart* parts = set->parts;
  const int32_t count = set->part_count;
  set->parts = nullptr;
  set->part_count = 0;
  set->part_capacity = 0;
  shape_set_parts_free(parts, count);
  delete set;
}

void shape_set_release(ModelRecord* record) {
  if (record == nullptr) return;
  // Destroy before clearing, since the record holds the pointer to free; a second release then
  // passes null, which is ignored.
  shape_set_destroy(record->shape_set);
  record->shape_set = nullptr;
}

}  // namespace vantor
