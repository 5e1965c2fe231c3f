// The immediate builder: vertex packing by attribute flags, the quad index
// count, begin and end misuse, flush requests, the capacity drop, the scaled
// colour, the screen projection and the axes and grid line sets.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "render/immediate/constants.h"
#include "render/immediate/imm_builder.h"

namespace vantor {
namespace {

namespace ic = immediate_constants;

// A builder with its own vertex memory of the capacity (no device needed).
struct Builder {
  // imm_builder_construct leaves the vertex memory null, so the test supplies it, and
  // vertex_capacity must match the allocation because writes are checked against it. The 0xEE fill
  // gives unwritten bytes a known value for later comparisons.
  explicit Builder(uint32_t capacity = 4096) {
    imm_builder_construct(&b);
    b.vertex_capacity = capacity;
    b.vertex_memory.reset(new uint8_t[capacity]);
    std::memset(b.vertex_memory.get(), 0xEE, capacity);
  }
  // from is a byte offset but count is in 32-bit words, so words(24, 5) reads bytes 24 to 43.
  // Nothing checks the range: the caller keeps from + count * 4 within the capacity.
  std::vector<uint32_t> words(uint32_t from, uint32_t count) const {
    std::vector<uint32_t> w(count);
    std::memcpy(w.data(), b.vertex_memory.get() + from, count * 4);
    return w;
  }
  ImmediateBuilder b;
};

uint32_t bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// A vertex is a run of 32-bit words in a fixed order: position, normal, colour, texcoord. An
// attribute whose flag is off takes no room, so the later ones move forward.
TEST(ImmBuilderTest, VerticesArePackedInTheLayoutOfTheirFlags) {
  struct Case {
    const char* name;
    uint32_t n;
    bool packed_normal, normal, packed_colour, colour, texcoord;
    std::vector<uint32_t> expected;  // words of the one vertex
  };
  const uint32_t x = bits(1.5f), y = bits(-2.0f), z = bits(3.0f), w = bits(4.0f);
  const uint32_t pn = 0x11223344, pc = 0xFF102030;
  const uint32_t n0 = bits(0.25f), n1 = bits(0.5f), n2 = bits(0.75f);
  const uint32_t c0 = bits(0.1f), c1 = bits(0.2f), c2 = bits(0.3f), c3 = bits(0.4f);
  const uint32_t u = bits(0.125f), v = bits(0.875f);
  const Case cases[] = {
      {"two components", 2, false, false, false, false, false, {x, y}},
      {"three", 3, false, false, false, false, false, {x, y, z}},
      {"four", 4, false, false, false, false, false, {x, y, z, w}},
      {"one writes no position", 1, false, false, true, false, false, {pc}},
      {"five writes no position", 5, false, false, false, false, true, {u, v}},
      {"packed normal", 3, true, false, false, false, false, {x, y, z, pn}},
      {"float normal", 2, false, true, false, false, false, {x, y, n0, n1, n2}},
      {"packed normal wins over float", 2, true, true, false, false, false, {x, y, pn}},
      {"packed colour", 2, false, false, true, false, false, {x, y, pc}},
      {"float colour", 2, false, false, false, true, false, {x, y, c0, c1, c2, c3}},
      {"packed colour wins over float", 3, false, false, true, true, false, {x, y, z, pc}},
      {"every attribute", 4, false, true, false, true, true, {x, y, z, w, n0, n1, n2, c0, c1, c2, c3, u, v}},
      {"packed forms and texcoord", 3, true, false, true, false, true, {x, y, z, pn, pc, u, v}},
  };
  for (const Case& c : cases) {
    Builder t;
    // Begin has to come before the flags are set, because it clears them.
    ASSERT_TRUE(imm_begin(&t.b, ic::kTriangleList));
    t.b.packed_normal = pn;
    t.b.has_packed_normal = c.packed_normal;
    t.b.normal[0] = 0.25f, t.b.normal[1] = 0.5f, t.b.normal[2] = 0.75f;
    t.b.has_normal = c.normal;
    t.b.packed_colour = pc;
    t.b.has_packed_colour = c.packed_colour;
    t.b.colour[0] = 0.1f, t.b.colour[1] = 0.2f, t.b.colour[2] = 0.3f, t.b.colour[3] = 0.4f;
    t.b.has_colour = c.colour;
    t.b.texcoord[0] = 0.125f, t.b.texcoord[1] = 0.875f;
    t.b.has_texcoord = c.texcoord;
    imm_vertex(&t.b, c.n, 1.5f, -2.0f, 3.0f, 4.0f);
    EXPECT_EQ(t.b.vertex_bytes, c.expected.size() * 4) << c.name;
    EXPECT_EQ(t.b.vertex_count, 1u) << c.name;
    EXPECT_EQ(t.b.position_size, c.n) << c.name;
    // The size worked out from the flags must agree with the bytes really written; for "every
    // attribute" that is 4 + 3 + 4 + 2 = 13 words, or 52 bytes.
    EXPECT_EQ(imm_vertex_size(&t.b, c.n), c.expected.size() * 4) << c.name;
    EXPECT_EQ(t.words(0, uint32_t(c.expected.size())), c.expected) << c.name;
  }
}

TEST(ImmBuilderTest, ConvenienceVerticesSetTheirAttributesFirst) {
  Builder t;
  ASSERT_TRUE(imm_begin(&t.b, ic::kLineList));
  imm_vertex3_colour_uv(&t.b, 1, 2, 3, 0xFF00FF00, 0.5f, 0.25f);
  imm_vertex2(&t.b, 7, 8);  // the flags stay set
  EXPECT_EQ(t.words(0, 6), (std::vector<uint32_t>{bits(1), bits(2), bits(3), 0xFF00FF00, bits(0.5f), bits(0.25f)}));
  // The first vertex took 3 + 1 + 2 = 6 words, so the second starts at byte 24. It is one word
  // shorter: a two-component position that still carries the colour and texcoord.
  EXPECT_EQ(t.words(24, 5), (std::vector<uint32_t>{bits(7), bits(8), 0xFF00FF00, bits(0.5f), bits(0.25f)}));
  // Begin clears the flags but keeps the values.
  imm_end(&t.b);
  ASSERT_TRUE(imm_begin(&t.b, ic::kLineList));
  imm_vertex2(&t.b, 1, 1);
  EXPECT_EQ(t.b.vertex_bytes, 8u);
  EXPECT_EQ(t.b.packed_colour, 0xFF00FF00u);
}

TEST(ImmBuilderTest, QuadsCountSixIndicesPerQuadAndOtherTypesNone) {
  struct Case {
    // Indices grow by six when a fourth vertex completes a quad: 7 vertices hold one whole quad
    // and give 6, while 8 give 12.
    int32_t type;
    int vertices;
    uint32_t indices;
  } cases[] = {{ic::kQuads, 3, 0}, {ic::kQuads, 4, 6}, {ic::kQuads, 7, 6}, {ic::kQuads, 8, 12},
               {ic::kLineList, 8, 0}, {ic::kTriangleList, 9, 0}, {5, 8, 0}};
  for (const Case& c : cases) {
    Builder t;
    ASSERT_TRUE(imm_begin(&t.b, c.type));
    for (int i = 0; i < c.vertices; ++i) imm_vertex2(&t.b, 0, 0);
    EXPECT_EQ(t.b.index_count, c.indices) << c.type << " " << c.vertices;
  }
}

TEST(ImmBuilderTest, BeginInsideAPrimitiveFailsAndEndWithoutOneDoesNothing) {
  Builder t;
  imm_end(&t.b);
  EXPECT_EQ(t.b.in_primitive, 0);
  ASSERT_TRUE(imm_begin_quads(&t.b));
  EXPECT_EQ(t.b.primitive_type, ic::kQuads);
  for (int i = 0; i < 4; ++i) imm_vertex3(&t.b, 1, 2, 3);
  // A refused begin must leave the open primitive as it was, type and counts included, or the four
  // vertices already written would be lost to the draw.
  EXPECT_FALSE(imm_begin(&t.b, ic::kLineList));
  EXPECT_EQ(t.b.primitive_type, ic::kQuads);
  EXPECT_EQ(t.b.vertex_count, 4u);
  EXPECT_EQ(t.b.index_count, 6u);
  imm_end(&t.b);
  // End keeps the counts for whoever draws them.
  EXPECT_EQ(t.b.vertex_count, 4u);
  // A begin that succeeds starts the counts from zero, so a finished primitive has to be drawn
  // before the next begin.
  EXPECT_TRUE(imm_begin(&t.b, ic::kLineList));
  EXPECT_EQ(t.b.vertex_count, 0u);
  EXPECT_EQ(t.b.index_count, 0u);
  // After a failed device set-up nothing begins.
  imm_end(&t.b);
  t.b.setup_failed = 1;
  EXPECT_FALSE(imm_begin(&t.b, ic::kLineList));
}

// The counter rises when a vertex completes a primitive and little room is left. The first three
// cases reach their first whole primitive with exactly 192 bytes free: 256 - 4 x 16, 228 - 3 x 12
// and 208 - 2 x 8. A vertex in the middle of a primitive raises nothing, so the lines case counts
// 0, 1, 1, 2.
TEST(ImmBuilderTest, FlushRequestsRiseAtPrimitiveBoundariesNearTheEnd) {
  struct Case {
    const char* name;
    int32_t type;
    uint32_t capacity;
    uint32_t n;
    bool colour;
    std::vector<uint32_t> after;  // flush_requests after each vertex
  };
  const Case cases[] = {
      {"quads of 16-byte vertices", ic::kQuads, 256, 4, false, {0, 0, 0, 1, 1, 1}},
      {"triangles of 12-byte vertices", ic::kTriangleList, 228, 3, false, {0, 0, 1, 1}},
      {"lines of 8-byte vertices", ic::kLineList, 208, 2, false, {0, 1, 1, 2}},
      {"type 5 never", 5, 200, 2, false, {0, 0, 0, 0}},
      {"a capacity below the headroom raises at once", ic::kLineList, 100, 2, true, {0, 1}},
  };
  for (const Case& c : cases) {
    Builder t(c.capacity);
    ASSERT_TRUE(imm_begin(&t.b, c.type));
    if (c.colour) imm_set_colour(&t.b, 0xFFFFFFFF);
    for (size_t i = 0; i < c.after.size(); ++i) {
      imm_vertex(&t.b, c.n, 1, 2, 3, 4);
      EXPECT_EQ(t.b.flush_requests, c.after[i]) << c.name << " vertex " << i + 1;
    }
    EXPECT_EQ(t.b.dropped_vertices, 0u) << c.name;
  }
}

TEST(ImmBuilderTest, AVertexThatWouldPassTheCapacityIsDropped) {
  // Room for two 12-byte vertices and 8 bytes: the third is dropped whole.
  Builder t(32);
  ASSERT_TRUE(imm_begin(&t.b, ic::kTriangleList));
  imm_vertex3(&t.b, 1, 1, 1);
  imm_vertex3(&t.b, 2, 2, 2);
  // This is the first byte after the two stored vertices, still 0xEE from the fill. A dropped
  // vertex must not be written in part: 24 + 12 = 36 passes 32, though two of its three floats
  // would fit.
  const uint8_t guard = t.b.vertex_memory[24];
  imm_vertex3(&t.b, 3, 3, 3);
  imm_vertex3(&t.b, 4, 4, 4);
  EXPECT_EQ(t.b.vertex_count, 2u);
  EXPECT_EQ(t.b.vertex_bytes, 24u);
  EXPECT_EQ(t.b.dropped_vertices, 2u);
  EXPECT_GE(t.b.flush_requests, 1u);
  EXPECT_EQ(t.b.vertex_memory[24], guard);
  // A smaller vertex still fits.
  imm_vertex2(&t.b, 5, 5);
  // 24 + 8 = 32 fills the memory exactly, so a vertex may end at the capacity but not beyond it.
  EXPECT_EQ(t.b.vertex_bytes, 32u);
  EXPECT_EQ(t.b.vertex_count, 3u);
  // Without memory (no set-up) every vertex is dropped.
  ImmediateBuilder none;
  imm_builder_construct(&none);
  ASSERT_TRUE(imm_begin(&none, ic::kLineList));
  imm_vertex2(&none, 0, 0);
  EXPECT_EQ(none.vertex_count, 0u);
  EXPECT_EQ(none.dropped_vertices, 1u);
  // One vertex does not complete a line, so this request comes from the drop itself.
  EXPECT_EQ(none.flush_requests, 1u);
}

TEST(ImmBuilderTest, AQuadCallBuildsWhatItsColourAndFourVerticesBuild) {
  // Seeded quads on seeded attribute flags and primitive types, through a
  // small memory so that flush requests and drops come on both sides.
  std::mt19937 rng(94);
  std::uniform_real_distribution<float> unit(-50.0f, 50.0f);
  const int32_t types[] = {ic::kQuads, ic::kTriangleList, ic::kLineList};
  for (int i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    // The capacity runs from 200 to 799 bytes. A vertex of position, colour and texcoord takes 20
    // bytes, so 200 holds ten: the third quad is cut after two vertices, and the quad call must
    // drop at the same vertex as the four single calls.
    const uint32_t capacity = 200 + uint32_t(rng() % 600);
    Builder quad(capacity), plain(capacity);
    const int32_t type = types[rng() % 3];
    imm_begin(&quad.b, type);
    imm_begin(&plain.b, type);
    if (rng() % 2) {
      imm_set_texcoord(&quad.b, 1.0f, 2.0f);
      imm_set_texcoord(&plain.b, 1.0f, 2.0f);
    }
    if (rng() % 3 == 0) {
      quad.b.has_normal = plain.b.has_normal = 1;
      quad.b.normal[1] = plain.b.normal[1] = 0.5f;
    }
    // A vertex ahead of the quads shifts them off the multiple of four, so index counts and flush
    // boundaries fall in the middle of a quad call.
    if (rng() % 4 == 0) imm_vertex3(&quad.b, 1, 2, 3), imm_vertex3(&plain.b, 1, 2, 3);
    const int quads = 1 + int(rng() % 12);
    for (int q = 0; q < quads; ++q) {
      const uint32_t argb = uint32_t(rng());
      const float x0 = unit(rng), y0 = unit(rng), x1 = unit(rng), y1 = unit(rng);
      const float u0 = unit(rng), v0 = unit(rng), u1 = unit(rng), v1 = unit(rng);
      imm_quad2_uv(&quad.b, argb, x0, y0, x1, y1, u0, v0, u1, v1);
      imm_set_colour(&plain.b, argb);
      imm_vertex2_uv(&plain.b, x0, y0, u0, v0);
      imm_vertex2_uv(&plain.b, x1, y0, u1, v0);
      imm_vertex2_uv(&plain.b, x1, y1, u1, v1);
      imm_vertex2_uv(&plain.b, x0, y1, u0, v1);
    }
    // Whole memories are compared, the unwritten 0xEE tail included, so a write past the last
    // counted vertex fails too. The division leaves out up to three odd bytes at the end.
    EXPECT_EQ(quad.words(0, capacity / 4), plain.words(0, capacity / 4));
    EXPECT_EQ(quad.b.vertex_bytes, plain.b.vertex_bytes);
    EXPECT_EQ(quad.b.vertex_count, plain.b.vertex_count);
    EXPECT_EQ(quad.b.index_count, plain.b.index_count);
    EXPECT_EQ(quad.b.position_size, plain.b.position_size);
    EXPECT_EQ(quad.b.flush_requests, plain.b.flush_requests);
    EXPECT_EQ(quad.b.dropped_vertices, plain.b.dropped_vertices);
    EXPECT_EQ(quad.b.packed_colour, plain.b.packed_colour);
    EXPECT_EQ(bits(quad.b.texcoord[0]), bits(plain.b.texcoord[0]));
    EXPECT_EQ(bits(quad.b.texcoord[1]), bits(plain.b.texcoord[1]));
    EXPECT_EQ(quad.b.has_packed_colour, plain.b.has_packed_colour);
    EXPECT_EQ(quad.b.has_texcoord, plain.b.has_texcoord);
  }
}

// Each colour channel is multiplied, cut to an integer and put back in place, while alpha is taken
// over as it is. 0x80FF7F01 x 0.5: 255 gives 127.5 and so 0x7F, 127 gives 63.5 and so 0x3F, 1
// gives 0.
TEST(ImmBuilderTest, TheScaledColourKeepsAlphaAndScalesEachChannel) {
  struct Case {
    uint32_t argb;
    float factor;
    // The channels are joined by OR without masks. 0x90 x 2 = 0x120, which shifted left by 8 is
    // 0x12000; a red of -1 shifted by 16 is 0xFFFF0000, which covers the alpha of 0xAA.
    uint32_t expected;
  } cases[] = {
      {0x80FF7F01, 0.5f, 0x807F3F00},
      {0x12345678, 1.0f, 0x12345678},
      {0xFF000000, 0.25f, 0xFF000000},
      // Nothing is clamped: 0x90 x 2 carries into the channel above.
      {0x00009000, 2.0f, 0x00012000},
      {0x00800000, 2.0f, 0x01000000},
      // Negative channels set every bit above them; the last one decides.
      {0xAA010000, -1.0f, 0xFFFF0000},
      {0xAA000001, -1.0f, 0xFFFFFFFF},
      {0x7F000000, 0.0f, 0x7F000000},
  };
  for (const Case& c : cases) {
    Builder t;
    imm_set_colour_scaled(&t.b, c.argb, c.factor);
    EXPECT_EQ(t.b.packed_colour, c.expected) << std::hex << c.argb << " x " << c.factor;
    EXPECT_EQ(t.b.has_packed_colour, 1);
  }
}

TEST(ImmBuilderTest, ConstructionScreenSizeAndCameraBlock) {
  Builder t;
  EXPECT_EQ(t.b.camera_up.y, 1.0f);
  EXPECT_EQ(t.b.screen_projection.m[0][0], 1.0f);
  EXPECT_EQ(t.b.camera_matrix.m[3][3], 1.0f);
  EXPECT_EQ(t.b.vertex_capacity, 4096u);
  EXPECT_EQ(t.b.index_capacity, ic::kIndexCapacity);
  imm_set_screen_size(&t.b, 640, 480);
  // Pixels map to the range -1 to 1, with the offset in row 3: x = 0 gives -1 and x = 640 gives
  // 640 x 2 / 640 - 1 = 1.
  EXPECT_FLOAT_EQ(t.b.screen_projection.m[0][0], 2.0f / 640.0f);
  EXPECT_FLOAT_EQ(t.b.screen_projection.m[1][1], 2.0f / 480.0f);
  EXPECT_FLOAT_EQ(t.b.screen_projection.m[3][0], -1.0f);
  EXPECT_FLOAT_EQ(t.b.screen_projection.m[3][1], -1.0f);
  // The same size again builds nothing: a mark left in the matrix stays.
  t.b.screen_projection.m[2][3] = 9.0f;
  imm_set_screen_size(&t.b, 640, 480);
  EXPECT_EQ(t.b.screen_projection.m[2][3], 9.0f);
  imm_set_screen_size(&t.b, 640, 360);
  EXPECT_EQ(t.b.screen_projection.m[2][3], 0.0f);
  EXPECT_EQ(t.b.screen_height, 360);

  Mat44 m;
  for (int i = 0; i < 16; ++i) m.m[i / 4][i % 4] = float(i);
  const Vec3 eye{1, 2, 3}, target{4, 5, 6}, up{0, 0, 1};
  imm_set_camera(&t.b, &eye, &target, &up, 0.5f, 60.0f, &m);
  EXPECT_EQ(t.b.camera_eye.z, 3.0f);
  EXPECT_EQ(t.b.camera_target.x, 4.0f);
  EXPECT_EQ(t.b.camera_up.z, 1.0f);
  EXPECT_EQ(t.b.camera_value_a, 0.5f);
  EXPECT_EQ(t.b.camera_value_b, 60.0f);
  EXPECT_EQ(std::memcmp(&t.b.camera_matrix, &m, sizeof m), 0);
}

// The vertices a line set wrote: 3 floats and a colour word each.
struct LineVertex {
  // 12 bytes of position and 4 of colour, with no padding, match the packing of a three-component
  // vertex with a packed colour.
  float x, y, z;
  uint32_t colour;
};
// This works only for a stream whose vertices all have the 16-byte layout; a normal or texcoord
// flag set during the primitive would shift the records.
std::vector<LineVertex> line_vertices(const ImmediateBuilder& b) {
  std::vector<LineVertex> out(b.vertex_count);
  if (!out.empty()) std::memcpy(out.data(), b.vertex_memory.get(), out.size() * sizeof(LineVertex));
  return out;
}

TEST(ImmBuilderTest, TheAxesAreThreeColouredUnitLines) {
  Builder t;
  ASSERT_TRUE(imm_begin(&t.b, ic::kLineList));
  imm_draw_axes(&t.b);
  const auto v = line_vertices(t.b);
  ASSERT_EQ(v.size(), 6u);
  const LineVertex want[6] = {{0, 0, 0, 0xFFFF0000}, {1, 0, 0, 0xFFFF0000}, {0, 0, 0, 0xFF00FF00},
                              {0, 1, 0, 0xFF00FF00}, {0, 0, 0, 0xFF0000FF}, {0, 0, 1, 0xFF0000FF}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(v[i].x, want[i].x);
    EXPECT_EQ(v[i].y, want[i].y);
    EXPECT_EQ(v[i].z, want[i].z);
    EXPECT_EQ(v[i].colour, want[i].colour);
  }
}

TEST(ImmBuilderTest, TheGridHasFineLinesEverySpacingAndCoarseEverySixteen) {
  struct Case {
    const char* name;
    int32_t n;
    float spacing;
    bool centred;
    // The cases fit 32n + 1 fine and 2n + 1 coarse positions, each with a line along z and one
    // along x. n = 1 gives 33 x 2 x 2 = 132 fine and 3 x 2 x 2 = 12 coarse vertices; n = 0 gives 4
    // and 4.
    uint32_t fine, coarse;  // vertices
    // The side is 32n x spacing: 32 x 0.5 = 16, centred as -8 to 8. Without centring it starts at
    // 0 and here ends at 32.
    float lo, hi;
    std::vector<float> coarse_at;
  };
  const Case cases[] = {
      {"centred", 1, 0.5f, true, 132, 12, -8.0f, 8.0f, {-8, 0, 8}},
      {"from the origin", 1, 1.0f, false, 132, 12, 0.0f, 32.0f, {0, 16, 32}},
      {"n = 0: degenerate lines at the origin", 0, 1.0f, true, 4, 4, 0.0f, 0.0f, {0}},
      {"n = -1: nothing", -1, 1.0f, true, 0, 0, 0.0f, 0.0f, {}},
  };
  for (const Case& c : cases) {
    Builder t(16384);
    ASSERT_TRUE(imm_begin(&t.b, ic::kLineList));
    imm_draw_grid(&t.b, c.n, 2.5f, c.spacing, c.centred);
    const auto v = line_vertices(t.b);
    ASSERT_EQ(v.size(), c.fine + c.coarse) << c.name;
    for (size_t i = 0; i < v.size(); ++i) {
      EXPECT_EQ(v[i].y, 2.5f) << c.name;
      EXPECT_EQ(v[i].colour, i < c.fine ? ic::kGridFine : ic::kGridCoarse) << c.name;
    }
    // For n = -1 there is nothing to index, and c.fine - 1 would wrap round from 0 to the largest
    // uint32_t.
    if (v.empty()) continue;
    // First fine line along z at x = lo, from z = lo to hi; the last fine line
    // along x at z = hi.
    EXPECT_EQ(v[0].x, c.lo);
    EXPECT_EQ(v[0].z, c.lo);
    EXPECT_EQ(v[1].z, c.hi);
    EXPECT_EQ(v[c.fine - 1].z, c.hi);
    EXPECT_EQ(v[c.fine - 1].x, c.hi);
    // The coarse lines along z come first, two vertices each, so in the centred case v[132],
    // v[134] and v[136] have x = -8, 0 and 8.
    for (size_t k = 0; k < c.coarse_at.size(); ++k) EXPECT_EQ(v[c.fine + 2 * k].x, c.coarse_at[k]) << c.name;
  }
}

}  // namespace
}  // namespace vantor
