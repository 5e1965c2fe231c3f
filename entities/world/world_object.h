// The root class of everything on the play field: transform, position,
// motion, scale, radii, the flag word, four colours, the owner link, the
// kind parameters' handle and the membership in the program-wide
// world_object_list. The definition binding, the parts and render objects
// built from it, the attachment and the spawn fade come with the rest of
// the world-object services.
#pragma once

#include <cstdint>

#include "core/data_handle.h"
#include "entities/world/object_list.h"
#include "platform/vector_math.h"

namespace vantor {

struct HitRecord;

// Bits of WorldObject::flags.
inline constexpr uint32_t kObjectQueued = 0x1;       // queued for removal
inline constexpr uint32_t kObjectParticipant = 0x2;  // left out of the per-step walks
inline constexpr uint32_t kSpawning = 0x10;          // the spawn fade is running
inline constexpr uint32_t kObjectKindShape = 0x400;  // the kind data has a shape
inline constexpr uint32_t kObjectOwner = 0x4000;     // other objects may link to it
inline constexpr uint32_t kObjectActive = 0x10000;   // counted as an active entity

class WorldObject {
 public:
  // world_object_init: joins the tail of world_object_list and takes its
  // start heading from the play field's normal at the position.
  WorldObject(const Vec4* start_position, int32_t type_number, const char* definition_name);
  WorldObject(const WorldObject&) = delete;
  WorldObject& operator=(const WorldObject&) = delete;
  // world_object_destroy: leaves world_object_list.
  virtual ~WorldObject();

  // The drawing's operation for the object.
  virtual void submit_shapes() {}
  // The per-step behaviour, run once per fixed step by the update walk.
  virtual void update() {}
  // Takes a hit (receive_hit); the base ignores it.
  virtual void hit(const HitRecord* record) {}

  Mat44 local_matrix;
  Vec4 position;
  Vec4 previous_position;
  Vec4 velocity;
  Vec4 direction;
  float scale_x = 1.0f, scale_y = 1.0f, scale_z = 1.0f;
  float base_radius;
  float radius = 0.0f;
  float surface_param = 0.0f;
  uint32_t flags = 0;
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float colour_b[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float colour_c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float colour_d[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float outer_radius = 1.0f;
  float kind_value;
  uint32_t exemption = 0;  // the secondary flag word; 1 or 2: no kill statistics and no reward
  int32_t type_number;
  WorldObject* owner_link = nullptr;
  ObjectListNode list_node{this};
  WorldObject* removal_link = nullptr;
  const char* definition_name;
  DataHandle kind_params;
  int32_t surface_index = -1;
  float spawn_duration = 1.0f;
};

// Slot 0: destroys; bit 0 of the flags also frees the storage (which then
// must come from operator new).
void world_object_delete(WorldObject* object, uint32_t flags);

// Every live world object, oldest first.
OwningObjectList& world_object_list();
// Deletes every member; the removal queue must be emptied first.
void world_object_list_clear();

// The standard transform: orientation_from_direction of the position, the
// direction and the surface index.
Mat44* object_world_matrix_build(Mat44* result, WorldObject* object);

}  // namespace vantor
