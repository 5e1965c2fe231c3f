// The shot (type number 5): a moving world object, not an entity, fired by
// the participants and a few kinds. Every shot is in large_object_list and in
// one cell of its own 32 x 32 wrap-around grid; a networked shot has a shared
// object of its own with three message types (the settle, the touch and the
// clear of a resting shot's neighbourhood).
#pragma once

#include <cstdint>

#include "core/bases/kind_object.h"
#include "core/shared/member_method_families.h"
#include "entities/entity/entity.h"
#include "entities/world/world_object.h"
#include "platform/maths/vector_math.h"

namespace vantor {

class SharedObject;
class Participant;

// The Destructible base is the target its shared object's messages run on.
class LargeWorldObject : public WorldObject, public Destructible {
 public:
  // large_world_object_init's steps 1 to 13.
  LargeWorldObject(const Vec4* position, const Vec4* base_velocity, const Vec4* launch, int32_t variant,
                   int32_t colour_number, float speed);
  // large_world_object_destroy.
  ~LargeWorldObject() override;

  // large_world_object_draw.
  void submit_shapes() override;
  // The class's own drawing hook, called by the draw with the transform.
  void prepare_draw(const Mat44* local) override;
  // projectile_update.
  void update() override;
  // projectile_grid_update.
  void update_after_move() override;
  // The variant-9 countdown's reset in place.
  void on_contact(const Vec4* contact) override;
  // large_object_set_effect.
  void set_attachment(const AttachmentParams& params) override;
  // projectile_trigger.
  virtual void trigger();
  // projectile_collide: the response to a contact found by the sweeps.
  virtual void collide(WorldObject* other);
  // The variant-9 countdown: started, and running while above 0.0.
  virtual void countdown_start();
  virtual uint8_t countdown_running() const;
  // projectile_glow: the glow light to the hook (which draws nothing).
  virtual void glow_emit();

  ObjectListNode object_link{this};
  ObjectListNode cell_link{this};
  int32_t cell_index = -1;
  int32_t variant = 0;
  int32_t mode = 0;
  float turn_angle = 0.0f;
  float age = 0.0f;
  float style_value_1 = 1.0f;
  float style_value_2 = 0.0f;
  Vec4 last_position;
  float speed = 0.0f;
  uint8_t struck = 0;
  uint8_t touched = 0;
  int32_t bounce_count = 0;
  float timer_a = 0.0f;
  float time_since_bounce = 0.0f;
  float glow = 1.0f;
  SharedObject* shared = nullptr;
  uint8_t stopped = 0;
  float countdown = 0.0f;
  uint8_t visible = 1;
  uint8_t fading = 0;
  float fade_level = 1.0f;
};

// Constructs a shot in the storage (from ::operator new); returns it.
LargeWorldObject* large_world_object_init(void* storage, const Vec4* position, const Vec4* base_velocity,
                                          const Vec4* launch, int32_t variant, int32_t colour_number,
                                          float speed);
// Slot 0: destroys; bit 0 of the flags also frees the storage.
void large_world_object_delete(LargeWorldObject* object, uint32_t flags);

// Every live shot, oldest first.
OwningObjectList& large_object_list();
// The shots' 1,024 cells, allocated with entity_grid before play.
extern EntityGridCell* large_object_grid;
void large_object_grid_prepare();

// The per-step walk (game flow's kind_step_a).
void large_objects_step();
// Network set-up for a participant's shot with the given name number.
void large_object_share(LargeWorldObject* object, Participant* participant, uint32_t name_number);
// Tells the shot's controller that a participant touched it.
void large_object_send_touch(LargeWorldObject* object, Participant* participant);
// A resting variant-9 shot's step: pull, stop or blast by the participants.
void large_object_proximity_step(LargeWorldObject* object);
// The shot within the range of the point that best heads toward it (not
// queued, not hostile; the excluded object never); null when none.
LargeWorldObject* projectile_find_incoming(const Vec4* point, float range);
LargeWorldObject* projectile_find_incoming_except(const Vec4* point, const WorldObject* excluded, float range);
// 1 when the object is a shot of the variant.
int32_t projectile_variant_is(const WorldObject* object, int32_t value);
void large_world_object_draw(LargeWorldObject* object);

// The four operations the shot spawn uses.
void large_object_set_colour(LargeWorldObject* object, const float colour[4]);
void large_object_set_effect(LargeWorldObject* object, const AttachmentParams& params);
int32_t large_object_controlled_here(const LargeWorldObject* object);
int32_t large_object_is_stopped(const LargeWorldObject* object);

// The per-step behaviour: the class's update, trigger and grid operations,
// and the settle (the handler of the settle message).
void projectile_update(LargeWorldObject* projectile);
void projectile_trigger(LargeWorldObject* projectile);
void projectile_settle(LargeWorldObject* projectile, const Vec4* position, uint32_t time);
void projectile_grid_update(LargeWorldObject* projectile);
// The response to a contact the sweeps found.
void projectile_collide(LargeWorldObject* projectile, WorldObject* other);
// The walk's four steps. The first two put a shot that crossed the line
// between a linked kind-16 or kind-43 pair during the step back on its side
// with its motion reflected, light the barrier and sound (at most one
// bounce per list and step).
void projectile_bounce_kind16_barriers(LargeWorldObject* projectile);
void projectile_bounce_kind43_barriers(LargeWorldObject* projectile);
void projectile_sweep_entity_grid(LargeWorldObject* projectile);
void projectile_sweep_type59(LargeWorldObject* projectile);
// The touch and clear messages' handlers.
void shot_touch_handler(LargeWorldObject* target, uint32_t value, uint32_t time);
void large_object_on_clear(LargeWorldObject* target, uint32_t value, const IdList20* ids, uint32_t time);
// The keys of the settle, touch and clear messages.
const uint32_t* large_object_message_keys();

// Where the line from origin along d meets the plane through the point with
// the normal, in units of d; not finite when d lies in the plane.
float ray_plane_param(const Vec4* origin, const Vec4* d, const Vec4* point, const Vec4* normal);

// Each barrier list's bounce sounds: the clock of the last one and which of
// the two comes next.
struct BarrierSound {
  uint8_t barrier_sound_toggle = 0;
  double barrier_sound_time = -1.0e9;
};
extern BarrierSound kind16_barrier_sound;
extern BarrierSound kind43_barrier_sound;

// The collide's bounce sounds: the time of the last one and which is next.
extern double bounce_sound_time;
extern uint8_t bounce_sound_toggle;

// Exit-time clears.
void projectile_list_clear();
void kind43_list_clear();
OwningObjectList& kind43_list();

}  // namespace vantor
