// The field mesh: its build from the scene sphere, the buffer sizes of the
// line modes, the per-frame fill with its rebuild and the quads it writes,
// and the fill kept inside buffers sized for other settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/maths/fma_paths.h"
#include "platform/maths/random.h"
#include "render/device/gpu_ring.h"
#include "render/api/constants.h"
#include "../scene_fixture.h"

namespace vantor::testing {
namespace {

namespace rsc = resource_constants;

// Tests the field mesh from its build out of the scene sphere to the vertices its fills write.
// Build, buffer creation, fill and release all work on one global mesh with its global buffers,
// and tests steer them by mode, style and line-width settings. Some tests replace the built mesh
// with hand-made or seeded points and links, and must then create the buffers themselves before
// filling. The last two compare written bytes, first of links filled together and singly, then of
// the plain and the whole stores.
float length3(const Vec4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// One link along +x from (0, 0, 0) to (length, 0, 0) whose first point's
// normal is +z, and nothing else.
void one_link(float length) {
  // Frees the arrays of the mesh before, whose pointers are overwritten below.
  field_mesh_release();
  // The empty parentheses zero every field, so only the fields that differ from 0 are set
  // afterwards.
  field_mesh.points = new ShapePartRecord[2]();
  field_mesh.points[0].normal = Vec4{0, 0, 1, 0};
  field_mesh.points[1].position = Vec4{length, 0, 0, 1};
  field_mesh.points[1].normal = Vec4{0, 0, 1, 0};
  field_mesh.points[0].position.w = 1.0f;
  field_mesh.point_count = 2;
  field_mesh.links = new ShapeLinkRecord[1]();
  // Links hold pointers into the point array, so the points have to be in place first and must not
  // move later.
  field_mesh.links[0].point_a = &field_mesh.points[0];
  field_mesh.links[0].point_b = &field_mesh.points[1];
  field_mesh.link_count = 1;
}

// The mesh released and given this many seeded points.
void seeded_points(RandomMt19937* random, int32_t count) {
  field_mesh_release();
  field_mesh.points = new ShapePartRecord[size_t(count)]();
  field_mesh.point_count = count;
  for (int32_t i = 0; i < count; ++i) {
    ShapePartRecord& p = field_mesh.points[i];
    // Position, normal and offset are drawn in this order for each point, so one seed always gives
    // the same mesh.
    random_vector(&p.position, random, 50.0f);
    random_vector(&p.normal, random, 1.0f);
    random_vector(&p.normal_offset, random, 2.0f);
  }
}

// Adds nothing to the scene fixture and only gives these tests a suite of their own.
class FieldMeshTest : public SceneTest {};

TEST_F(FieldMeshTest, TheBuildTakesTheSpheresMeshAndGivesEveryPointASmoothedNormal) {
  field_mesh_refill_each_frame = 0;
  const RandomMt19937 before = game_random();
  scene_shape_mesh_build(&field_mesh_owner);
  // The counts fit a closed sphere: 42 points - 120 links + 80 triangles = 2.
  EXPECT_EQ(field_mesh.point_count, 42) << "detail level 1";
  EXPECT_EQ(field_mesh.link_count, 120);
  EXPECT_EQ(field_mesh.triangle_count, 80);
  EXPECT_EQ(field_mesh.quad_count, 0);
  EXPECT_EQ(field_mesh.quads, nullptr);
  ASSERT_NE(field_mesh.points, nullptr);
  for (int32_t i = 0; i < field_mesh.point_count; ++i) {
    const ShapePartRecord& p = field_mesh.points[i];
    EXPECT_EQ(p.tag, uint32_t(i));
    EXPECT_NEAR(length3(p.position), 50.0f, 1e-3f) << "no roughness in the style";
    EXPECT_NEAR(length3(p.normal), 1.0f, 1e-5f);
    // The dot product divided by the radius of 50 is the cosine between position and normal. Its
    // absolute value is tested below, so a normal may point inwards or outwards.
    const float along = (p.position.x * p.normal.x + p.position.y * p.normal.y + p.position.z * p.normal.z) / 50.0f;
    EXPECT_NEAR(std::fabs(along), 1.0f, 1e-2f) << "a sphere's smoothed normal is radial";
    EXPECT_EQ(p.normal.w, 0.0f);
  }
  for (int32_t i = 0; i < field_mesh.link_count; ++i) {
    const ShapeLinkRecord& l = field_mesh.links[i];
    EXPECT_GE(l.point_a, field_mesh.points);
    EXPECT_LT(l.point_b, field_mesh.points + field_mesh.point_count) << "links point into the mesh's own copy";
  }
  // The last of the 80 triangles has to point into the mesh's own points as well.
  EXPECT_GE(field_mesh.triangles[79].corner2, field_mesh.points);
  // Four draws of the game's generator per point.
  RandomMt19937 expect = before;
  // 4 times 42 is 168 draws to skip; if the next number then agrees, the build used exactly that
  // many.
  for (int i = 0; i < 4 * 42; ++i) mt19937_next(&expect);
  EXPECT_EQ(mt19937_next(&expect), mt19937_next(&game_random()));
  // The build's fill wrote the new buffers even with the refill setting off.
  EXPECT_EQ(length(field_mesh_triangle_buffer), 80 * 224);
  EXPECT_EQ(length(field_mesh_quad_buffer), -1);
  const SurfaceVertex* cells = written<SurfaceVertex>(field_mesh_triangle_buffer);
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells[0].position[0], field_mesh.triangles[0].corner0->position.x);
  // Triangles are written as three vertices each, so vertex 5 is corner 2 of triangle 1.
  EXPECT_EQ(cells[5].normal_again[1], field_mesh.triangles[1].corner2->normal.y);
  // The colour is multiplied by the cell scale while the alpha of 0.5 is written unchanged.
  EXPECT_FLOAT_EQ(cells[7].colour[1], 0.2f * rsc::kMeshCellColourScale);
  EXPECT_EQ(cells[7].colour[3], 0.5f);

  scene_mesh_detail = 1.0f;
  field_mesh_release();
  scene_shape_mesh_build(&field_mesh_owner);
  // Each detail level splits a triangle into four, giving 10 x 4 + 2 = 42 points at level 1 and 10
  // x 16 + 2 = 162 at level 2.
  EXPECT_EQ(field_mesh.point_count, 162) << "detail level 2";
}

TEST_F(FieldMeshTest, PointsAreJitteredAndTiltedOnlyOutsidePlay) {
  style0.jitter_a = 2.0f;
  style0.jitter_b = 0.5f;
  const RandomMt19937 start = game_random();
  play.running = 1;
  scene_shape_mesh_build(&field_mesh_owner);
  // The positions are copied out because the release below frees the points.
  std::vector<Vec4> in_play;
  for (int32_t i = 0; i < field_mesh.point_count; ++i) in_play.push_back(field_mesh.points[i].position);
  bool moved = false;
  for (const Vec4& p : in_play) {
    moved |= std::fabs(length3(p) - 50.0f) > 1e-3f;
    // An offset of one unit on all three axes is about 1.732 long, and 1.8 leaves room for
    // rounding.
    EXPECT_LE(std::fabs(length3(p) - 50.0f), 1.8f) << "at most one unit along each axis";
    EXPECT_EQ(p.w, 0.0f);
  }
  EXPECT_TRUE(moved);
  field_mesh_release();
  // Starting from the same generator state gives the second build the same jitter, so the tilt is
  // the only difference left between the two.
  game_random() = start;
  play.running = 0;
  scene_shape_mesh_build(&field_mesh_owner);
  Mat44 tilt;
  const Vec4 up{0, 1, 0, 0};
  rotation_from_axis_angle(&tilt, &up, render_api_constants::kShapeTiltAngle);
  ASSERT_EQ(size_t(field_mesh.point_count), in_play.size());
  for (size_t i = 0; i < in_play.size(); ++i) {
    Vec4 want;
    // Applying the tilt to the points built in play has to give the points built outside it.
    vec4_transform_mat4(&want, &in_play[i], &tilt);
    EXPECT_NEAR(field_mesh.points[i].position.x, want.x, 1e-4f) << i;
    EXPECT_NEAR(field_mesh.points[i].position.z, want.z, 1e-4f) << i;
  }
}

TEST_F(FieldMeshTest, WithoutAStyleOrAMakerNothingIsBuilt) {
  // The fixture has no style for mode 1.
  scene_mode = 1;
  const RandomMt19937 before = game_random();
  scene_shape_mesh_build(&field_mesh_owner);
  scene_mode = 0;
  scene_shape_maker_set(nullptr);
  scene_shape_mesh_build(&field_mesh_owner);
  EXPECT_EQ(field_mesh.points, nullptr);
  EXPECT_EQ(length(field_mesh_line_buffer), -1);
  // Drawing advances a generator, and the saved one is const, so the comparison runs on a copy.
  RandomMt19937 copy = before;
  EXPECT_EQ(mt19937_next(&copy), mt19937_next(&game_random())) << "no draw";
}

TEST_F(FieldMeshTest, TheLineBufferFollowsTheModes) {
  struct Case {
    uint8_t wide;
    int32_t mode;
    uint8_t shown_before;
    int32_t bytes;
    uint8_t shown;
  } cases[] = {
      {1, 2, 1, 42 * 256, 0},
      {1, 0, 0, (42 + 120) * 256, 1},
      {0, 0, 0, 120 * 224, 0},
      {0, 2, 1, 120 * 224, 1},
  };
  // A wide quad takes 256 bytes and a thin one 224. Wide in mode 2 holds points only, 42 x 256 =
  // 10752; wide in mode 0 adds the links, 162 x 256 = 41472. Thin holds the 120 links in either
  // mode, 26880.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "wide " << int(c.wide) << ", mode " << c.mode);
    field_mesh_wide_lines = c.wide;
    scene_mode = c.mode;
    // The wide cases start from the opposite of the result, which shows that making the buffer
    // sets the flag from the mode. The thin cases end with the value they started with.
    field_mesh_owner.links_shown = c.shown_before;
    field_mesh_release();
    scene_shape_mesh_build(&field_mesh_owner);
    EXPECT_EQ(length(field_mesh_line_buffer), c.bytes);
    EXPECT_EQ(field_mesh_line_buffer.buffer->format, c.wide ? 8u : 14u);
    EXPECT_EQ(field_mesh_line_buffer.usage, 512u);
    EXPECT_EQ(field_mesh_owner.links_shown, c.shown);
  }
  field_mesh_release();
  EXPECT_EQ(field_mesh.points, nullptr);
  EXPECT_EQ(field_mesh.links, nullptr);
  EXPECT_EQ(field_mesh.triangles, nullptr);
  EXPECT_EQ(field_mesh.point_count + field_mesh.link_count + field_mesh.triangle_count, 0);
  EXPECT_EQ(field_mesh_line_buffer.buffer, nullptr);
  EXPECT_EQ(field_mesh_triangle_buffer.buffer, nullptr);
  // The pointers and counts are already cleared, so there is nothing left to free twice.
  field_mesh_release();  // a second release does nothing more
  EXPECT_TRUE(live_vertex_buffers().empty());
}

TEST_F(FieldMeshTest, TheFillRunsOnRequestAndARebuildIsConsumedOnce) {
  scene_shape_mesh_build(&field_mesh_owner);
  field_mesh_refill_each_frame = 0;
  // The build itself fills the buffers, so its locks are dropped from the log first.
  dev().clear_events();
  field_mesh_fill(&field_mesh_owner, false);
  EXPECT_EQ(dev().count("lock_buffer"), 0u) << "nothing pending, no refill";
  // A pending rebuild is enough to make the fill run, even with the refill setting off and false
  // passed.
  field_mesh.rebuild_requested = 1;
  field_mesh_fill(&field_mesh_owner, false);
  EXPECT_EQ(field_mesh.rebuild_requested, 0);
  EXPECT_NE(field_mesh.points, nullptr);
  EXPECT_GT(dev().count("lock_buffer"), 0u);
  dev().clear_events();
  field_mesh_fill(&field_mesh_owner, false);
  EXPECT_EQ(dev().count("lock_buffer"), 0u);
  // No style: not even a pending rebuild is carried out.
  field_mesh.rebuild_requested = 1;
  scene_mode = 1;
  // Passing true does not get past the missing style either, and the request stays pending for a
  // later fill.
  field_mesh_fill(&field_mesh_owner, true);
  EXPECT_EQ(field_mesh.rebuild_requested, 1);
  EXPECT_EQ(dev().count("lock_buffer"), 0u);
}

TEST_F(FieldMeshTest, AThinLinkQuadReachesOneUnitBeyondItsPoints) {
  one_link(10.0f);
  field_mesh_wide_lines = 0;
  field_mesh_owner.links_shown = 1;
  // A hand-made mesh has not gone through the build, so its line buffer has to be made here before
  // the fill.
  field_mesh_line_buffer_create(&field_mesh_owner);
  field_mesh_fill(&field_mesh_owner, true);
  const ThinLineVertex* v = written<ThinLineVertex>(field_mesh_line_buffer);
  ASSERT_NE(v, nullptr);
  // side = (0, -1, 0): vertex 0 at PA - w side - d.
  const float w = style0.link_half_width;
  // The quad starts one unit before the first point, at -1, and ends one unit past the second, at
  // 10 + 1 = 11, so it spans 12 along a link of 10.
  EXPECT_FLOAT_EQ(v[0].position[0], -1.0f);
  EXPECT_FLOAT_EQ(v[0].position[1], w);
  EXPECT_FLOAT_EQ(v[1].position[1], -w);
  EXPECT_FLOAT_EQ(v[3].position[0], 11.0f);
  EXPECT_FLOAT_EQ(v[3].position[0] - v[0].position[0], 10.0f + 2.0f);
  EXPECT_EQ(v[0].edge[1], rsc::kMeshEdgeLow);
  EXPECT_EQ(v[1].edge[1], 1.0f);
  EXPECT_FLOAT_EQ(v[0].colour[0], 0.2f * 2.0f) << "link colour times the intensity";
  EXPECT_EQ(v[0].colour[3], 0.75f);
  // Only the sign of the low edge value is left once the normal has unit length.
  EXPECT_NEAR(v[0].normal[2], std::copysign(1.0f, rsc::kMeshEdgeLow), 1e-6f) << "the edge normal, normalised";
}

TEST_F(FieldMeshTest, WideQuadsOfLinksAndPointsShareTheLineBuffer) {
  for (uint8_t shown : {0, 1}) {
    SCOPED_TRACE(int(shown));
    one_link(4.0f);
    // Points include their draw offset (the link's own is kept along x).
    if (!shown) field_mesh.points[1].normal_offset = Vec4{0, 0, 2, 0};
    field_mesh_wide_lines = 1;
    // Mode 0 shows the links and mode 2 does not; making the buffer carries that into links_shown,
    // which is checked before the fill.
    scene_mode = shown ? 0 : 2;
    field_mesh_line_buffer_create(&field_mesh_owner);
    ASSERT_EQ(field_mesh_owner.links_shown, shown);
    field_mesh_fill(&field_mesh_owner, true);
    const WideVertex* v = written<WideVertex>(field_mesh_line_buffer);
    ASSERT_NE(v, nullptr);
    // Link quads come first in the buffer, so the points begin at vertex 4 when the one link is
    // shown and at vertex 0 when it is not.
    const WideVertex* p = v + (shown ? 4 : 0);
    EXPECT_EQ(p[4].position[0], 4.0f);
    // In the points-only round the second point has a normal offset of 2 along z, and it is drawn
    // at that height instead of at its bare position.
    EXPECT_EQ(p[4].position[2], shown ? 0.0f : 2.0f);
    EXPECT_EQ(p[0].offset[0], rsc::kMeshEdgeLow);
    EXPECT_EQ(p[2].offset[1], 1.0f);
    EXPECT_EQ(p[1].corner[0], 1.0f);
    EXPECT_EQ(p[0].size, 3.0f);
    if (shown) {
      // Wide link quads also start one unit before the first point.
      EXPECT_FLOAT_EQ(v[0].position[0], -1.0f);
      EXPECT_EQ(v[0].offset[1], 1.0f) << "-side";
      EXPECT_EQ(v[1].offset[1], -1.0f);
      EXPECT_EQ(v[2].corner[1], 1.0f);
      EXPECT_EQ(v[3].edge[1], rsc::kMeshEdgeLow);
      EXPECT_EQ(v[0].size, 0.5f);
    }
  }
}

TEST_F(FieldMeshTest, AFillNeverPassesAShortBufferAndAsksForARebuild) {
  // Sized for points only (mode 2); then something shows the links.
  scene_mode = 2;
  scene_shape_mesh_build(&field_mesh_owner);
  ASSERT_EQ(length(field_mesh_line_buffer), 42 * 256);
  // The buffer has room for 42 quads, but links and points together now need 162.
  field_mesh_owner.links_shown = 1;
  field_mesh_fill(&field_mesh_owner, true);
  EXPECT_EQ(field_mesh.rebuild_requested, 1);
  // Thin buffer, then the wide setting switched on.
  field_mesh_release();
  // Cleared by hand, so that a request seen below can only come from the second case.
  field_mesh.rebuild_requested = 0;
  field_mesh_wide_lines = 0;
  scene_mode = 0;
  scene_shape_mesh_build(&field_mesh_owner);
  ASSERT_EQ(length(field_mesh_line_buffer), 120 * 224);
  // The buffer holds 26880 bytes, while wide quads for links and points would need 41472.
  field_mesh_wide_lines = 1;
  field_mesh_fill(&field_mesh_owner, true);
  EXPECT_EQ(field_mesh.rebuild_requested, 1);
  // The next fill rebuilds for the settings in force.
  field_mesh_fill(&field_mesh_owner, false);
  EXPECT_EQ(field_mesh.rebuild_requested, 0);
  EXPECT_EQ(length(field_mesh_line_buffer), (42 + 120) * 256);
}


// Seeded meshes (a link of one point twice, and one end outside the mesh's
// points, among them): the fill of all links at once writes, link by link,
// the bytes a fill of that link alone writes, in both line modes.
TEST_F(FieldMeshTest, EveryLinkOfAWholeFillIsTheLinkFilledAlone) {
  struct Case {
    uint32_t seed;
    int32_t points, links;
  };
  // Static, so it outlives the mesh whose link points to it.
  static ShapePartRecord outside;
  outside.position = Vec4{3, -2, 5, 1};
  outside.normal = Vec4{0, 1, 0, 0};
  for (const Case& c : std::vector<Case>{{1, 2, 1}, {2, 8, 20}, {3, 200, 600}}) {
    for (uint8_t wide : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << c.seed << " wide " << int(wide));
      RandomMt19937 random;
      mt19937_seed(&random, c.seed);
      seeded_points(&random, c.points);
      field_mesh.links = new ShapeLinkRecord[size_t(c.links)]();
      field_mesh.link_count = c.links;
      for (int32_t i = 0; i < c.links; ++i) {
        field_mesh.links[i].point_a = &field_mesh.points[mt19937_next(&random) % uint32_t(c.points)];
        field_mesh.links[i].point_b = &field_mesh.points[mt19937_next(&random) % uint32_t(c.points)];
      }
      // The special links sit at places 1 and 2, and the smallest case has only one link.
      if (c.links > 2) {
        field_mesh.links[1].point_b = field_mesh.links[1].point_a;
        field_mesh.links[2].point_a = &outside;
      }
      field_mesh_wide_lines = wide;
      scene_mode = 0;
      field_mesh_owner.links_shown = 1;
      field_mesh_line_buffer_create(&field_mesh_owner);
      gpu_frame_begin();
      field_mesh_fill(&field_mesh_owner, true);
      gpu_frame_end();
      // The four vertices of one link's quad, the unit in which the fills are compared.
      const size_t quad = wide ? 4 * sizeof(WideVertex) : 4 * sizeof(ThinLineVertex);
      // The quads' bytes from the line buffer; a thin vertex's unused pair is
      // never written and left out.
      const auto line_bytes = [&](size_t quads) {
        std::vector<uint8_t> out;
        const auto* at = wide ? reinterpret_cast<const uint8_t*>(written<WideVertex>(field_mesh_line_buffer))
                              : reinterpret_cast<const uint8_t*>(written<ThinLineVertex>(field_mesh_line_buffer));
        // An unwritten buffer gives an empty result, which the size checks of the callers turn
        // into a failure.
        if (!at) return out;
        out.assign(at, at + quad * quads);
        if (!wide)
          for (auto* v = reinterpret_cast<ThinLineVertex*>(out.data()); quads > 0; --quads, v += 4)
            for (int k = 0; k < 4; ++k) v[k].unused[0] = v[k].unused[1] = 0.0f;
        return out;
      };
      // Taken before the single fills, which write over the start of the same buffer.
      const std::vector<uint8_t> whole = line_bytes(size_t(c.links));
      ASSERT_EQ(whole.size(), quad * size_t(c.links));
      // The array's start is kept because the loop moves the mesh's pointer along to show one link
      // at a time.
      ShapeLinkRecord* links = field_mesh.links;
      for (int32_t i = 0; i < c.links; ++i) {
        field_mesh.links = links + i;
        field_mesh.link_count = 1;
        // One fill a frame, as the title fills it.
        gpu_frame_begin();
        field_mesh_fill(&field_mesh_owner, true);
        gpu_frame_end();
        const std::vector<uint8_t> alone = line_bytes(1);
        // The size is tested first, so an empty result is never read. In wide mode the point quads
        // follow the link's quad and are not part of the comparison.
        const bool same = alone.size() == quad && std::memcmp(alone.data(), whole.data() + quad * size_t(i), quad) == 0;
        EXPECT_TRUE(same) << "link " << i;
        if (!same) break;
      }
      // The true start has to be back before the mesh is released, as an array can only be deleted
      // through the pointer that new returned.
      field_mesh.links = links;
      field_mesh.link_count = c.links;
    }
  }
}

