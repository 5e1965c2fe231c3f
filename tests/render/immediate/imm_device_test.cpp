// The immediate builder's device objects on the recording device: the set-up
// and its failures, the quad index buffer, the declaration and shader caches
// and their release, and the draw of the builder's stream.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kiln/gfx/constants.h"
#include "render/api/draws.h"
#include "render/immediate/constants.h"
#include "render/immediate/imm_builder.h"
#include "render/immediate/imm_device.h"
#include "render/shaders/shader_catalogue.h"
#include "../api_fixture.h"

namespace vantor {
namespace {

namespace gfx = kiln::gfx;
namespace ic = immediate_constants;

class ImmDeviceTest : public ApiTest {
 protected:
  ImmDeviceTest() { imm_builder_construct(&b); }
  // This runs before the ApiTest part is torn down, so the builder gives back its device objects
  // while the base still exists. Tests that release the builder themselves release it twice, so
  // release must cope with null pointers and empty caches.
  ~ImmDeviceTest() override { imm_builder_release(&b); }
  ImmediateBuilder b;
};

TEST_F(ImmDeviceTest, TheSetUpMakesBothMemoriesAndTheQuadIndexBuffer) {
  ASSERT_EQ(imm_builder_device_setup(&b), 1u);
  EXPECT_FALSE(imm_builder_setup_failed(&b));
  ASSERT_NE(b.vertex_memory, nullptr);
  ASSERT_NE(b.index_memory, nullptr);
  ASSERT_NE(b.quad_index_buffer, nullptr);
  EXPECT_EQ(b.quad_index_buffer->header.length, ic::kIndexCapacity);
  const auto* idx = static_cast<const uint16_t*>(gfx::d3d_index_buffer_lock(&b.quad_index_buffer->header, 0, 0, 0));
  ASSERT_NE(idx, nullptr);
  // The entries are copied out because the locked pointer is valid only until the unlock. Quad k
  // uses 4k, 4k+1, 4k+2, 4k, 4k+2, 4k+3; 98304 / 6 = 16384 quads reach 65536 vertices, so the last
  // index is 65535, the most a 16-bit index can hold.
  const std::vector<uint16_t> head(idx, idx + 12), tail(idx + 98304 - 6, idx + 98304);
  gfx::d3d_index_buffer_unlock(&b.quad_index_buffer->header);
  EXPECT_EQ(head, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
  EXPECT_EQ(tail, (std::vector<uint16_t>{65532, 65533, 65534, 65532, 65534, 65535}));

  // Release nulls the builder's pointer, so a copy is kept; afterwards it serves only as a key for
  // is_live and must not be dereferenced.
  gfx::Resource* ib = b.quad_index_buffer;
  imm_builder_release(&b);
  EXPECT_FALSE(dev().is_live(ib));
  EXPECT_EQ(b.quad_index_buffer, nullptr);
  EXPECT_EQ(b.vertex_memory, nullptr);
  EXPECT_EQ(b.index_memory, nullptr);
}

TEST_F(ImmDeviceTest, AFailedSetUpAnswersZeroKeepsNothingAndBeginsNoPrimitive) {
  struct Case {
    const char* name;
    gfx::GfxOp failing;
  } cases[] = {{"index buffer creation", gfx::GfxOp::CreateIndexBuffer}, {"index buffer lock", gfx::GfxOp::LockBuffer}};
  for (const Case& c : cases) {
    // Each case starts from a freshly constructed builder. The failed set-up before it kept
    // nothing, so constructing over it loses no device object.
    imm_builder_construct(&b);
    dev().set_failing(c.failing, true);
    EXPECT_EQ(imm_builder_device_setup(&b), 0u) << c.name;
    // The failure is switched off right after the set-up, so the next case fails at its own
    // operation: a lock failure needs the creation before it to succeed.
    dev().set_failing(c.failing, false);
    EXPECT_TRUE(imm_builder_setup_failed(&b)) << c.name;
    EXPECT_EQ(b.vertex_memory, nullptr) << c.name;
    // In the lock case the buffer already existed when the set-up failed, so it has to be given up
    // again.
    EXPECT_EQ(b.quad_index_buffer, nullptr) << c.name;
    EXPECT_FALSE(imm_begin(&b, ic::kLineList)) << c.name;
  }
  // A zero capacity leaves its memory out and is no failure.
  imm_builder_construct(&b);
  // The capacity is set before the set-up, which sizes the memory from it; changed later, it would
  // no longer match the allocation.
  b.vertex_capacity = 0;
  EXPECT_EQ(imm_builder_device_setup(&b), 1u);
  EXPECT_EQ(b.vertex_memory, nullptr);
  EXPECT_FALSE(imm_builder_setup_failed(&b));
}

TEST_F(ImmDeviceTest, DeclarationsFollowTheVertexLayoutAndAreMadeOncePerKey) {
  struct Element {
    // An offset is the sum of the sizes before it: three floats, a packed normal and a packed
    // colour put the texcoord at 12 + 4 + 4 = 20, while two components with the float forms put it
    // at 8 + 12 + 16 = 36.
    uint16_t offset;
    uint32_t type;
    uint8_t usage;
  };
  struct Case {
    const char* name;
    uint32_t n;
    bool packed_normal, normal, packed_colour, colour, texcoord;
    std::vector<Element> elements;
  };
  const Case cases[] = {
      {"3, packed normal, packed colour, texcoord", 3, true, false, true, false, true,
       {{0, 0x002A23B9, 0}, {12, 0x001A2286, 3}, {16, 0x00182886, 10}, {20, 0x002C23A5, 5}}},
      {"2, float normal, float colour, texcoord", 2, false, true, false, true, true,
       {{0, 0x002C23A5, 0}, {8, 0x002A23B9, 3}, {20, 0x001A23A6, 10}, {36, 0x002C23A5, 5}}},
      {"both forms: the packed ones", 1, true, true, true, true, false,
       {{0, 0x002C83A4, 0}, {4, 0x001A2286, 3}, {8, 0x00182886, 10}}},
      {"4 components", 4, false, false, false, false, false, {{0, 0x001A23A6, 0}}},
      {"5 components: no position type", 5, false, false, false, false, false, {{0, 0xFFFFFFFF, 0}}},
  };
  for (const Case& c : cases) {
    // The device counts over the whole test, so each case compares with the count before it. The
    // two lookups of one key below may add one creation between them.
    const size_t made = dev().count("create_vertex_declaration");
    gfx::VertexDeclaration* d =
        imm_vertex_decl_get(&b.decl_cache, c.n, c.packed_normal, c.normal, c.packed_colour, c.colour, c.texcoord);
    ASSERT_NE(d, nullptr) << c.name;
    ASSERT_EQ(d->elements.size(), c.elements.size()) << c.name;
    for (size_t i = 0; i < c.elements.size(); ++i) {
      EXPECT_EQ(d->elements[i].stream, 0) << c.name;
      EXPECT_EQ(d->elements[i].offset, c.elements[i].offset) << c.name << " " << i;
      EXPECT_EQ(d->elements[i].type, c.elements[i].type) << c.name << " " << i;
      EXPECT_EQ(d->elements[i].usage, c.elements[i].usage) << c.name << " " << i;
      EXPECT_EQ(d->elements[i].usage_index, 0) << c.name;
    }
    EXPECT_EQ(imm_vertex_decl_get(&b.decl_cache, c.n, c.packed_normal, c.normal, c.packed_colour, c.colour,
                                  c.texcoord),
              d)
        << c.name;
    EXPECT_EQ(dev().count("create_vertex_declaration"), made + 1) << c.name;
  }
}

TEST_F(ImmDeviceTest, ShadersComeFromTheBuilderRowsAndOnlyForFormatsWithAProgram) {
  // Vertex programs: by position size, colour and texcoord; the key folds
  // the two forms of an attribute together.
  gfx::Shader* vc2 = imm_vertex_shader_get(&b.vertex_shader_cache, 2, false, false, true, false, false);
  ASSERT_NE(vc2, nullptr);
  EXPECT_EQ(imm_vertex_shader_get(&b.vertex_shader_cache, 2, false, false, false, true, false), vc2);
  EXPECT_EQ(dev().count("create_vertex_shader"), 1u);
  struct Case {
    uint32_t n;
    bool normal, colour, texcoord;
    // -1 means no program. Vertex rows go by position size, then format: (n - 2) x 3 plus 0 for
    // colour, 1 for texcoord, 2 for both, so 3 components with both give 3 + 2 = 5. Pixel rows use
    // the format part alone, which is why 4 components with a colour have a pixel row but no
    // vertex row.
    int32_t vertex_row, pixel_row;
  } cases[] = {
      {2, false, true, false, kFirstImmediateShaderRow + 0, kFirstImmediateShaderRow + 0},
      {2, false, false, true, kFirstImmediateShaderRow + 1, kFirstImmediateShaderRow + 1},
      {2, false, true, true, kFirstImmediateShaderRow + 2, kFirstImmediateShaderRow + 2},
      {3, false, true, false, kFirstImmediateShaderRow + 3, kFirstImmediateShaderRow + 0},
      {3, false, false, true, kFirstImmediateShaderRow + 4, kFirstImmediateShaderRow + 1},
      {3, false, true, true, kFirstImmediateShaderRow + 5, kFirstImmediateShaderRow + 2},
      {4, false, true, false, -1, kFirstImmediateShaderRow + 0},
      {1, false, false, true, -1, kFirstImmediateShaderRow + 1},
      {2, true, true, false, -1, -1},
      {2, false, false, false, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(imm_vertex_shader_row(c.n, c.normal, c.colour, c.texcoord), c.vertex_row) << c.n;
    EXPECT_EQ(imm_pixel_shader_row(c.normal, c.colour, c.texcoord), c.pixel_row) << c.n;
    const size_t vs_made = dev().count("create_vertex_shader"), ps_made = dev().count("create_pixel_shader");
    // The two lookups fill different slots for the normal and the colour, and the rows do not tell
    // the slots of one attribute apart.
    gfx::Shader* vs = imm_vertex_shader_get(&b.vertex_shader_cache, c.n, false, c.normal, c.colour, false, c.texcoord);
    gfx::Shader* ps = imm_pixel_shader_get(&b.pixel_shader_cache, c.n, c.normal, false, false, c.colour, c.texcoord);
    EXPECT_EQ(vs != nullptr, c.vertex_row >= 0) << c.n;
    EXPECT_EQ(ps != nullptr, c.pixel_row >= 0) << c.n;
    // A format without a program is not remembered: no creation, no entry.
    if (c.vertex_row < 0) {
      EXPECT_EQ(dev().count("create_vertex_shader"), vs_made);
    }
    if (c.pixel_row < 0) {
      EXPECT_EQ(dev().count("create_pixel_shader"), ps_made);
    }
  }
  // The pixel program ignores the position size.
  EXPECT_EQ(imm_pixel_shader_get(&b.pixel_shader_cache, 2, false, false, true, false, false),
            imm_pixel_shader_get(&b.pixel_shader_cache, 3, false, false, true, false, false));
  // Six formats have a vertex program, and vc2 above is one of them, so it adds no seventh entry.
  // On the pixel side eight formats share three programs.
  EXPECT_EQ(b.vertex_shader_cache.size(), 6u);
  EXPECT_EQ(b.pixel_shader_cache.size(), 3u);
}

TEST_F(ImmDeviceTest, ReleaseUnbindsABoundShaderBeforeReleasingIt) {
  ASSERT_EQ(imm_builder_device_setup(&b), 1u);
  // The caches own these objects and the lookups lend them, so the test releases none of them
  // itself.
  gfx::Shader* vs = imm_vertex_shader_get(&b.vertex_shader_cache, 3, false, false, true, false, false);
  gfx::Shader* ps = imm_pixel_shader_get(&b.pixel_shader_cache, 3, false, false, true, false, false);
  gfx::VertexDeclaration* d = imm_vertex_decl_get(&b.decl_cache, 3, false, false, true, false, false);
  render_bind_declaration(d);
  render_bind_vertex_shader(vs);
  render_bind_pixel_shader(ps);
  // Without this check a null vertex shader after the release would prove nothing, since it could
  // have been null all along.
  ASSERT_EQ(dev().state().vertex_shader, vs);
  imm_builder_release(&b);
  EXPECT_EQ(dev().state().vertex_shader, nullptr);
  EXPECT_EQ(dev().state().pixel_shader, nullptr);
  EXPECT_EQ(dev().state().declaration, nullptr);
  EXPECT_FALSE(dev().is_live(vs));
  EXPECT_FALSE(dev().is_live(ps));
  EXPECT_FALSE(dev().is_live(d));
  EXPECT_TRUE(b.decl_cache.empty());
  EXPECT_TRUE(b.vertex_shader_cache.empty());
  EXPECT_TRUE(b.pixel_shader_cache.empty());
}

TEST_F(ImmDeviceTest, TheStreamIsDrawnWithTheProgramsOfItsFlags) {
  ASSERT_EQ(imm_builder_device_setup(&b), 1u);
  struct Case {
    const char* name;
    int32_t type;
    int vertices;
    bool draws;
    const char* op;
    // Lines and quads count whole primitives: 5 line vertices give 4, and 9 quad vertices give 2
    // quads, so 12 indices.
    uint32_t count;  // vertices, or indices for quads
  } cases[] = {
      {"lines", ic::kLineList, 5, true, "draw_primitive", 4},
      {"triangles", ic::kTriangleList, 6, true, "draw_primitive", 6},
      {"quads through the index buffer", ic::kQuads, 9, true, "draw_indexed_primitive", 12},
      {"an empty primitive", ic::kLineList, 0, false, "", 0},
      {"a type without a draw", 5, 4, false, "", 0},
  };
  for (const Case& c : cases) {
    // Draws of earlier cases are cleared, so the counts and the loop below see this case alone.
    dev().clear_events();
    ASSERT_TRUE(imm_begin(&b, c.type)) << c.name;
    imm_set_colour(&b, 0xFFFFFFFF);
    for (int i = 0; i < c.vertices; ++i) imm_vertex3(&b, float(i), 0, 0);
    imm_end(&b);
    // Draw comes after end and works from the counts that end keeps; it answers whether a draw was
    // issued. Type 5 passes begin and takes vertices but has no draw.
    EXPECT_EQ(imm_builder_draw(&b), c.draws) << c.name;
    if (!c.draws) {
      EXPECT_EQ(dev().count("draw_primitive") + dev().count("draw_indexed_primitive"), 0u) << c.name;
      continue;
    }
    ASSERT_EQ(dev().count(c.op), 1u) << c.name;
    for (const gfx::GfxEvent& e : dev().events()) {
      if (std::strcmp(e.op, c.op) == 0) {
        // The count is the fourth argument of the indexed call and the third of the plain one.
        EXPECT_EQ(e.args[c.type == ic::kQuads ? 3 : 2], c.count) << c.name;
      }
    }
    EXPECT_EQ(dev().state().stream_stride, 16u) << c.name;
    // The cache gives the same pointer for the same key, so equality shows that the draw used the
    // program that belongs to the flags of the stream.
    EXPECT_EQ(dev().state().vertex_shader,
              imm_vertex_shader_get(&b.vertex_shader_cache, 3, false, false, true, false, false));
  }
  // A flag set inside the primitive changed the vertex size: not drawn.
  dev().clear_events();
  ASSERT_TRUE(imm_begin(&b, ic::kLineList));
  imm_vertex3_colour(&b, 0, 0, 0, 0xFFFFFFFF);
  // The first vertex takes 16 bytes and this one 24, so the stream holds 40, while two vertices of
  // the final size would need 48. No single stride fits both.
  imm_vertex3_colour_uv(&b, 1, 0, 0, 0xFFFFFFFF, 0, 0);
  imm_end(&b);
  EXPECT_FALSE(imm_builder_draw(&b));
  EXPECT_EQ(dev().count("draw_primitive"), 0u);
}

}  // namespace
}  // namespace vantor
