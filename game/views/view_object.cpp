/*
 * Creates view objects, finds them by id and carries out delayed changes of their shown byte.
 * view_object_show with a positive duration stores the wanted byte and enters state 1; step then
 * adds up time and, on reaching the duration, applies the byte and enters state 2.
 */
#include "game/views/view_object.h"

#include "game/views/constants.h"
#include "game/views/view_definitions.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace vc = view_constants;

uint32_t view_object_id_counter = vc::kIdCounterStart;

PlayOwnedList& view_object_list() { return play_owned_objects; }

// Increments before reading, so with a start value of 0 the first id is 1.
ViewObject::ViewObject() { id = int32_t(++view_object_id_counter); }

void ViewObject::step(float dt) {
  if (state_word != 1) return;
  restart = 0;
  elapsed += dt;
  if (elapsed < duration) return;
  // Drops the overshoot: 1.05 elapsed against a duration of 1 is stored as 1.
  elapsed = duration;
  shown = pending_shown;
  state_word = 2;
}

ViewObjectTuned* view_object_construct_tuned(const ViewDefinition* definition, float a2, int32_t a3, int32_t a4,
                                             int32_t a5, uint8_t a6, float a7, float a8, float a9, float a10) {
  auto* o = new ViewObjectTuned;
  o->scale = a2;
  o->words[0] = a3;
  o->words[1] = a4;
  o->words[2] = a5;
  for (int i = 0; i < 3; ++i) o->values[i] = definition->values[i];
  o->values[3] = a10;
  if (a6) {
    o->values[0] = a7;
    o->values[1] = a8;
    o->values[2] = a9;
    o->values[3] = a10 / a7;
  }
  return o;
}

ViewObjectPlain* view_object_construct_plain(const ViewDefinition* definition) {
  auto* o = new ViewObjectPlain;
  o->values[0] = definition->values[0];
  o->values[1] = definition->values[1];
  return o;
}

ViewObject* view_object_find(int32_t id) {
  // The list can hold other play-owned objects, so the cast filters out those that are not view
  // objects.
  for (PlayOwnedObject* o = view_object_list().first; o; o = o->next)
    if (auto* v = dynamic_cast<ViewObject*>(o); v && v->id == id) return v;
  return nullptr;
}

void view_object_set_state(ViewObject* o, int32_t value) {
  // Setting state 1 again while it is running leaves the elapsed time alone.
  if (o->state_word == value) return;
  o->state_word = value;
  if (value == 1) {
    o->restart = 1;
    o->elapsed = 0.0f;
  }
}

void view_object_show(ViewObject* o, uint8_t on, float duration) {
  // The sound starts with this call, even when the change itself waits for the duration.
  if (on && !o->shown) {
    const Vec4 origin{0.0f, 0.0f, 0.0f, 1.0f};
    sound_trigger_at(vc::kShowSound, &origin);
  }
  if (duration > 0.0f) {
    o->duration = duration;
    o->pending_shown = on;
    o->state_word = 1;
  } else {
    o->shown = on;
  }
}

}  // namespace vantor
