// A world frame on a real GL driver (Mesa under Xvfb in CI): the fixture's
// object outline appears where the game camera, holding over the start point
// of a default field made by the shape factory, projects it; over the
// sample's kind-13 field the camera holds over that field's start point; a
// lit triangle shows in its colour.
// Skipped where no GL 3.3 core context can be made.
#include <cmath>
#include <vector>

#include "data/formats/data_arena.h"
#include "data/formats/type_registry.h"
#include "render/batches/line_appenders.h"
#include "render/constants.h"
#include "render/passes/frame_passes.h"
#include "shapes/kind_base.h"
#include "shapes/kind_definitions.h"
#include "shapes/kind_factory.h"
#include "tools/sample_fields.h"
#include "gl_play_fixture.h"

namespace vantor {
namespace {

class GlTestWorldBatches : public GlPlayFixture {
 protected:
  void SetUp() override {
    GlPlayFixture::SetUp();
    if (!ready()) return;
    reset_camera_globals();
    // A definition of no kind of its own: the default rectangle, half size
    // 200 x 150 with view margins 20 x 15 and no start points.
    definition.kind_values[0] = 200.0f;
    definition.kind_values[1] = 150.0f;
    definition.param_vector[0] = 20.0f;
    definition.param_vector[1] = 15.0f;
    field = create_kind(&definition, 4.0f);
    ASSERT_NE(field, nullptr);
    play.walk = [this] { object.submit_shapes(); };
    start_play(&play, field);
  }
  void TearDown() override {
    stop_play();
    if (field) kind_base_delete(field, 1);
    GlPlayFixture::TearDown();
  }

