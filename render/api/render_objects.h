// Render objects: drawable parts that world objects make from their kind's
// part descriptions. They are deleted by the render layer, never by their
// maker: the maker schedules them for removal.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

// 48 bytes in the title's data.
struct PartDescription {
  const char* resource_name = nullptr;
  float offset[3] = {};
  float scale[3] = {1.0f, 1.0f, 1.0f};
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float param = 0.0f;
};

struct RenderObject {
  PartDescription description;
  const PartDescription* part = nullptr;           // its own part: the description above
  const PartDescription* override_part = nullptr;  // takes the place of its own while set
  float size[4] = {};
  float half_width = 0.0f;
  float half_height = 0.0f;
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  Mat44 matrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  uint8_t culled = 0;  // faces away from the camera: drawn by nothing
  uint8_t removal_pending = 0;
};

// A new object in the live list; null without a description or memory.
RenderObject* render_object_create(const PartDescription* description);
// Flags a live object and queues it for deletion; others are left alone.
void render_object_schedule_removal(RenderObject* object);
// Deletes every object queued for removal.
void render_objects_release_pending();
// Builds the live and removal lists and registers their exit thunks.
void render_object_lists_init();
size_t render_objects_live_count();
size_t render_objects_pending_count();
// Sets the override part (null goes back to the object's own part).
void drawable_set_resource(RenderObject* object, const PartDescription* resource);

}  // namespace vantor
