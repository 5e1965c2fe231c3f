/*
 * Turns each entry description of an object's kind record into a shape instance, attaches it to
 * the scene view and keeps the pointer in render_entries. The WorldObject destructor later
 * detaches, releases and deletes those instances. Entries are appended without clearing, so a
 * second call on the same object adds a second set.
 */
#include <cstdint>

#include "entities/world/constants.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "platform/maths/vector_math.h"
#include "render/api/scene_view.h"
#include "render/resources/scene_params.h"
#include "render/resources/shape_instance.h"

namespace vantor {

namespace wc = world_constants;

void object_build_render_entries(WorldObject* object) {
  for (uint32_t i = 0;; ++i) {
    // Resolved again on every pass, so the record pointer is not held across the create and attach
    // calls below. If it stops resolving, the build ends and keeps the entries made so far.
    const auto* record = static_cast<const KindParamRecord*>(data_handle_resolve(object->kind_params));
    if (!record || i >= record->entry_descriptions.count) return;
    const EntryDescription& d = static_cast<const EntryDescription*>(record->entry_descriptions.data)[i];
    // Scale first, then the turns about x, y and z, then the offset.
    Mat44 identity, m, r;
    mat44_identity(&identity);
    const Vec4 scale{d.entry_scale[0], d.entry_scale[1], d.entry_scale[2], 0.0f};
    matrix_scale(&m, &identity, &scale);
    const Vec4 axes[3] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    for (int a = 0; a < 3; ++a) {
      rotation_from_axis_angle(&r, &axes[a], d.entry_angles[a] * wc::kEntryAngleScale);
      matrix_multiply(&m, &m, &r);
    }
    // Written over the fourth row after the turns, so the offset is neither scaled nor turned.
    m.m[3][0] = d.entry_offset[0];
    m.m[3][1] = d.entry_offset[1];
    m.m[3][2] = d.entry_offset[2];
    m.m[3][3] = 1.0f;
    // A description whose resource does not resolve has nothing to show.
    const auto* resource = static_cast<const PropItemDef*>(data_handle_resolve(d.entry_resource));
    if (!resource) continue;
    ShapeInstance* entry = shape_instance_create(resource->resource_name, &m, d.entry_colour, d.entry_param);
    if (!entry) continue;
    shape_instance_set_tag(entry, d.entry_label);
    scene_view_attach(scene_view(), entry);
    object->render_entries.push_back(entry);
    object->step_extras_maybe = 1;
  }
}

}  // namespace vantor
