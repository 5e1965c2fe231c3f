// The view objects: construction from a definition of each kind, the id
// lookup over the play-owned list, the state switch and the shown byte that
// waits for its duration in the objects' step.
#include <gtest/gtest.h>

#include "core/bases/play_owned_objects.h"
#include "game/views/view_definitions.h"
#include "game/views/view_object.h"
#include "render/play/view_objects.h"

namespace vantor {
namespace {

class ViewObjectTest : public ::testing::Test {
 protected:
  // The tests leave most of their objects on the play-owned list, so clearing it here keeps one
  // test's objects out of the next.
  ~ViewObjectTest() override { play_owned_objects_clear(); }
  // The two definitions share no number, so a copied value shows which one it came from.
  ViewDefinition tuned{0, "tuned", {2.0f, 3.0f, 4.0f}};
  ViewDefinition plain{1, "plain", {5.0f, 6.0f, 7.0f}};
};

TEST_F(ViewObjectTest, TheConstructorsTakeTheDefinitionsNumbersOrTheScripts) {
  const struct {
    const char* name;
    uint8_t override_values;
    float a7, a10;
    float values[4];
  } cases[] = {
      {"the definition's", 0, 8.0f, 0.0f, {2, 3, 4, 0}},
      {"the definition's and a fourth", 0, 8.0f, 6.0f, {2, 3, 4, 6}},
      {"the script's, the fourth over a7", 1, 8.0f, 6.0f, {8, 9, 10, 0.75f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the override the passed 8, 9 and 10 are ignored and a10 is stored as it is. With it
    // they replace the definition's three numbers, and the fourth becomes a10 / a7, here 6 / 8 =
    // 0.75.
    ViewObjectTuned* o = view_object_construct_tuned(&tuned, 2.5f, 1, 2, 3, c.override_values, c.a7, 9, 10, c.a10);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(o->values[i], c.values[i]);
    EXPECT_EQ(o->scale, 2.5f);
    EXPECT_EQ(o->words[2], 3);
  }
  ViewObjectPlain* p = view_object_construct_plain(&plain);
  EXPECT_EQ(p->values[0], 5.0f);
  EXPECT_EQ(p->values[1], 6.0f);
  // The plain kind takes just the first two numbers; the definition's 7 is not carried over.
  EXPECT_EQ(p->values[2], 0.0f);
}

TEST_F(ViewObjectTest, IdsRiseAndTheLookupWalksThePlayOwnedList) {
  ViewObject* a = view_object_construct_plain(&plain);
  ViewObject* b = view_object_construct_plain(&plain);
  EXPECT_EQ(b->id, a->id + 1);
  EXPECT_EQ(view_object_find(a->id), a);
  EXPECT_EQ(view_object_find(b->id), b);
  EXPECT_EQ(view_object_find(0), nullptr);
  EXPECT_EQ(&view_object_list(), &play_owned_objects);
  delete a;
  // The deleted object's id is worked out from its neighbour's, because a may no longer be read.
  EXPECT_EQ(view_object_find(b->id - 1), nullptr);
  // Other play-owned objects are passed over.
  auto* other = new PlayOwnedObject;
  EXPECT_EQ(view_object_find(b->id), b);
  delete other;
}

TEST_F(ViewObjectTest, AChangeToStateOneRestartsTheClock) {
  ViewObject* o = view_object_construct_plain(&plain);
  o->elapsed = 3.0f;
  // Entering state 1 raises the restart byte and drops the 3 seconds already counted.
  view_object_set_state(o, 1);
  EXPECT_EQ(o->state_word, 1);
  EXPECT_EQ(o->restart, 1);
  EXPECT_EQ(o->elapsed, 0.0f);
  o->restart = 0;
  o->elapsed = 2.0f;
  view_object_set_state(o, 1);  // no change: nothing restarts
  EXPECT_EQ(o->restart, 0);
  EXPECT_EQ(o->elapsed, 2.0f);
  // A change to state 2 keeps the clock where it stood.
  view_object_set_state(o, 2);
  EXPECT_EQ(o->state_word, 2);
  EXPECT_EQ(o->elapsed, 2.0f);
}

TEST_F(ViewObjectTest, AShowWithADurationWaitsForTheStep) {
  ViewObject* o = view_object_construct_plain(&plain);
  view_object_show(o, 1, 0.0f);
  EXPECT_EQ(o->shown, 1);
  // With a duration the new value is only parked in pending_shown, and state 1 marks the wait; a
  // duration of 0 took effect at once above.
  view_object_show(o, 0, 1.0f);
  EXPECT_EQ(o->shown, 1);
  EXPECT_EQ(o->pending_shown, 0);
  EXPECT_EQ(o->state_word, 1);
  EXPECT_EQ(o->duration, 1.0f);
  view_object_step(o, 0.5f);
  EXPECT_EQ(o->shown, 1);
  EXPECT_EQ(o->elapsed, 0.5f);
  // The second half step brings elapsed to the duration of 1, which applies the pending value and
  // moves to state 2. Halves add up exactly in floating point, so the exact comparisons hold.
  view_object_step(o, 0.5f);
  EXPECT_EQ(o->shown, 0);
  EXPECT_EQ(o->elapsed, 1.0f);
  EXPECT_EQ(o->state_word, 2);
  view_object_step(o, 0.5f);  // finished: nothing counts
  EXPECT_EQ(o->elapsed, 1.0f);
}

}  // namespace
}  // namespace vantor
