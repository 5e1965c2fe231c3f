// The view objects that play scripts make from named view definitions and
// then drive by id: three points, two angle vectors, a state word and a
// shown byte whose change can wait for a duration. They are play-owned
// objects: view_object_list is play_owned_objects, their state is its
// state word and their update is its step. They draw nothing.
#pragma once

#include <cstdint>

#include "core/bases/play_owned_objects.h"
#include "platform/maths/vector_math.h"

namespace vantor {

class Entity;
struct ViewDefinition;

class ViewObject : public PlayOwnedObject {
 public:
  // Linked into view_object_list with a fresh id.
  ViewObject();

  // Run once right after a script creates the object: the state restarts.
  virtual void start() { restart = 1; }
  // Takes a pending shown byte once its duration has run; the restart
  // byte is taken back.
  void step(float dt) override;

  float elapsed = 0.0f;
  float duration = 0.0f;
  uint8_t restart = 0;
  Vec4 angles_1;
  Vec4 point_1{0.0f, 0.0f, 0.0f, 1.0f};
  Vec4 point_2{0.0f, 0.0f, 0.0f, 1.0f};
  Vec4 angles_2;
  Vec4 point_3{0.0f, 0.0f, 0.0f, 1.0f};
  uint8_t shown = 0;
  uint8_t pending_shown = 0;
  int32_t id = 0;
  Entity* followed_entity = nullptr;
  // The definition's numbers (or the script's), and a fourth.
  float values[4] = {};
};

class ViewObjectTuned final : public ViewObject {
 public:
  float scale = 1.0f;
  int32_t words[3] = {};
};
class ViewObjectPlain final : public ViewObject {};

// The last id handed out.
extern uint32_t view_object_id_counter;

PlayOwnedList& view_object_list();
// The definition's three numbers, or with the override the script's three
// and the fourth value a10 / a7 (else a10).
ViewObjectTuned* view_object_construct_tuned(const ViewDefinition* definition, float a2, int32_t a3, int32_t a4,
                                             int32_t a5, uint8_t a6, float a7, float a8, float a9, float a10);
// The definition's first two numbers.
ViewObjectPlain* view_object_construct_plain(const ViewDefinition* definition);
// The live view object with the id, or null.
ViewObject* view_object_find(int32_t id);
// A change of state; one to 1 restarts the elapsed time.
void view_object_set_state(ViewObject* object, int32_t value);
// Showing a hidden object sounds once; with a duration the change waits
// for it, else it is made at once.
void view_object_show(ViewObject* object, uint8_t on, float duration);

}  // namespace vantor