  // The frame's pixel at (x, y), row 0 the top row.
  std::vector<int> pixel(uint32_t x, uint32_t y) {
    if (x >= width_ || y >= height_) {
      ADD_FAILURE() << x << ", " << y << " is outside the frame";
      return {};
    }
    const uint8_t* p = &px_[(size_t(y) * width_ + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // Where the camera puts the world point (wx, wy) on the field's plane.
  void project(float wx, float wy, uint32_t* x, uint32_t* y) {
    const Vec4 p{wx, wy, 0, 1};
    Vec4 c;
    vec4_transform_mat4(&c, &p, &camera_view_projection);
    *x = uint32_t(std::lround((c.x / c.w + 1.0f) * 0.5f * float(width_) - 0.5f));
    *y = uint32_t(std::lround((1.0f - c.y / c.w) * 0.5f * float(height_) - 0.5f));
  }

  testing::FakePlaySource play;
  KindDefinition definition;
  ShapedKind* field = nullptr;
  testing::RecordingObject object;

  void render_and_read() {
    frame_begin();
    frame_render_all();
    read_frame();
  }
};

// The sample's fields file, loaded into an arena of its own for one test.
class SampleFields {
 public:
  SampleFields() {
    kind_statics_register();
    field_render_types_register();
    kind_def_table = DataHandle{};
    schema_ = program_schema_acquire() != 0;
    if (schema_) arena_ = data_arena_create(program_schema_get(), 64, &context_);
    data_arena_set(arena_);
    image_ = tools::fields_file().write();
    if (arena_) loaded = flsk_load(arena_, image_.data(), uint32_t(image_.size()), nullptr);
  }
  ~SampleFields() {
    if (loaded) flsk_unload(arena_, loaded);
    data_arena_destroy(arena_);
    data_arena_set(nullptr);
    if (schema_) program_schema_release();
    kind_def_table = DataHandle{};
  }
  FlskLoadResult* loaded = nullptr;

 private:
  bool schema_ = false;
  int context_ = 0;
  DataArena* arena_ = nullptr;
  std::vector<uint8_t> image_;
};

TEST_F(GlTestWorldBatches, TheOutlineAppearsWhereTheHoldingCameraProjectsIt) {
  if (!ready()) return;
  render_and_read();

  const std::vector<int> clear = pixel(2, 2);
  // The front end's clear colour: no play phase runs.
  EXPECT_NEAR(clear[2], render_constants::kFrontEndClearColour[2] * 255, 2);
  // On the square's sides and on the cross: the line's light over the clear colour.
  const float on_lines[][2] = {{-30, 0}, {30, 10}, {-10, 30}, {15, -30}, {0, 0}, {12, 12}, {-20, 20}};
  for (const auto& w : on_lines) {
    uint32_t x, y;
    project(w[0], w[1], &x, &y);
    const std::vector<int> p = pixel(x, y);
    EXPECT_GT(p[0], clear[0] + 100) << w[0] << ", " << w[1] << " at " << x << ", " << y;
  }
  // Away from every line: the clear colour.
  const float off_lines[][2] = {{-15, 3}, {60, 0}, {0, 80}, {-50, 60}, {20, 4}};
  for (const auto& w : off_lines) {
    uint32_t x, y;
    project(w[0], w[1], &x, &y);
    EXPECT_EQ(pixel(x, y), clear) << w[0] << ", " << w[1] << " at " << x << ", " << y;
  }
  EXPECT_EQ(pixel(width_ - 3, height_ - 3), clear);
  // The camera holds over the field's start point for record 0's team.
  Vec4 start;
  kind_point_get(&start, field, play.record_team());
  EXPECT_EQ(follow_anchor.x, start.x);
  EXPECT_EQ(follow_anchor.y, start.y);
  EXPECT_EQ(follow_play_field, field);
}

// A prop's triangle as prop_draw hands it on: size 1, no glow gain, its
// colour with the prop's alpha. It shows in that colour, not faded away.
TEST_F(GlTestWorldBatches, ALitTriangleShowsInItsColour) {
  if (!ready()) return;
  static const float kCorners[2][3][4] = {{{40, 40, 0, 1}, {80, 40, 0, 1}, {40, 80, 0, 1}},
                                          {{-40, -40, 0, 1}, {-40, -80, 0, 1}, {-80, -40, 0, 1}}};
  play.walk = [] {
    static const float unit[4] = {1, 1, 1, 0}, tint[4] = {0.9f, 0.6f, 0.1f, 0.85f};
    static Mat44 frame;
    mat44_identity(&frame);
    static const Vec4 plane{0, 0, 1, 0};
    for (const auto& c : kCorners) {
      TriangleRequest r;
      r.corner0 = c[0], r.corner1 = c[1], r.corner2 = c[2];
      r.scale = unit;
      r.frame = &frame;
      r.tint = tint;
      r.normal = &plane;
      r.size = 1.0f;
      r.param_a = 0.0f;
      r.param_b = 1.0f;
      batch_add_triangle(r);
    }
  };
  render_and_read();
  const std::vector<int> clear = pixel(2, 2);
  int shown = 0;
  for (const auto& c : kCorners) {
    uint32_t x, y;
    project((c[0][0] + c[1][0] + c[2][0]) / 3, (c[0][1] + c[1][1] + c[2][1]) / 3, &x, &y);
    const std::vector<int> p = pixel(x, y);
    if (p[0] > clear[0] + 120 && p[1] > clear[1] + 70 && p[0] > p[1]) ++shown;
  }
  // One winding faces the camera (cull mode 1 drops the other).
  EXPECT_EQ(shown, 1);
}

TEST_F(GlTestWorldBatches, TheCameraHoldsOverTheStartPointOfTheSampleKind13Field) {
  if (!ready()) return;
  SampleFields fields;
  ASSERT_NE(fields.loaded, nullptr);
  const KindDefinition* rect = kind_def_find("rect13");
  ASSERT_NE(rect, nullptr);
  kind_base_delete(field, 1);
  field = create_kind(rect, 4.0f);
  ASSERT_NE(field, nullptr);
  ASSERT_EQ(field->get_kind(), 13);
  play_field_shape = field;
  play.team = 1;
  frame_begin();
  frame_render_all();
  ASSERT_NE(frame_colour_surface(), nullptr);
  Vec4 start;
  kind_point_get(&start, field, 1);
  EXPECT_EQ(start.x, 4.0f);  // the definition's second start point
  EXPECT_EQ(start.y, 2.0f);
  EXPECT_EQ(follow_anchor.x, start.x);
  EXPECT_EQ(follow_anchor.y, start.y);
  EXPECT_EQ(follow_play_field, field);
}

}  // namespace
}  // namespace vantor
