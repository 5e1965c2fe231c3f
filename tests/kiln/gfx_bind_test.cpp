/*
 * Checks what the null backend reports as missing when a vertex program, a declaration and a pixel
 * program are bound together. program() writes a shader image word by word and decl_of() writes a
 * declaration, both from lists of usage and index pairs. The tests create these under a
 * ScopedNullBackend, bind them and read the result from bind_misses() and the events. Misses pile
 * up while a backend lives, so later checks have to allow for earlier binds.
 */
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "kiln/gfx/null_backend.h"

namespace kiln::gfx {
namespace {

struct Sem {
  uint8_t usage, index;
};

// Container words are big-endian, so the top byte goes first.
void put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}

// A program container with an empty constant table, an information section
// naming the given vertex elements and interpolators, and one microcode slot.
std::vector<uint8_t> program(bool vertex, std::initializer_list<Sem> elements, std::initializer_list<Sem> interps) {
  // Nine header words take 36 bytes and the constant table size 4 more, which puts the information
  // section at 40. The section is eight words, or ten for a vertex program, plus one word per
  // element and interpolator. Three elements and two interpolators give 40 + 20 = 60, so that
  // microcode starts at 100.
  const uint32_t info = 40;
  const uint32_t section = (vertex ? 40 : 32) + 4 * uint32_t(elements.size() + interps.size());
  const uint32_t data = info + section;
  std::vector<uint8_t> b;
  for (uint32_t w : {vertex ? kVertexShaderMagic : kPixelShaderMagic, data, 12u, 0u, 36u, 0u, info, 0u, 0u})
    put32(b, w);
  put32(b, 0);  // constant table size
  const uint32_t n = uint32_t(interps.size());
  for (uint32_t w : {0u, 12u, 0u, 0u, 0u, n | (n << 5), 1u, vertex ? uint32_t(elements.size()) : 1u}) put32(b, w);
  if (vertex) {
    put32(b, 0);  // exports
    put32(b, 0x290);
    uint32_t slot = 0;
    for (const Sem& e : elements) put32(b, slot++ | (uint32_t(e.usage) << 12) | (uint32_t(e.index) << 16));
  }
  uint32_t reg = 0;
  for (const Sem& i : interps) put32(b, i.index | (uint32_t(i.usage) << 4) | (reg++ << 8) | (0xFu << 12));
  b.resize(b.size() + 12, 0);
  return b;
}

std::vector<VertexElement> decl_of(std::initializer_list<Sem> sems) {
  std::vector<VertexElement> out;
  uint16_t offset = 0;
  for (const Sem& s : sems) {
    out.push_back({0, offset, kDeclTypeFloat4, 0, s.usage, s.index, 0});
    // Four floats take 16 bytes.
    offset += 16;
  }
  // The create call gets a bare pointer and no count, so this entry has to close the list.
  out.push_back({kDeclStreamEnd, 0, kDeclTypeUnused, 0, 0, 0, 0});
  return out;
}

constexpr Sem kPos0{kUsagePosition, 0}, kTex0{kUsageTexcoord, 0}, kTex1{kUsageTexcoord, 1},
    kTex2{kUsageTexcoord, 2}, kCol0{kUsageColour, 0};

TEST(GfxNullBind, DeclarationMustSupplyEveryElementTheProgramReads) {
  ScopedNullBackend dev;
  Shader* vs = d3d_create_vertex_shader(program(true, {kPos0, kTex1, kCol0}, {kTex0, kCol0}));
  ASSERT_NE(vs, nullptr);
  struct Case {
    std::vector<VertexElement> decl;
    bool null_decl;
    std::vector<BindMiss> misses;
  } cases[] = {
      {decl_of({kCol0, kTex0, kTex1, kPos0}), false, {}},  // order and extras do not matter
      {decl_of({kPos0, kTex0, kCol0}), false, {{false, kUsageTexcoord, 1}}},
      {{}, true, {{false, kUsagePosition, 0}, {false, kUsageTexcoord, 1}, {false, kUsageColour, 0}}},
  };
  for (const Case& k : cases) {
    VertexDeclaration* d = k.null_decl ? nullptr : d3d_create_vertex_declaration(k.decl.data());
    // The list still holds the misses of the cases before, so only what this bind adds is
    // compared.
    const size_t before = dev->bind_misses().size();
    const uint32_t stride = 64;
    d3d_bind_vertex_shader(vs, 0, d, &stride, nullptr);
    std::vector<BindMiss> got(dev->bind_misses().begin() + long(before), dev->bind_misses().end());
    EXPECT_EQ(got, k.misses);
    EXPECT_EQ(dev->count("bind_missing_element"), dev->bind_misses().size());
    if (d != nullptr) d3d_resource_release(d);
  }
  d3d_resource_release(vs);
}

TEST(GfxNullBind, PixelInputsMustBeVertexOutputs) {
  ScopedNullBackend dev;
  Shader* vs = d3d_create_vertex_shader(program(true, {kPos0}, {kTex1, kCol0}));
  Shader* reads_fewer = d3d_create_pixel_shader(program(false, {}, {kCol0}));
  Shader* reads_more = d3d_create_pixel_shader(program(false, {}, {kTex1, kTex2}));
  ASSERT_TRUE(vs && reads_fewer && reads_more);
  const std::vector<VertexElement> elems = decl_of({kPos0});
  VertexDeclaration* d = d3d_create_vertex_declaration(elems.data());
  const uint32_t stride = 16;
  d3d_bind_vertex_shader(vs, 0, d, &stride, reads_fewer);
  EXPECT_TRUE(dev->bind_misses().empty());
  d3d_bind_vertex_shader(vs, 0, d, &stride, reads_more);
  // The vertex program writes texcoord 1, so texcoord 2 is the one miss. The flag is true for a
  // pixel input and false for a vertex element.
  EXPECT_EQ(dev->bind_misses(), (std::vector<BindMiss>{{true, kUsageTexcoord, 2}}));
  EXPECT_EQ(dev->events().back().str(), "bind_missing_input 5 2");

  // Images without an information section name nothing to check.
  std::vector<uint8_t> bare = {0x10, 0x2A, 0x11, 0x01, 0, 0, 0, 12, 0, 0, 0, 4, 1, 2, 3, 4};
  Shader* plain = d3d_create_vertex_shader(bare);
  ASSERT_NE(plain, nullptr);
  d3d_bind_vertex_shader(plain, 0, nullptr, &stride, reads_more);
  EXPECT_EQ(dev->bind_misses().size(), 1u);
  for (Resource* r : std::initializer_list<Resource*>{vs, reads_fewer, reads_more, d, plain}) d3d_resource_release(r);
}

TEST(GfxNullBind, SectionRunningPastTheImageNamesNothing) {
  ScopedNullBackend dev;
  std::vector<uint8_t> img = program(true, {kPos0}, {});
  // The count is the section's eighth word, at 28, and its low byte comes last, at 71. It goes
  // from 1 to 200, which would need 800 bytes in an image of 96.
  img[40 + 28 + 3] = 200;  // element count far past the leading part
  Shader* vs = d3d_create_vertex_shader(img);
  ASSERT_NE(vs, nullptr);
  const uint32_t stride = 16;
  d3d_bind_vertex_shader(vs, 0, nullptr, &stride, nullptr);
  EXPECT_TRUE(dev->bind_misses().empty());
  d3d_resource_release(vs);
}

}  // namespace
}  // namespace kiln::gfx
