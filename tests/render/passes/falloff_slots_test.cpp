// The play field's grid waves: posts into the slot table, held back while the
// field's own wave runs; the per-frame update that steps them and lists the
// running ones; the field's first and second start; and the set-up that
// chooses the field's two waves and loads the kinds' waves into the table.
#include "render/passes/falloff_slots.h"
#include "render/passes/play_passes.h"

#include <gtest/gtest.h>

#include <vector>

#include "../world_fixture.h"
#include "data/formats/data_arena.h"
#include "platform/maths/random.h"
#include "render/api/frame_step.h"
#include "render/passes/field_blocks.h"
#include "render/sim/sim_worker.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace vantor {
namespace {

int32_t running_in_row(int32_t row) {
  int32_t n = 0;
  for (const GridWave& w : slot_table[row]) n += w.active ? 1 : 0;
  return n;
}

class FalloffSlotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    falloff_records_reset();
    render_play_source_set(&play);
    step_length = 1.0f / 60.0f;
    wave.lifetime = 1.0f;
    wave.falloff_width = wave.push_width = 2.0f;
    wave.speed = 4.0f;
    mt19937_seed(&game_random(), 5);
  }
  void TearDown() override {
    falloff_records_reset();
    render_play_source_set(nullptr);
    sim_mode_update_enable = 0;
    game_random_init();
  }
  // Row r's four waves take the definition.
  void define_row(int32_t row) {
    for (GridWave& w : slot_table[row]) grid_wave_setup(&w, &wave, nullptr, 0, false);
  }

  testing::FakePlaySource play;
  GridWaveDef wave;
};

TEST_F(FalloffSlotsTest, PostsStartTheRowsIdleWavesOrWaitWhileTheFieldsWaveRuns) {
  define_row(3);
  define_row(23);
  const Vec4 at{1.0f, 2.0f, 3.0f, 1.0f};
  // Five posts: four waves start, the fifth is lost.
  for (int i = 0; i < 5; ++i) slot_item_post(3, &at, 0, 0);
  EXPECT_EQ(running_in_row(3), 4);
  EXPECT_EQ(slot_table[3][0].centre.y, 2.0f);
  // Rows past the table and rows without a definition take nothing.
  for (int32_t row : {24, -1, 5}) slot_item_post(row, &at, 0, 0);
  slot_item_add(5, &at);
  EXPECT_EQ(running_in_row(5), 0);
  EXPECT_TRUE(pending_falloff_posts.empty());

  // While the field's wave runs a post waits for the next update.
  grid_wave_setup(&field_falloff_first, &wave, nullptr, 0, false);
  active_falloff_record = &field_falloff_first;
  grid_wave_start(&field_falloff_first, 0.0f, nullptr);
  slot_item_post(23, &at, 0, 0);
  slot_item_post(5, &at, 0, 0);
  EXPECT_EQ(running_in_row(23), 0);
  EXPECT_EQ(pending_falloff_posts.size(), 2u);
  // Not while play is suspended.
  play.suspended = 1;
  falloff_records_update(0.1f);
  EXPECT_EQ(running_in_row(23), 0);
  EXPECT_EQ(pending_falloff_posts.size(), 2u);
  EXPECT_EQ(field_falloff_first.age, 0.0f);
  // The next update hands on the first (half the list, rounded up); the
  // second, in a row without a definition, is dropped by the one after.
  play.suspended = 0;
  falloff_records_update(0.1f);
  EXPECT_EQ(running_in_row(23), 1);
  EXPECT_EQ(pending_falloff_posts.size(), 1u);
  falloff_records_update(0.1f);
  EXPECT_TRUE(pending_falloff_posts.empty());
  EXPECT_EQ(running_in_row(5), 0);
  // Slot additions never wait.
  slot_item_add(23, &at);
  EXPECT_EQ(running_in_row(23), 2);
  // Once the field's wave has ended posts go straight to the table.
  grid_wave_stop(&field_falloff_first);
  slot_item_post(23, &at, 0, 0);
  EXPECT_EQ(running_in_row(23), 3);
}

