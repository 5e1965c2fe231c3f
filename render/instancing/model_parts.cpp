/*
 * Turns a model's two part lists into keyed instance sets and meshes. The kind's name selects a
 * row of batch settings, and each part's key, hashed from the model and part names, then finds
 * both its set and its mesh. The same capacity goes to both, so they agree on the instance count.
 */
#include "render/instancing/model_parts.h"

#include <cstdio>
#include <cstring>

#include "core/objects/hashes.h"
#include "render/instancing/constants.h"
#include "render/instancing/instance_sets.h"
#include "render/instancing/instanced_mesh.h"

namespace vantor {
namespace ic = instancing_constants;

const ic::KindBatchRow& model_parts_kind_row(const char* name) {
  if (name != nullptr) {
    for (const ic::KindBatchRow& row : ic::kKindRows)
      if (std::strcmp(row.name, name) == 0) return row;
  }
  return ic::kDefaultKindRow;
}

namespace {

// False when a part's mesh was built before: the rest of the list is not
// looked at.
bool register_list(const ObjectDefinition* model, std::vector<DefinitionPart>& parts, const char* format,
                   const ic::KindBatchRow& row, const char* kind_name, uint8_t repeat_edges) {
  for (DefinitionPart& part : parts) {
    char text[ic::kKeyTextBytes];
    std::snprintf(text, sizeof text, format, model->name.c_str(), part.name.c_str());
    // Stored before the calls below, which both look up by this field's address.
    part.name_hash = string_hash31(text);
    // The meshes' indices are 16-bit: a large part takes fewer per batch.
    const uint32_t capacity = instanced_mesh_instance_limit(&part, row.capacity);
    instance_set_allocate_batches(instance_set_get_or_create(&part.name_hash), row.buffers, capacity,
                                  row.blend_mode, repeat_edges);
    InstancedMesh* mesh = instanced_mesh_lookup(&part.name_hash);
    // The part's set is already allocated even when the walk stops here; parts after it keep the
    // name_hash they had.
    if (mesh->built) return false;
    instanced_mesh_build(mesh, &part, kind_name, capacity);
  }
  return true;
}

}  // namespace

void instanced_part_register(ObjectDefinition* model, const void* kind_definition) {
  if (model == nullptr || kind_definition == nullptr) return;
  const char* kind_name = *static_cast<const char* const*>(kind_definition);
  const ic::KindBatchRow& row = model_parts_kind_row(kind_name);
  // The result is ignored, so a first list that stops early does not keep the second from being
  // walked.
  register_list(model, model->parts, ic::kFirstListKeyFormat, row, kind_name, 1);
  register_list(model, model->tagged_parts, ic::kSecondListKeyFormat, row, kind_name, 0);
}

}  // namespace vantor