// Seeded meshes in each line mode: the fill's whole stores and hardware
// fused products write every field the field-by-field writes and library
// products do, bit for bit, in all three buffers.
TEST_F(FieldMeshTest, TheWholeStoresWriteWhatTheFieldByFieldWritesDo) {
  struct Case {
    uint32_t seed;
    int32_t points, links, quads, triangles;
  };
  struct Mode {
    uint8_t wide, scene;
  };
  static ShapePartRecord outside;
  outside.position = Vec4{3, -2, 5, 1};
  outside.normal = Vec4{0, 1, 0, 0};
  // The bytes of a buffer's first `count` vertices of the stride, the words
  // no writer sets (a thin vertex's unused pair, a point's edge pair, a cell
  // vertex's unused word) cleared.
  const auto bytes = [](const VertexBufferRef& ref, size_t stride, size_t count, auto clear) {
    std::vector<uint8_t> out;
    const auto* at = written<uint8_t>(ref);
    if (!at) return out;
    out.assign(at, at + stride * count);
    for (size_t i = 0; i < count; ++i) clear(out.data() + stride * i, i);
    return out;
  };
  for (const Case& c : std::vector<Case>{{4, 3, 2, 1, 1}, {5, 40, 90, 17, 23}, {6, 300, 700, 150, 260}}) {
    // Wide with links and points, wide with points only, and thin with links only.
    for (const Mode m : {Mode{1, 0}, Mode{1, 2}, Mode{0, 0}}) {
      SCOPED_TRACE(::testing::Message() << c.seed << " wide " << int(m.wide) << " scene " << int(m.scene));
      RandomMt19937 random;
      mt19937_seed(&random, c.seed);
      seeded_points(&random, c.points);
      // Advances the generator at each call. Braced initialisers are evaluated left to right, so
      // the corners of every record are repeatable for a seed.
      const auto any = [&]() { return &field_mesh.points[mt19937_next(&random) % uint32_t(c.points)]; };
      field_mesh.links = new ShapeLinkRecord[size_t(c.links)]();
      field_mesh.link_count = c.links;
      for (int32_t i = 0; i < c.links; ++i) field_mesh.links[i] = ShapeLinkRecord{any(), any()};
      // A link from a point to itself has no length, so both forms also have to agree on a
      // direction that cannot be normalised in the usual way.
      field_mesh.links[0].point_b = field_mesh.links[0].point_a;
      if (c.links > 1) field_mesh.links[1].point_a = &outside;
      field_mesh.quads = new ShapeQuadRecord[size_t(c.quads)]();
      field_mesh.quad_count = c.quads;
      for (int32_t i = 0; i < c.quads; ++i) field_mesh.quads[i] = ShapeQuadRecord{any(), any(), any(), any()};
      field_mesh.triangles = new ShapeTriangleRecord[size_t(c.triangles)]();
      field_mesh.triangle_count = c.triangles;
      for (int32_t i = 0; i < c.triangles; ++i) field_mesh.triangles[i] = ShapeTriangleRecord{any(), any(), any()};
      field_mesh_wide_lines = m.wide;
      scene_mode = m.scene;
      // The wide buffer's making sets it by the scene mode.
      field_mesh_owner.links_shown = 1;
      field_mesh_line_buffer_create(&field_mesh_owner);
      // The mesh was not built, so the cell buffers are made here, with room for each quad and
      // triangle at the full cell size.
      vertex_buffer_holder_recreate(&field_mesh_quad_buffer, c.quads * rsc::kCellBytes, rsc::kCellFormat,
                                    rsc::kMeshBufferKind);
      vertex_buffer_holder_recreate(&field_mesh_triangle_buffer, c.triangles * rsc::kCellBytes, rsc::kCellFormat,
                                    rsc::kMeshBufferKind);
      // Read after the buffer is made, because that may change links_shown. For seed 4, with 2
      // links and 3 points, this gives 4 x 5 = 20 vertices in wide mode 0, 4 x 3 = 12 in wide mode
      // 2 and 4 x 2 = 8 in thin mode.
      const size_t line_vertices =
          4 * size_t(m.wide ? (field_mesh_owner.links_shown ? c.links : 0) + c.points : c.links);
      // For seed 4 the points begin at vertex 8 when links are shown. From there on the edge pair
      // is cleared, while a link's edge pair stays in the comparison.
      const size_t first_point = field_mesh_owner.links_shown ? 4 * size_t(c.links) : 0;
      const auto line_clear = [&](uint8_t* v, size_t i) {
        if (!m.wide) {
          auto* t = reinterpret_cast<ThinLineVertex*>(v);
          t->unused[0] = t->unused[1] = 0.0f;
        } else if (i >= first_point) {
          auto* w = reinterpret_cast<WideVertex*>(v);
          w->edge[0] = w->edge[1] = 0.0f;
        }
      };
      const auto cell_clear = [](uint8_t* v, size_t) { reinterpret_cast<SurfaceVertex*>(v)->unused = 0.0f; };
      std::vector<uint8_t> plain[3], whole[3];
      for (bool allowed : {false, true}) {
        if (!field_mesh_allow_whole_stores(allowed) && allowed) GTEST_SKIP() << "no whole stores here";
        // The plain form with the library's fused products.
        fma_paths_allowed = uint8_t(allowed);
        gpu_frame_begin();
        field_mesh_fill(&field_mesh_owner, true);
        gpu_frame_end();
        std::vector<uint8_t>* out = allowed ? whole : plain;
        const size_t stride = m.wide ? sizeof(WideVertex) : sizeof(ThinLineVertex);
        // The bytes are copied out straight after each fill, since the second round writes into
        // the same buffers.
        out[0] = bytes(field_mesh_line_buffer, stride, line_vertices, line_clear);
        out[1] = bytes(field_mesh_quad_buffer, sizeof(SurfaceVertex), 4 * size_t(c.quads), cell_clear);
        out[2] = bytes(field_mesh_triangle_buffer, sizeof(SurfaceVertex), 3 * size_t(c.triangles), cell_clear);
      }
      field_mesh_allow_whole_stores(true);
      fma_paths_allowed = 1;
      // A request would mean that a buffer was too short and the fill was cut, so the bytes
      // compared would not cover the whole mesh.
      EXPECT_EQ(field_mesh.rebuild_requested, 0);
      for (int b = 0; b < 3; ++b) {
        // Two empty results would compare as equal, so each buffer must have been written first.
        ASSERT_FALSE(plain[b].empty()) << "buffer " << b;
        EXPECT_TRUE(plain[b] == whole[b]) << "buffer " << b;
      }
    }
  }
}

}  // namespace
}  // namespace vantor::testing
