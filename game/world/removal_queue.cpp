#include "game/world/removal_queue.h"

#include "entities/entity_worker.h"
#include "entities/scripted/scripted_entity.h"
#include "game/play/play_session.h"
#include "entities/kind_globals.h"
#include "entities/world/world_object.h"
#include "render/passes/render_pass_setup.h"
#include "render/batches/shape_drawing.h"

namespace vantor {

namespace {
WorldObject* removal_list_head = nullptr;
}  // namespace

WorldObject* removal_list_head_get() { return removal_list_head; }

void entity_queue_removal(WorldObject* object) {
  if (!object) return;
  // The script's current entity must not outlive its object.
  if (PlaySessionObject* s = play_session_current();
      s && s->team_receiver && static_cast<WorldObject*>(s->team_receiver) == object)
    s->team_receiver = nullptr;
  if (object->flags & kObjectQueued) return;
  object->removal_link = removal_list_head;
  removal_list_head = object;
  object->flags |= kObjectQueued;
}

void entity_removal_flush() {
  while (removal_list_head) {
    WorldObject* object = removal_list_head;
    // Advance first: the destructor may queue further objects.
    removal_list_head = object->removal_link;
    delete object;
  }
}

void world_clear() {
  // The worker may still be walking the entities of the last frame (a
  // teardown at shutdown comes after the frame started its job).
  if (entity_worker_busy()) entity_job_finish();
  // Every queued object is on the world list too; dropping the queue first
  // keeps each one from being destroyed twice.
  removal_list_head = nullptr;
  world_object_list_clear();
  // A destructor may have queued an object the walk then destroyed.
  removal_list_head = nullptr;
  shape_emit_stored_value = 0.0f;
}

void world_reset() {
  world_clear();
  play_flag_word = 0;
  play_field_render_setup();
}

}  // namespace vantor
