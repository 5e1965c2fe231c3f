// Binding a world object to its definition and applying its kind parameters.
#pragma once

#include "entities/world/world_object.h"
#include "render/api/render_objects.h"

namespace vantor {

// Appends the parts of the named definition: every part of the first list,
// a thinned selection of the second. Without a definition nothing changes.
void object_bind_definition(WorldObject* object, const char* name);
// For an object made with its parts deferred: the parts of the definition
// its construction found, then object_bind_definition of the name, each
// array sized once for both.
void object_bind_definition_after(WorldObject* object, const char* name);
// The definition cache's entry for the object's name, loaded at once on a
// miss; null for an empty name or one that does not load.
const ObjectDefinition* definition_lookup(WorldObject* object);
// Copies a record into the object (null: only the outline rule applies).
void object_apply_params(WorldObject* object, const KindParamRecord* record);
// The common parameter step of every kind's set-up.
void entity_apply_kind_params(WorldObject* object);
// Hands the resource to every render object of the object.
void object_parts_apply(WorldObject* object, const PartDescription* resource);
// Builds the object's render entries from its kind record.
void object_build_render_entries(WorldObject* object);

}  // namespace vantor
