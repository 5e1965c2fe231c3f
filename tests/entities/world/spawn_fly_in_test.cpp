// The spawn piece effect from a seeded game_random: a queued spawning
// object's pieces take their random start once (seven draws a piece), then
// every frame fly from it toward the object, turn back to rest and take on
// the object's colours as the spawn fade proceeds, one draw record each;
// the queue is emptied by the update.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/bases/object_definition.h"
#include "entities/world/spawn_fly_in.h"
#include "entities/world/world_object.h"
#include "entities/world/world_submit.h"
#include "platform/maths/random.h"
#include "support/random_draws.h"
#include "../world_fixture.h"

namespace vantor {
namespace {

class SpawnPieces : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    spawn_lists_clear();
    mt19937_seed(&game_random(), 23);
    kind_params.piece_draw_params = arena->add(&kind_draw);
    services.first["pieces"] = arena->add(&kind_params);
    defaults.piece_draw_params = arena->add(&default_draw);
    defaults.piece_tuning = arena->add(&tuning);
    services.links.entity_defaults = arena->add(&defaults);
    services.links_set = true;
    square.triangle_count = 2;
    square.line_count = 4;
    square.part_value = 7.0f;
  }
  void TearDown() override {
    spawn_lists_clear();
    delete object_;
    object_ = nullptr;
    WorldTest::TearDown();
  }
  WorldObject* object(float spawn_time) {
    Vec4 at{0, 0, 0, 1};
    object_ = new WorldObject(&at, 7, nullptr);
    object_->kind_params = services.first["pieces"];
    mat44_identity(&object_->local_matrix);
    object_->local_matrix.m[3][0] = 100.0f;
    object_->local_matrix.m[3][1] = 50.0f;
    for (int i = 0; i < 4; ++i) object_->colour_c[i] = 0.5f, object_->colour_d[i] = 0.25f;
    object_->spawn_duration = 2.0f;
    object_->spawn_time = spawn_time;
    const DefinitionPart* parts[3] = {&square, nullptr, &square};
    for (const DefinitionPart* part : parts) {
      ObjectPart p;
      object_part_init(&p);
      p.definition_part = part;
      object_->secondary_parts.push_back(p);
    }
    object_->secondary_parts[2].own_colour_c = 1;
    object_->secondary_parts[2].part_colour_c[0] = 0.9f;
    return object_;
  }
  static float distance(const Vec4& p, const WorldObject* o) {
    const float* at = o->local_matrix.m[3];
    return std::hypot(p.x - at[0], p.y - at[1], p.z - at[2]);
  }

  KindParamRecord kind_params{};
  PieceDrawParams kind_draw{1.0f, 2.0f, 3.0f};
  PieceDrawParams default_draw{4.0f, 5.0f, 6.0f};
  PieceTuning tuning{20.0f, 0.5f, 90.0f, 2.0f};
  EntityDefaults defaults;
  DefinitionPart square;
  WorldObject* object_ = nullptr;
};

