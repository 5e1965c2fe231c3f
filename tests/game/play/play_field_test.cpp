// The play field of a play: the kind the played item names, made into the
// field's shape and owned by the session, the default field when the item
// names none, names a kind without a definition or does not resolve, play
// entry 0 on its start point, and the team start places.
#include <gtest/gtest.h>

#include <typeinfo>

#include "data/formats/data_source.h"
#include "game/data/data_params.h"
#include "game/play/play_constants.h"
#include "game/play/play_field.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "shapes/constants.h"
#include "shapes/kinds/shaped_kind13.h"
#include "shapes/kinds/shaped_kind_default.h"
#include "support/game_root.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"

namespace vantor {
namespace {

namespace pc = play_constants;

// Past the sample's own keys, so they can grow.
constexpr uint32_t kRect13Item = tools::kSampleExtraItemKey + 100, kFlatItem = kRect13Item + 1,
                   kMissingKindItem = kRect13Item + 2, kNoRecord = 999;

tools::SamplePlayItem item_with_kind(uint32_t key, const char* kind) {
  tools::SamplePlayItem item;
  item.key = key;
  item.field_kind = kind;
  return item;
}

class PlayFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::game_root_mount(dir.path()));
    const std::vector<uint8_t> core =
        tools::core_file(1, {item_with_kind(kRect13Item, "rect13"), item_with_kind(kFlatItem, "flat"),
                             item_with_kind(kMissingKindItem, "missing")})
            .write();
    dir.write("data/core.flsk", core);
    ASSERT_TRUE(data_start());
    play_state().participants.clear();
    play_state_reset_global();
  }
  void TearDown() override {
    play_field_release(&session);
    EXPECT_EQ(play_field_shape.get(), nullptr);
    EXPECT_EQ(play_state().play_field, nullptr);
    play_state().participants.clear();
    play_state_reset_global();
    play_field_kind_name.clear();
    data_stop();
    test::game_root_unmount();
  }
  ShapedKind* build(uint32_t data_id) {
    session.data_id = int32_t(data_id);
    play_field_build(&session);
    return session.play_field;
  }
  test::TempDir dir;
  PlaySessionObject session;
};

TEST_F(PlayFieldTest, AnItemWithoutAKindOfItsOwnGetsTheDefaultField) {
  // An empty kind name, a name without a definition, and a key that finds
  // no record at all.
  for (uint32_t id : {uint32_t(tools::kCoreItemA), kMissingKindItem, kNoRecord}) {
    ShapedKind* field = build(id);
    ASSERT_NE(field, nullptr) << id;
    EXPECT_EQ(play_field_shape.get(), field);
    EXPECT_EQ(play_state().play_field, field);
    EXPECT_EQ(typeid(*field), typeid(ShapedKindDefault));
    EXPECT_EQ(field->definition, play_field_default_definition());
    EXPECT_EQ(field->bounds.x, pc::kDefaultFieldHalfWidth);
    EXPECT_EQ(field->bounds.y, pc::kDefaultFieldHalfHeight);
    EXPECT_EQ(static_cast<ShapedKindDefault*>(field)->grid_spacing, pc::kFieldScale);
    EXPECT_TRUE(field->start_points.empty());
    EXPECT_EQ(play_state().entries[0].start_position.x, 0.0f);
    EXPECT_EQ(play_state().entries[0].start_position.w, 0.0f);
  }
  EXPECT_EQ(play_field_kind_name, "");
  build(kMissingKindItem);
  EXPECT_EQ(play_field_kind_name, "missing");
  // The default record has the kind-0 type's defaults under its own name.
  const KindDefinition* d = play_field_default_definition();
  EXPECT_EQ(d->kind, 0u);
  EXPECT_STREQ(d->name, pc::kDefaultFieldName);
  EXPECT_STREQ(d->texts[0], shape_constants::kDefaultNameText);
  EXPECT_EQ(d->data_handle.target, 0u);
}

