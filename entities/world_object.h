// The base of every world object: its flag word, its link on the removal
// queue and its place on the list of all world objects.
#pragma once

#include <cstdint>

namespace vantor {

inline constexpr uint32_t kWorldObjectQueued = 0x1;

class WorldObject {
 public:
  // Joins the end of the world-object list; the destructor leaves it.
  WorldObject();
  WorldObject(const WorldObject&) = delete;
  WorldObject& operator=(const WorldObject&) = delete;
  virtual ~WorldObject();

  uint32_t flags = 0;
  // The object queued before this one; meaningful while kWorldObjectQueued is set.
  WorldObject* removal_link = nullptr;

  WorldObject* list_prev = nullptr;
  WorldObject* list_next = nullptr;
};

WorldObject* world_object_list_first();
// Destroys every object on the list.
void world_object_list_delete_all();

// Set to 1 by an entity kind during play; cleared when the world is reset.
extern uint32_t play_flag_word;

}  // namespace vantor
