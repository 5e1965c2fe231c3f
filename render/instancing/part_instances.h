// Instanced drawing of model parts: every registered part key has an
// instance group, and the frame's submissions add one instance record per
// drawn part to its group. The groups keep the records in batches of up to
// 46 (one draw each); the GPU buffers and the draws arrive with the
// instanced drawing itself. The counts are cleared for every frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/vector_math.h"

namespace vantor {

struct DefinitionPart;

// One instance of one part.
struct PartInstanceRecord {
  const DefinitionPart* part = nullptr;
  const void* kind_record = nullptr;  // the object's kind parameters, or null
  Vec4 scale;
  Vec4 colour_1{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 colour_2{1.0f, 1.0f, 1.0f, 1.0f};
  Mat44 matrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  float size = 0.0f;
};

// Part 0, scale zero, both colours white and the identity matrix; the kind
// record and the size are left to the filling code.
void part_instance_record_init(PartInstanceRecord* record);

struct InstanceGroup {
  uint32_t key = 0;
  std::vector<PartInstanceRecord> instances;  // this frame's, in submission order
  uint32_t buffers_in_use = 0;                // batches of up to 46 instances
  uint32_t submitted = 0;
  uint32_t placed = 0;
};

// The group of a part key, made empty when absent.
InstanceGroup* instance_group_get(uint32_t key);
// The group of a part key; null when the key was never registered.
InstanceGroup* instance_group_find(uint32_t key);
// Counts the submission and places the record in the group's last batch,
// opening a new batch when it is full.
void instance_group_add(InstanceGroup* group, const PartInstanceRecord* record);
// True when the record's part has a group; the record is then added to it.
bool part_instance_add(const PartInstanceRecord* record);
// Clears every group's instances and counts for the next frame.
void instance_groups_reset_all();
// Forgets every group (tests).
void instance_groups_clear();

}  // namespace vantor
