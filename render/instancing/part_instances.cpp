/*
 * Collects a frame's part instances in one process-wide map of groups. A key needs a group from
 * instance_group_get first; part_instance_add then copies records in and returns false for a key
 * without one. The reset empties groups but leaves them registered.
 */
#include "render/instancing/part_instances.h"

#include <map>

#include "core/object_definition.h"

namespace vantor {

namespace {
// Instances one draw takes.
constexpr uint32_t kInstancesPerBuffer = 46;

std::map<uint32_t, InstanceGroup>& groups() {
  static std::map<uint32_t, InstanceGroup> map;
  return map;
}
}  // namespace

void part_instance_record_init(PartInstanceRecord* r) {
  r->part = nullptr;
  r->scale = Vec4{};
  r->colour_1 = r->colour_2 = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
  mat44_identity(&r->matrix);
}

InstanceGroup* instance_group_get(uint32_t key) {
  // Map nodes do not move, so the returned pointer holds until instance_groups_clear.
  InstanceGroup& g = groups()[key];
  g.key = key;
  return &g;
}

InstanceGroup* instance_group_find(uint32_t key) {
  auto it = groups().find(key);
  return it == groups().end() ? nullptr : &it->second;
}

void instance_group_add(InstanceGroup* group, const PartInstanceRecord* record) {
  group->submitted += 1;
  // Tested before placed rises: 0 opens the first batch and 46 the second, so 47 records use two.
  if (group->placed % kInstancesPerBuffer == 0) group->buffers_in_use += 1;
  group->instances.push_back(*record);
  group->placed += 1;
}

bool part_instance_add(const PartInstanceRecord* record) {
  if (record->part == nullptr) return false;
  InstanceGroup* group = instance_group_find(record->part->name_hash);
  if (group == nullptr) return false;
  instance_group_add(group, record);
  return true;
}

void instance_groups_reset_all() {
  for (auto& [key, g] : groups()) {
    // The vector keeps its capacity for the next frame's records.
    g.instances.clear();
    g.buffers_in_use = 0;
    g.submitted = 0;
    g.placed = 0;
  }
}

void instance_groups_clear() { groups().clear(); }

}  // namespace vantor