TEST_F(FalloffSlotsTest, OfPendingPostsAnUpdateHandsOnHalfRoundedUp) {
  define_row(0);
  grid_wave_setup(&field_falloff_first, &wave, nullptr, 0, false);
  active_falloff_record = &field_falloff_first;
  grid_wave_start(&field_falloff_first, 0.0f, nullptr);
  const Vec4 at{};
  struct Step {
    size_t left;
    int32_t running;
  } steps[] = {{2, 3}, {1, 4}, {0, 4}};  // five posts: 3 handed on, then 1, then the lost fifth
  for (int i = 0; i < 5; ++i) slot_item_post(0, &at, 0, 0);
  for (const Step& s : steps) {
    falloff_records_update(0.0f);
    EXPECT_EQ(pending_falloff_posts.size(), s.left);
    EXPECT_EQ(running_in_row(0), s.running);
  }
}

TEST_F(FalloffSlotsTest, TheUpdateListsTheFieldsWaveFirstThenTheRunningTableWaves) {
  define_row(2);
  define_row(7);
  const Vec4 at{};
  slot_item_add(7, &at);
  slot_item_add(2, &at);
  slot_item_add(2, &at);
  falloff_records_update(0.1f);
  ASSERT_EQ(active_falloffs.count, 3);
  EXPECT_EQ(active_falloffs.data[0], &slot_table[2][0]);
  EXPECT_EQ(active_falloffs.data[1], &slot_table[2][1]);
  EXPECT_EQ(active_falloffs.data[2], &slot_table[7][0]);
  EXPECT_EQ(face_light_enable_get(), 1);
  // The field's wave leads the list even once it has ended; only running
  // waves light the faces. Its second wave's end stops the simulated meshes.
  for (auto& row : slot_table)
    for (GridWave& w : row) grid_wave_stop(&w);
  grid_wave_setup(&field_falloff_second, &wave, nullptr, 0, false);
  sim_mode_update_enable = 1;
  EXPECT_FLOAT_EQ(field_falloff_second_start(0.5f), 1.5f);
  EXPECT_EQ(active_falloff_record, &field_falloff_second);
  EXPECT_EQ(field_falloff_second.marker, 1);
  EXPECT_FLOAT_EQ(field_falloff_second.age, -0.5f + step_length);
  falloff_records_update(0.1f);
  ASSERT_EQ(active_falloffs.count, 1);
  EXPECT_EQ(active_falloffs.data[0], &field_falloff_second);
  EXPECT_EQ(face_light_enable_get(), 1);
  EXPECT_EQ(sim_mode_update_enable, 1);
  for (int i = 0; i < 20 && field_falloff_second.active; ++i) falloff_records_update(0.1f);
  EXPECT_EQ(field_falloff_second.active, 0);
  EXPECT_EQ(active_falloffs.count, 1);
  EXPECT_EQ(face_light_enable_get(), 0);
  EXPECT_EQ(sim_mode_update_enable, 0);
}

TEST_F(FalloffSlotsTest, TheFieldsFirstAndSecondStart) {
  // Without definitions: only the request is raised.
  field_falloff_first_start();
  EXPECT_EQ(field_falloff_flag, 1);
  EXPECT_EQ(active_falloff_record, nullptr);
  EXPECT_EQ(field_falloff_second_start(2.0f), 0.0f);
  EXPECT_EQ(active_falloff_record, nullptr);
  // With one, the first starts where the field says and is stepped once.
  field_falloff_flag = 0;
  wave.use_field_position = 1;
  grid_wave_setup(&field_falloff_first, &wave, nullptr, 0, false);
  field_falloff_position = Vec4{4.0f, 5.0f, 6.0f, 1.0f};
  field_falloff_first_start();
  EXPECT_EQ(field_falloff_flag, 1);
  EXPECT_EQ(active_falloff_record, &field_falloff_first);
  EXPECT_EQ(field_falloff_first.active, 1);
  EXPECT_EQ(field_falloff_first.centre.y, 5.0f);
  EXPECT_FLOAT_EQ(field_falloff_first.age, step_length);
  EXPECT_FLOAT_EQ(field_falloff_first.radius, wave.speed * step_length);
  // The round's end effect starts the second, from its value on.
  grid_wave_setup(&field_falloff_second, &wave, nullptr, 0, false);
  render_end_effect_start(0.5f);
  EXPECT_EQ(active_falloff_record, &field_falloff_second);
  EXPECT_EQ(field_falloff_second.marker, 1);
  EXPECT_FLOAT_EQ(field_falloff_second.age, -0.5f + step_length);
}

