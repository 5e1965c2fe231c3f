// A visitor of the world's objects a run at a time, for a pass with many
// objects a frame: it keeps what it needs in registers across a run, and
// the walk calls it once a run instead of once an object.
#pragma once

#include <cstddef>
#include <cstdint>

#include "render/play/play_source.h"

namespace vantor {

// The type number whose entities' items take their radius and second
// colour: of every other entity a run's view leaves those two unread, as
// their lines are lines more a member that no item needs.
inline constexpr int32_t kFieldRunSourceType = 3;

// What the entities' fill reads of an entity, and no more: an entity
// spans eleven lines, and a field read only here is a line more fetched
// for each member. Its members as FieldObjectView's.
// The colour is followed by a field every view holds: its three and that
// word load as one.
struct FieldEntityView {
  Vec4 position_copy;
  float colour[3];
  uint32_t object_flags;
  int32_t type_number;
  int32_t entity_type;
  // Of kFieldRunSourceType only; not written for the others.
  float radius;
  float colour2[3];
};

// The run view of an entity's view, as a walk that knows runs builds it
// (the fields it leaves unread here zero): the plain form, for walks that
// have only the views.
inline FieldEntityView field_entity_view(const FieldObjectView& o) {
  FieldEntityView v{};
  v.position_copy = o.position_copy;
  v.object_flags = o.object_flags;
  v.type_number = o.type_number;
  v.entity_type = o.entity_type;
  for (int i = 0; i < 3; ++i) v.colour[i] = o.colour[i];
  if (o.type_number == kFieldRunSourceType) {
    v.radius = o.radius;
    for (int i = 0; i < 3; ++i) v.colour2[i] = o.colour2[i];
  }
  return v;
}

// A walk that knows runs builds a run's views before it visits any of
// them, so only a visitor whose visits change no object, nor the list, may
// take them. Other walks still call visit() for each object.
class FieldObjectRunVisitor : public FieldObjectVisitor {
 public:
  // Visits the views in order; false once one of them ended the walk (the
  // rest not visited).
  virtual bool visit_run(const FieldEntityView* views, std::size_t count) = 0;
};

// The views a walk builds before it hands them over.
inline constexpr std::size_t kFieldObjectRunLength = 16;

}  // namespace vantor