TEST_F(SpawnPieces, PiecesStartAroundTheObjectOnceAndFlyInAsTheFadeProceeds) {
  struct Case {
    float spawn_time;  // of a duration of 2
    float fraction;
  };
  const Case cases[] = {{0.0f, 0.0f}, {1.0f, 0.5f}, {2.0f, 1.0f}, {3.0f, 1.0f}, {-1.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spawn_time);
    spawn_lists_clear();
    delete object_;
    WorldObject* o = object(c.spawn_time);
    queue_spawn_pieces(o);
    // Seven draws for each of the two pieces with a shape.
    EXPECT_EQ(test::game_random_draws([] { spawn_piece_step(); }), 14u);
    EXPECT_TRUE(spawn_piece_queue.empty());
    EXPECT_EQ(o->spawn_pieces_ready, 1);
    ASSERT_EQ(piece_draw_list.size(), 2u);
    for (int i : {0, 2}) {
      const ObjectPart& p = o->secondary_parts[size_t(i)];
      // The start lies within the spread of the object (and its depth).
      EXPECT_LE(distance(p.piece_start, o), std::sqrt(3.0f) * tuning.piece_spread);
      EXPECT_NEAR(distance(p.piece_position, o), (1.0f - c.fraction) * distance(p.piece_start, o), 1e-3f);
      EXPECT_NEAR(std::sqrt(p.piece_axis.x * p.piece_axis.x + p.piece_axis.y * p.piece_axis.y +
                            p.piece_axis.z * p.piece_axis.z),
                  1.0f, 1e-5f);
      EXPECT_LE(std::fabs(p.piece_spin), tuning.piece_spin_range * 0.017453292f * 1.0001f);
    }
    const PieceDrawRecord& r = piece_draw_list[0];
    EXPECT_EQ(r.part, &o->secondary_parts[0]);
    EXPECT_EQ(r.kind_record, &kind_params);
    // Faded by the fraction to the fade exponent; the object's colour as it is.
    const float f = std::pow(c.fraction, tuning.piece_fade_exponent);
    EXPECT_FLOAT_EQ(r.block.colour3.x, 0.5f * f);
    EXPECT_FLOAT_EQ(r.block.colour2.x, 0.25f * f);
    EXPECT_EQ(r.block.colour.x, 1.0f);
    EXPECT_EQ(piece_draw_list[1].block.colour3.x, 0.9f);  // its own colour
    EXPECT_FLOAT_EQ(r.block.transform.m[3][0], o->secondary_parts[0].piece_position.x);
    EXPECT_EQ(r.block.params[5], 2u);
    EXPECT_EQ(r.block.params[7], 4u);
    EXPECT_EQ(r.block.style_a, 7.0f);
    EXPECT_EQ(r.block.extra[0], kind_draw.draw_param_1);
    EXPECT_EQ(r.block.extra[1], kind_draw.draw_param_0);
    // At the end of the fade the pieces rest unturned on the object.
    if (c.fraction == 1.0f) {
      EXPECT_NEAR(r.block.transform.m[0][0], 1.0f, 1e-6f);
      EXPECT_NEAR(distance(o->secondary_parts[0].piece_position, o), 0.0f, 1e-4f);
    }
  }
}

TEST_F(SpawnPieces, LaterFramesKeepTheStartAndAQueuedTwiceObjectIsProcessedTwice) {
  WorldObject* o = object(0.5f);
  queue_spawn_pieces(o);
  spawn_piece_step();
  const Vec4 start = o->secondary_parts[0].piece_start;
  piece_draw_list.clear();
  o->spawn_time = 1.5f;
  queue_spawn_pieces(o);
  queue_spawn_pieces(o);
  EXPECT_EQ(test::game_random_draws([] { spawn_piece_step(); }), 0u);
  EXPECT_EQ(o->secondary_parts[0].piece_start.x, start.x);
  EXPECT_EQ(piece_draw_list.size(), 4u);
  // A kind whose draw parameters do not resolve takes the defaults'.
  piece_draw_list.clear();
  kind_params.piece_draw_params = arena->stale(&kind_draw);
  queue_spawn_pieces(o);
  spawn_piece_step();
  ASSERT_EQ(piece_draw_list.size(), 2u);
  EXPECT_EQ(piece_draw_list[0].block.extra[1], default_draw.draw_param_0);
  // Without the tuning block the built-in tuning serves.
  defaults.piece_tuning = DataHandle{};
  EXPECT_EQ(params_piece_tuning_get(), nullptr);
  delete object_;
  WorldObject* fresh = object(0.0f);
  queue_spawn_pieces(fresh);
  EXPECT_EQ(test::game_random_draws([] { spawn_piece_step(); }), 14u);
}

TEST(PieceDrawList, APushCopiesTheRecordEvenFromTheListItself) {
  std::vector<PieceDrawRecord> list(1);
  list[0].block.style_c = 5.0f;
  for (int i = 0; i < 8; ++i) piece_draw_list_push(&list, &list[0]);
  ASSERT_EQ(list.size(), 9u);
  EXPECT_EQ(list[8].block.style_c, 5.0f);
}

}  // namespace
}  // namespace vantor
