// The play field of a play: the named definition of the loaded data made
// into the field's shape, the default field when the name finds none, and
// play entry 0 on its start point.
#include <gtest/gtest.h>

#include <typeinfo>

#include "data/data_source.h"
#include "game/data_params.h"
#include "game/play_constants.h"
#include "game/play_field.h"
#include "game/play_state.h"
#include "platform/file_layer.h"
#include "shapes/shaped_kind13.h"
#include "shapes/shaped_kind_default.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"

namespace vantor {
namespace {

// Each test starts from a game root in a temporary directory that holds one sample data file, and
// from a freshly reset play state. It sets play_field_kind_name and then calls play_field_build,
// which leaves the same shape in play_field_shape and in the play state's play_field. The name,
// the shape and the loaded data are globals that outlive the fixture, so the teardown puts them
// back.
class PlayFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_layer_set_game_root(dir.path().string());
    ASSERT_TRUE(search_root_add("game:\\"));
    file_set_subdir_a(0);
    file_set_subdir_b(1);
    const std::vector<uint8_t> core = tools::core_file().write();
    dir.write("data/core.flsk", std::string_view(reinterpret_cast<const char*>(core.data()), core.size()));
    play_state_reset_global();
  }
  void TearDown() override {
    play_field_kind_name.clear();
    // The field goes before data_stop, because a named field's definition comes from the loaded
    // data.
    play_field_release();
    EXPECT_EQ(play_field_shape.get(), nullptr);
    data_stop();
    search_root_remove("game:\\");
    file_layer_set_game_root("");
  }
  test::TempDir dir;
};

TEST_F(PlayFieldTest, AnUnknownOrEmptyNameGivesTheDefaultField) {
  // The data is not started in this test, so neither name has a loaded definition to match.
  for (const char* name : {"", "missing"}) {
    play_field_kind_name = name;
    play_field_build();
    ShapedKind* field = play_state().play_field;
    ASSERT_NE(field, nullptr) << name;
    EXPECT_EQ(play_field_shape.get(), field);
    EXPECT_EQ(typeid(*field), typeid(ShapedKindDefault));
    EXPECT_EQ(field->definition, play_field_default_definition());
    EXPECT_EQ(field->bounds.x, play_constants::kDefaultFieldHalfWidth);
    EXPECT_EQ(field->bounds.y, play_constants::kDefaultFieldHalfHeight);
    EXPECT_EQ(field->linked_data, nullptr);
    EXPECT_TRUE(field->points.empty());
    EXPECT_EQ(static_cast<ShapedKindDefault*>(field)->grid_spacing, play_constants::kFieldScale);
    // No start points: the default point of index 0.
    EXPECT_EQ(play_state().entries[0].start_position.x, 0.0f);
    // The w of 0 tells this default apart from a start point of the data, whose w is 1 in the next
    // test.
    EXPECT_EQ(play_state().entries[0].start_position.w, 0.0f);
    Vec4 n;
    int32_t hint = -1;
    const Vec4 p{0, 0, 0, 1};
    play_field_shape->normal_at(&n, &p, &hint);
    EXPECT_EQ(n.z, 1.0f);
  }
}

TEST_F(PlayFieldTest, TheNamedDefinitionOfTheLoadedDataIsBuilt) {
  // The data must be up before the build looks the name up; without it the default field would
  // come back.
  ASSERT_TRUE(data_start());
  play_field_kind_name = "rect13";
  play_field_build();
  ShapedKind* field = play_state().play_field;
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(play_field_shape.get(), field);
  ASSERT_NE(field->definition, nullptr);
  EXPECT_STREQ(field->definition->name, "rect13");
  EXPECT_EQ(typeid(*field), typeid(ShapedKind13));
  EXPECT_EQ(field->get_kind(), 13);
  EXPECT_EQ(field->bounds.x, 10.0f);
  ASSERT_EQ(field->points.size(), 2u);
  const Vec4 start = play_state().entries[0].start_position;
  EXPECT_EQ(start.x, -4.0f);
  EXPECT_EQ(start.y, -2.0f);
  EXPECT_EQ(start.w, 1.0f);
  // A second build replaces the field.
  play_field_kind_name = "flat";
  play_field_build();
  ASSERT_NE(play_state().play_field, nullptr);
  EXPECT_EQ(typeid(*play_state().play_field), typeid(ShapedKindDefault));  // kind 19 has no class yet
  EXPECT_EQ(play_field_shape.get(), play_state().play_field);
  // The first build's field had a half width of 10, so a field left over from it fails here.
  EXPECT_EQ(play_state().play_field->bounds.x, 6.0f);
}

}  // namespace
}  // namespace vantor