TEST_F(PlayFieldTest, TheNamedKindIsBuiltAndASecondBuildReplacesTheField) {
  ShapedKind* field = build(kRect13Item);
  ASSERT_NE(field, nullptr);
  ASSERT_NE(field->definition, nullptr);
  EXPECT_STREQ(field->definition->name, "rect13");
  EXPECT_EQ(play_field_kind_name, "rect13");
  EXPECT_EQ(typeid(*field), typeid(ShapedKind13));
  EXPECT_EQ(field->get_kind(), 13);
  EXPECT_EQ(field->bounds.x, 10.0f);
  const Vec4 start = play_state().entries[0].start_position;
  EXPECT_EQ(start.x, -4.0f);
  EXPECT_EQ(start.y, -2.0f);
  EXPECT_EQ(start.w, 1.0f);
  ShapedKind* second = build(kFlatItem);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(typeid(*second), typeid(ShapedKindDefault));  // no kind word 19: the default rectangle
  EXPECT_EQ(play_field_shape.get(), second);
  EXPECT_EQ(second->bounds.x, 6.0f);
}

TEST_F(PlayFieldTest, TeamStartPlacesLieAroundTheStartPointAcrossTheFieldsNormal) {
  // The default field faces +z: P = (0, -1, 0) and Q = (-1, 0, 0).
  build(kNoRecord);
  const float s = pc::kFieldScale;
  const struct {
    int32_t index;
    Vec4 position, facing;
  } rows[] = {
      {0, {-s, 0, 0, 1}, {-1, 0, 0, 0}}, {1, {s, 0, 0, 1}, {1, 0, 0, 0}},
      {2, {0, -s, 0, 1}, {0, -1, 0, 0}}, {3, {0, s, 0, 1}, {0, 1, 0, 0}},
      {4, {0, 0, 0, 1}, {9, 9, 9, 9}},   {-1, {0, 0, 0, 1}, {9, 9, 9, 9}},
  };
  for (const auto& r : rows) {
    Vec4 p{0, 0, 0, 1}, f{9, 9, 9, 9};
    team_start_place(&session, &p, &f, r.index);
    EXPECT_FLOAT_EQ(p.x, r.position.x) << r.index;
    EXPECT_FLOAT_EQ(p.y, r.position.y) << r.index;
    EXPECT_FLOAT_EQ(p.z, r.position.z) << r.index;
    EXPECT_FLOAT_EQ(p.w, 1.0f) << r.index;
    EXPECT_FLOAT_EQ(f.x, r.facing.x) << r.index;
    EXPECT_FLOAT_EQ(f.y, r.facing.y) << r.index;
    EXPECT_FLOAT_EQ(f.w, r.facing.w) << r.index;
  }
}

TEST_F(PlayFieldTest, InSharedPlayTheLocalParticipantTakesItsTeamsSlotByKeyOrder) {
  PlayState& ps = play_state();
  ParticipantRecord* local = &ps.records[0];
  ParticipantRecord mate, rival;
  local->team = mate.team = 0;
  rival.team = 1;
  const float s = pc::kFieldScale;
  const struct {
    const char* name;
    std::vector<std::pair<uint32_t, ParticipantRecord*>> map;
    float x;  // entry 0's start x after the build
  } rows[] = {
      {"local second of its team", {{1, &mate}, {2, &rival}, {3, local}}, s},
      {"local first of its team", {{1, local}, {2, &rival}, {3, &mate}}, -s},
      {"alone in the map", {{1, local}}, 0.0f},
      {"not in the map", {{1, &mate}, {2, &rival}}, 0.0f},
  };
  for (const auto& r : rows) {
    ps.participants.clear();
    for (const auto& [key, record] : r.map) ps.participants[key] = record;
    ps.entries[0].spawn_facing = Vec4{7, 7, 7, 7};
    build(kNoRecord);
    EXPECT_FLOAT_EQ(ps.entries[0].start_position.x, r.x) << r.name;
    // Entry 0's facing starts at zero and keeps it without a placement.
    EXPECT_FLOAT_EQ(ps.entries[0].spawn_facing.w, 0.0f) << r.name;
    if (r.x == 0.0f) {
      EXPECT_FLOAT_EQ(ps.entries[0].spawn_facing.x, 0.0f) << r.name;
    }
  }
  ps.participants.clear();
}

}  // namespace
}  // namespace vantor
