// Formations: the decoder's points, colours and marks from the tools'
// images, its refusal of short and damaged files, the cache's load-once and
// retry rules, and the drifters' grid.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/bases/shaped_kind.h"
#include "entities/script_objects/drifter.h"
#include "game/spawn/formations.h"
#include "game/spawn/spawn_constants.h"
#include "platform/system/file_layer.h"
#include "script/script_game_vars.h"
#include "shapes/kinds/shaped_kind_default.h"
#include "support/log_capture.h"
#include "formation_fixture.h"

namespace vantor {
namespace {

namespace sc = spawn_constants;

using test::FormationFilesTest;
const std::vector<tools::FormationFile>& files() { return FormationFilesTest::files(); }

TEST(FormationDecode, TheWedgesPointsAreInFileOrderWithTheirColoursAndMarks) {
  FormationImage image;
  std::string error;
  ASSERT_TRUE(formation_image_decode(&image, files()[0].bytes, files()[1].bytes, &error)) << error;
  EXPECT_EQ(image.width, 4u);
  EXPECT_EQ(image.height, 3u);
  struct Point {
    int32_t column, row;
    uint8_t marked, index;
  } expected[] = {{3, 0, 1, 200}, {2, 1, 0, 150}, {3, 1, 0, 150}, {0, 2, 1, 100},
                  {1, 2, 0, 100}, {2, 2, 0, 100}, {3, 2, 0, 100}};
  ASSERT_EQ(image.points.size(), std::size(expected));
  for (size_t i = 0; i < image.points.size(); ++i) {
    EXPECT_EQ(image.points[i].column, expected[i].column) << i;
    EXPECT_EQ(image.points[i].row, expected[i].row) << i;
    EXPECT_EQ(image.points[i].marked, expected[i].marked) << i;
    EXPECT_EQ(image.points[i].palette_index, expected[i].index) << i;
  }
  // The map is blue, green, red: entry i is (i, 7i, 255 - i) / 255.
  EXPECT_FLOAT_EQ(image.colours[200][0], 200.0f * sc::kFormationColourScale);
  EXPECT_FLOAT_EQ(image.colours[200][2], 55.0f * sc::kFormationColourScale);
  EXPECT_FLOAT_EQ(image.colours[0][3], 1.0f);
  // Without its mark image nothing is marked.
  FormationImage plain;
  ASSERT_TRUE(formation_image_decode(&plain, files()[0].bytes, {}, &error));
  for (const FormationPoint& p : plain.points) EXPECT_EQ(p.marked, 0);
}

TEST(FormationDecode, ShortOrDamagedFilesAreRefused) {
  const std::vector<uint8_t>& base = files()[0].bytes;
  const std::vector<uint8_t>& mark = files()[1].bytes;
  struct Case {
    const char* what;
    std::vector<uint8_t> base, mark;
  } cases[] = {
      {"no header", {1, 2, 3}, {}},
      {"a cut map", std::vector<uint8_t>(base.begin(), base.begin() + 400), {}},
      {"a cut pixel", std::vector<uint8_t>(base.begin(), base.end() - 1), {}},
      {"a cut mark", base, std::vector<uint8_t>(mark.begin(), mark.end() - 1)},
      {"a mark's header only", base, std::vector<uint8_t>(mark.begin(), mark.begin() + 10)},
  };
  for (const Case& c : cases) {
    FormationImage image;
    std::string error;
    EXPECT_FALSE(formation_image_decode(&image, c.base, c.mark, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // A longer id moves the map: still read by the header's length.
  std::vector<uint8_t> pixels(12, 0);
  pixels[5] = 9;
  FormationImage image;
  std::string error;
  ASSERT_TRUE(formation_image_decode(&image, tools::formation_tga(4, 3, pixels, std::string(40, 'x')), {}, &error));
  ASSERT_EQ(image.points.size(), 1u);
  EXPECT_EQ(image.points[0].column, 1);
  EXPECT_EQ(image.points[0].row, 1);
}

class FormationCacheTest : public test::FormationFilesTest {};

TEST_F(FormationCacheTest, AnImageLoadsOnceAMissingOneRetriesAndADamagedOneStaysUnloaded) {
  EXPECT_EQ(formation_point_count("wedge"), 0u);
  EXPECT_FALSE(formation_image_loaded(formation_image_find("wedge")));
  formation_image_load("wedge");  // no file yet: tried again later
  write("wedge.tga", files()[0].bytes);
  write("wedge_mark.tga", files()[1].bytes);
  formation_image_load("wedge");
  EXPECT_EQ(formation_point_count("wedge"), 7u);
  // Loaded images are never read again.
  write("wedge.tga", files()[2].bytes);
  formation_image_load("wedge");
  EXPECT_EQ(formation_point_count("wedge"), 7u);
  write("cut.tga", std::vector<uint8_t>(files()[2].bytes.begin(), files()[2].bytes.end() - 5));
  formation_image_load("cut");
  EXPECT_FALSE(formation_image_loaded(formation_image_find("cut")));
  write("cross.tga", files()[2].bytes);
  write("cross_mark.tga", std::vector<uint8_t>(5, 0));  // a damaged mark refuses the pair
  formation_image_load("cross");
  EXPECT_EQ(formation_point_count("cross"), 0u);
}

// A base or a mark past the limit refuses the pair unread, with one line
// naming the file; the other file of the pair is whole.
TEST_F(FormationCacheTest, AFilePastTheLimitIsRefusedWithItsSize) {
  const struct {
    const char* name;
    const char* big;
  } cases[] = {{"wide", "wide.tga"}, {"marked", "marked_mark.tga"}};
  for (const auto& c : cases) {
    write(std::string(c.name) + ".tga", files()[0].bytes);
    write(std::string(c.name) + "_mark.tga", files()[1].bytes);
    std::filesystem::resize_file(root.path() / "formations" / c.big, sc::kFormationFileLimit + 1);
    LogCapture log;
    formation_image_load(c.name);
    const std::string logged = log.take();
    EXPECT_FALSE(formation_image_loaded(formation_image_find(c.name))) << c.name;
    EXPECT_EQ(LogCapture::count(logged, std::string(c.big) + ": 16777217 bytes is more than the 16777216"), 1u)
        << logged;
  }
}

class FlatField : public ShapedKindDefault {
 public:
  FlatField() : ShapedKindDefault(100.0f, 100.0f, 4.0f) {}
  Vec4* surface_normal_at(Vec4* out, const Vec4*, int32_t* hint) override {
    *out = Vec4{0, 0, 1, 0};
    *hint = 0;
    return out;
  }
};

TEST_F(FormationCacheTest, TheDrifterGridLiesAcrossTheAxisOneSpacingPerPixel) {
  FlatField field;
  play_field_shape = &field;
  write("wedge.tga", files()[0].bytes);
  const Vec4 base{10, 20, 0, 0};
  formation_spawn_type80(&base, "wedge", 3.0f);  // not loaded: nothing
  EXPECT_TRUE(object_list_empty(entity_list()));
  formation_image_load("wedge");
  script_game_vars.round_over = 1;
  formation_spawn_type80(&base, "wedge", 3.0f);  // spawning stopped
  EXPECT_TRUE(object_list_empty(entity_list()));
  script_game_vars.round_over = 0;
  drifter_group_reset();
  formation_spawn_type80(&base, "wedge", 3.0f);
  std::vector<Vec4> at;
  for (ObjectListNode* n = entity_list().next; n->owner; n = n->next) at.push_back(n->owner->position);
  ASSERT_EQ(at.size(), 7u);
  EXPECT_EQ(drifter_group.drifter_count, 7);
  // Axis (0, 0, 1): across it (-1, 0, 0), mirrored to (1, 0, 0) for the
  // drifters, and (0, 1, 0); column 3, row 0 is (3 - 2, 0 - 1) spacings from
  // the centre.
  EXPECT_FLOAT_EQ(at[0].x, 10.0f + 3.0f * (3.0f - 2.0f));
  EXPECT_FLOAT_EQ(at[0].y, 20.0f + 3.0f * (0.0f - 1.0f));
  // Rows lie a spacing apart along the second direction.
  EXPECT_FLOAT_EQ(at[1].y - at[0].y, 3.0f);
  world_object_list_clear();
  play_field_shape = nullptr;
}

// A field tilted against all three axes: the grid direction rows then
// mix, and each point is the base plus its whole offset (u x row 0 +
// v x row 1), added last.
class TiltedField : public ShapedKindDefault {
 public:
  TiltedField() : ShapedKindDefault(100.0f, 100.0f, 4.0f) {}
  Vec4* surface_normal_at(Vec4* out, const Vec4*, int32_t* hint) override {
    *out = Vec4{0.6f, 0.48f, 0.64f, 0.0f};
    *hint = 0;
    return out;
  }
};

TEST_F(FormationCacheTest, EachPointIsTheBasePlusItsWholeOffset) {
  TiltedField field;
  play_field_shape = &field;
  write("wedge.tga", files()[0].bytes);
  formation_image_load("wedge");
  const FormationImage* image = formation_image_find("wedge");
  ASSERT_TRUE(formation_image_loaded(image));
  // The frame: across the axis (|az - ay| > |ax - az|: (0, az, -ay))
  // normalised, mirrored for the drifters; then the cross product,
  // normalised.
  const Vec4 a{0.6f, 0.48f, 0.64f, 0.0f};
  Vec4 n{0.0f, a.z, -a.y, 0.0f};
  vec4_normalize(&n);
  Vec4 t{n.y * a.z - n.z * a.y, n.z * a.x - n.x * a.z, n.x * a.y - n.y * a.x, 0.0f};
  vec4_normalize(&t);
  Mat44 frame;
  const Vec4 rows[4] = {Vec4{-n.x, -n.y, -n.z, -n.w}, t, a, Vec4{0.0f, 0.0f, 0.0f, 1.0f}};
  for (int r = 0; r < 4; ++r) {
    frame.m[r][0] = rows[r].x, frame.m[r][1] = rows[r].y, frame.m[r][2] = rows[r].z, frame.m[r][3] = rows[r].w;
  }
  const float hw = float(image->width / 2), hh = float(image->height / 2);
  const Vec4 bases[] = {{10.1f, -20.3f, 0.7f, 0.0f}, {0.37f, 1234.5f, -77.7f, 0.0f}, {3001.0f, 0.001f, 55.5f, 0.0f}};
  for (const Vec4& base : bases)
    for (float spacing : {3.3f, 0.7f, 17.1f}) {
      world_object_list_clear();
      drifter_group_reset();
      formation_spawn_type80(&base, "wedge", spacing);
      std::vector<Vec4> at;
      for (ObjectListNode* node = entity_list().next; node->owner; node = node->next) at.push_back(node->owner->position);
      ASSERT_EQ(at.size(), image->points.size());
      for (size_t i = 0; i < at.size(); ++i) {
        SCOPED_TRACE(i);
        const FormationPoint& point = image->points[i];
        const Vec4 grid{spacing * (float(point.column) - hw), spacing * (float(point.row) - hh), 0.0f, 0.0f};
        Vec4 offset;
        vec4_transform_mat4(&offset, &grid, &frame);
        EXPECT_EQ(at[i].x, base.x + offset.x);
        EXPECT_EQ(at[i].y, base.y + offset.y);
        EXPECT_EQ(at[i].z, base.z + offset.z);
      }
    }
  world_object_list_clear();
  play_field_shape = nullptr;
}

}  // namespace
}  // namespace vantor
