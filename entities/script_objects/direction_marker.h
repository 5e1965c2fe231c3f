// The direction marker (type 64): it stays a fixed distance from its anchor
// entity on the play-field surface, pointing toward its target entity, and
// is drawn only while both are set. Its colours come from the shared
// block's colour schemes (by participant index) or from its own kind block;
// two of them fade back to the first after a flash.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class DirectionMarker : public Entity {
 public:
  // direction_marker_init.
  DirectionMarker(const Vec4* position, Entity* anchor, Entity* target, uint32_t variant);
  // direction_marker_destroy: the marker leaves direction_markers.
  ~DirectionMarker() override;

  // direction_marker_update.
  void update() override;
  // direction_marker_draw: the shared drawing, only with both ends set.
  void submit_shapes() override;
  // direction_marker_world_matrix.
  Mat44* compute_matrix(Mat44* result) override;
  // direction_marker_bounce: mirrored whatever the motion's sense.
  void on_contact(const Vec4* normal) override;
  // direction_marker_kind_name.
  virtual const char* kind_name(uint32_t variant) const;
  // Two operations that do nothing.
  void glow() override {}
  void hub_items() override {}

  Entity* anchor = nullptr;
  Entity* target = nullptr;
  ObjectListNode marker_link{this};
  Vec4 reserved_vector;
  Vec4 surface_up;
  int32_t colour_index = -1;
  float pulse = 0.0f;
  float pulse_countdown = 0.0f;
};

// Every marker, oldest first.
OwningObjectList& direction_markers();
void direction_markers_clear();

DirectionMarker* direction_marker_init(void* storage, const Vec4* position, Entity* anchor, Entity* target,
                                       uint32_t variant);
// The kind name of a variant: 0, 1, 2, and 3 or more.
const char* direction_marker_kind_name(uint32_t variant);
// A colour scheme by participant index; -1 or an index past the table
// takes the marker's own kind colours. The index is kept either way.
void direction_marker_set_colours(DirectionMarker* marker, int32_t index);
// Stores the anchor and applies the current colour scheme again.
void direction_marker_set_anchor(DirectionMarker* marker, Entity* anchor);
inline Entity* direction_marker_anchor(const DirectionMarker* m) { return m->anchor; }
inline Entity* direction_marker_target(const DirectionMarker* m) { return m->target; }
inline void direction_marker_set_target(DirectionMarker* m, Entity* target) { m->target = target; }
inline int32_t direction_marker_colour_index(const DirectionMarker* m) { return m->colour_index; }
// While no pulse runs: the third and fourth colours take the colour and a
// second of pulsing starts.
void direction_marker_flash(DirectionMarker* marker, const Vec4* colour);
void direction_marker_set_fade_colours(DirectionMarker* marker, const Vec4* colour);

// The participant builder: a new participant anchors every marker.
void direction_markers_anchor_to(Entity* participant);
// A participant leaving: the markers anchored to it lose their anchor.
void direction_markers_release_anchor(Entity* participant);
// An entity going away: no marker keeps it as its anchor or target.
void direction_markers_forget(Entity* entity);

}  // namespace vantor