TEST_F(FalloffSlotsTest, TheSetUpChoosesTheFieldsWavesAndLoadsTheKindsIntoTheTable) {
  DataArena arena;
  arena.slots.resize(8);
  DataArena* previous = data_arena_get();
  data_arena_set(&arena);
  GridWaveDef defs[6];
  for (int i = 0; i < 6; ++i) {
    defs[i] = wave;
    defs[i].speed = float(i + 1);  // tells them apart
    arena.slots[size_t(i)].data = &defs[i];
  }
  auto handle = [](int i) { return DataHandle{uint32_t(i + 1), 1, 0}; };
  // The default set: two candidates for the first wave, one for the
  // second, and an override of the first.
  DataHandle default_first[2] = {handle(2), handle(3)};
  DataHandle default_second[1] = {handle(4)};
  DefaultFalloffSet set;
  set.first_list = DataArray{default_first, 2};
  set.second_list = DataArray{default_second, 1};
  set.first_override = handle(5);
  data_handle_init(&set.second_override);
  arena.slots[6].data = &set;
  default_falloff_set_handle = DataHandle{7, 1, 0};
  // The kinds: all 24 take definition 0 except kind 4, whose block is stale.
  DataHandle kinds[24];
  for (DataHandle& h : kinds) h = handle(0);
  kinds[4] = DataHandle{1, 9, 0};
  play.wave_kinds = kinds;

  ShapedKindDefault field(10.0f, 10.0f, 1.0f);
  KindDefinition kind;
  DataHandle own[3] = {handle(1), handle(2), handle(3)};
  field.definition = &kind;
  play_field_shape = &field;

  struct Case {
    const char* name;
    int32_t own_count;
    uint32_t default_count;
    uint8_t override_on;
    float first_speed;  // 0: not loaded
    bool first_in_force;
    int draws;          // of game_random
  } cases[] = {
      {"one own candidate: no draw", 1, 2, 0, 2.0f, true, 0},
      {"two own: one draw, never the last", 2, 2, 0, 2.0f, true, 1},
      {"three own: a draw over the first two", 3, 2, 0, 0.0f, true, 1},
      {"none own: the default set's of two", 0, 2, 0, 3.0f, true, 1},
      {"none own, one default: no draw", 0, 1, 0, 3.0f, true, 0},
      {"no candidates at all", 0, 0, 0, 0.0f, false, 0},
      {"the override: no draw, not in force", 3, 2, 1, 6.0f, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    falloff_records_reset();
    kind.first_list = own;
    kind.first_count = c.own_count;
    kind.second_list = nullptr;
    kind.second_count = 0;
    set.first_list.count = c.default_count;
    play.wave_override = c.override_on;
    mt19937_seed(&game_random(), 11);
    RandomMt19937 reference = game_random();
    field_falloff_first_start();  // raised, then cleared by the set-up
    field_falloff_setup();
    EXPECT_EQ(field_falloff_flag, 0);
    EXPECT_EQ(active_falloff_record, c.first_in_force ? &field_falloff_first : nullptr);
    if (c.first_speed > 0.0f) {
      ASSERT_NE(field_falloff_first.def, nullptr);
      EXPECT_EQ(field_falloff_first.speed, c.first_speed);
    } else if (c.own_count == 3) {
      // Entries 0 and 1 only, by the one draw.
      ASSERT_NE(field_falloff_first.def, nullptr);
      EXPECT_NE(field_falloff_first.speed, 4.0f);
    } else {
      EXPECT_EQ(field_falloff_first.def, nullptr);
    }
    // The second wave from the default set's one candidate.
    ASSERT_NE(field_falloff_second.def, nullptr);
    EXPECT_EQ(field_falloff_second.speed, 5.0f);
    for (int i = 0; i < c.draws; ++i) mt19937_next(&reference);
    EXPECT_EQ(mt19937_next(&game_random()), mt19937_next(&reference));
    // Every kind and every sub-slot of its row, the stale one empty.
    for (int32_t k = 0; k < 24; ++k) {
      const GridWaveDef* want = k == 4 ? nullptr : &defs[0];
      EXPECT_EQ(falloff_kind_records[k].def, want) << k;
      for (const GridWave& w : slot_table[k]) EXPECT_EQ(w.def, want) << k;
    }
  }
  play_field_shape = nullptr;
  play.wave_kinds = nullptr;
  data_handle_init(&default_falloff_set_handle);
  data_arena_set(previous);
}

}  // namespace
}  // namespace vantor
