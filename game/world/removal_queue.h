// World objects are never deleted in the middle of the world update: they
// are queued and destroyed by the world step once per fixed step, newest
// first. The world clear throws the queue away and destroys every object.
#pragma once

namespace vantor {

class WorldObject;

// Queues the object once; a queued object stays queued until destroyed.
void entity_queue_removal(WorldObject* object);
// Destroys every queued object, including those queued while it runs.
void entity_removal_flush();
void world_clear();
void world_reset();

// The newest queued object, null when the queue is empty.
WorldObject* removal_list_head_get();

}  // namespace vantor
