/*
 * Checks the device state layer from the bottom up: the packed render state record, the key made
 * from it, the cache that drops repeated device calls, the shader constant registers and the
 * vertex layouts. The fixture's recording device shows which calls got through and what the
 * registers then hold. A last seeded test runs the constant map beside plain std::maps, because
 * callers keep references to its entries and write through them.
 */
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "render/device/render_state.h"
#include "render/device/shader_constants.h"
#include "render/device/surfaces.h"
#include "render/device/vertex_layout.h"
#include "../render_fixture.h"

namespace vantor {
namespace gfx = kiln::gfx;

TEST(RenderStateRecord, PackedLayoutAndDefaults) {
  RenderState r;
  r.mode = 0x3FF;
  r.flags = 0x1234;
  // Init fills the four packed fields and the top flag bit but keeps the low ten bits of mode and
  // the remaining flags, which is why both start with recognisable values.
  render_state_init(&r);
  EXPECT_EQ(r.mode, (15u << 25) | (10u << 19) | (1u << 14) | (2u << 10) | 0x3FFu);
  EXPECT_EQ(r.flags, 0x80001234u);
  EXPECT_EQ(r.filter(), 15);
  EXPECT_EQ(r.blend(), 10);
  EXPECT_EQ(r.depth(), 1);
  EXPECT_EQ(r.cull(), 2);

  struct Field {
    void (*set)(RenderState*, int32_t);
    int32_t (RenderState::*get)() const;
    int32_t written, read;
  } fields[] = {{render_state_set_blend_bits, &RenderState::blend, 70, 6},
                {render_state_set_depth_bits, &RenderState::depth, 17, -15},
                {render_state_set_filter_bits, &RenderState::filter, 64, -64},
                {render_state_set_cull_bits, &RenderState::cull, 9, -7}};
  // The fields are signed and cut to their width: blend has six bits, so 70 reads back as 70 - 64
  // = 6; depth has five, so 17 sets the sign bit and reads as 17 - 32 = -15.
  for (const Field& f : fields) {
    RenderState s;
    uint32_t before = s.mode;
    f.set(&s, f.written);
    EXPECT_EQ((s.*f.get)(), f.read);
    // Writing back a fresh record's value must restore the whole word; a setter that spilled into
    // a neighbouring field would leave a difference.
    f.set(&s, (RenderState().*f.get)());
    EXPECT_EQ(s.mode, before);  // the other fields were untouched
  }

  RenderState clear_flag;
  render_state_set_flag(&clear_flag, 0);
  RenderState dst;
  dst.flags = kRenderStateFlag | 0x55;
  // Assigning carries the cleared flag bit over while the target keeps its own low bits, here
  // 0x55.
  render_state_assign(&dst, &clear_flag);
  EXPECT_EQ(dst.flags, 0x55u);
}

TEST_F(RenderTest, KeyMixesProgramAndTextureSerials) {
  ShaderProgram p;
  Texture a, b;
  a.serial = 0x1111;
  b.serial = 0x2222;
  RenderState r;
  r.program = &p;
  EXPECT_EQ(render_state_key(&r), r.mode ^ p.serial);
  RenderState ra = r, rb = r;
  render_state_set_texture(&ra, &a);
  render_state_set_texture(&rb, &b);
  // The keys are XORs, so the shared mode and program serial cancel and 0x1111 ^ 0x2222 = 0x3333
  // is left.
  EXPECT_EQ(render_state_key(&ra) ^ render_state_key(&rb), a.serial ^ b.serial);
  // Setting a null texture is ignored, so the record keeps the one it had.
  render_state_set_texture(&ra, nullptr);
  EXPECT_EQ(ra.texture, &a);
}

TEST_F(RenderTest, CachedApplyMakesNoRepeatDeviceCall) {
  ShaderProgram p;
  Texture t;
  t.device_texture = nullptr;
  RenderState r;
  r.program = &p;
  r.texture = &t;
  render_state_apply(&r);
  EXPECT_GT(dev().events().size(), 0u);
  dev().clear_events();
  render_state_apply(&r);
  // The streamed message is evaluated only on failure, so front() is not called on the empty list.
  EXPECT_TRUE(dev().events().empty()) << dev().event_strings().front();

  // A null bind reaches the device and the cache, so re-binding the texture is not skipped.
  render_set_texture(0, nullptr);
  render_set_texture(0, &t);
  EXPECT_EQ(dev().count("set_texture"), 2u);
  // A stage-1 bind does not pose as stage 0.
  Texture other;
  render_set_texture(1, &other);
  dev().clear_events();
  render_set_texture(0, &other);
  EXPECT_EQ(dev().count("set_texture"), 1u);

  // With caching off every setter reaches the device.
  render_state_cache().caching = 0;
  dev().clear_events();
  render_state_apply(&r);
  EXPECT_EQ(dev().count("set_texture"), 1u);
  EXPECT_EQ(dev().count("set_z_func"), 1u);
  EXPECT_EQ(dev().count("set_cull_mode"), 1u);
}

TEST_F(RenderTest, ConstantRegisterRangesAndDirtyGroups) {
  pixel_constant_register(100, 16);
  pixel_constant_register(101, 4);
  EXPECT_EQ(constant_map_get(pixel_constant_map(), 100), 0);
  EXPECT_EQ(constant_map_get(pixel_constant_map(), 101), 4);
  // Sizes are in floats, four to a register: 16 floats took registers 0 to 3 and 4 floats took
  // register 4. Registering handle 100 again gives it a new range from 5 instead of its old one.
  pixel_constant_register(100, 16);
  EXPECT_EQ(constant_map_get(pixel_constant_map(), 100), 5);
  pixel_constant_register(102, 0);
  EXPECT_EQ(constant_map_get(pixel_constant_map(), 102), -1);
  shader_constant_register(2, 7, "x", 16);
  EXPECT_EQ(vertex_constant_map().count(7), 0u);

  vertex_constant_register(5);
  ASSERT_EQ(constant_map_get(vertex_constant_map(), 5), 8);
  float m[16];
  for (int i = 0; i < 16; ++i) m[i] = float(i);
  // Sixteen floats from base register 8 fill 8 to 11, so the last float lands in [11][3]. Those
  // four registers make up one dirty group, bit 8 / 4 = 2.
  shader_constants_upload(0, 5, m, 16);
  EXPECT_EQ(dev().state().vs_dirty, uint64_t(1) << 2);
  EXPECT_EQ(dev().state().vs_constants[11][3], 15.0f);
  shader_constants_upload(0, 5, m, 2);   // less than a register
  shader_constants_upload(1, 102, m, 4);  // registered with no registers
  shader_constants_upload(1, 999, m, 4);  // never registered
  EXPECT_EQ(dev().count("set_vertex_shader_constants"), 1u);
  EXPECT_EQ(dev().count("set_pixel_shader_constants"), 0u);
  EXPECT_EQ(constant_map_get(pixel_constant_map(), 999), -1);
  // The largest vertex table ends inside the register file.
  vertex_constant_register(14);
  // 736 floats are 184 whole registers.
  std::vector<float> big(736, 1.0f);
  shader_constants_upload(0, 14, big.data(), 736);
  EXPECT_EQ(dev().state().vs_constants[206][0], 1.0f);
}

TEST(VertexLayouts, ElementsAndStrides) {
  struct Row {
    uint32_t layout, count, stride;
  } rows[] = {{0, 1, 16}, {1, 4, 48}, {2, 5, 56}, {16, 2, 16}, {21, 5, 80}, {24, 3, 44}, {25, 0, 0}, {26, 0, 0}, {200, 0, 0}};
  for (const Row& r : rows) {
    EXPECT_EQ(vertex_layout_element_count(r.layout), r.count) << r.layout;
    EXPECT_EQ(vertex_layout_stride(r.layout), r.stride) << r.layout;
  }
  auto l2 = vertex_elements_build(2);
  EXPECT_EQ(l2[2].usage, gfx::kUsageTexcoord);
  EXPECT_EQ(l2[3].usage_index, 1);
  EXPECT_EQ(l2[4].usage, gfx::kUsageColour);
  EXPECT_EQ(l2[4].usage_index, 0);
  EXPECT_EQ(l2[4].offset, 40);
  // The built array has one element more than the count: layout 2 has five, and index 5 holds the
  // end marker.
  EXPECT_EQ(l2[5].stream, gfx::kDeclStreamEnd);
  EXPECT_EQ(l2[5].type, gfx::kDeclTypeUnused);
  auto l16 = vertex_elements_build(16);
  EXPECT_EQ(l16[0].type, gfx::kDeclTypeFloat2);
  EXPECT_EQ(l16[1].type, gfx::kDeclTypeFloat2);
  // 25 means no layout.
  EXPECT_EQ(vertex_elements_build(25), nullptr);
  EXPECT_EQ(vertex_elements_build(26), nullptr);

  size_t before = shader_layout_map().size();
  // Looking up an unknown name enters it with no layout. The second lookup returns the same entry,
  // so the map grows by one and not two.
  ShaderLayoutEntry& e = shader_layout_lookup("never entered");
  EXPECT_EQ(&e, &shader_layout_lookup("never entered"));
  EXPECT_EQ(e.layout, kNoVertexLayout);
  EXPECT_EQ(shader_layout_map().size(), before + 1);
  shader_layout_map_init();
  EXPECT_EQ(shader_layout_lookup(shader_layout_name(29)).layout, 3u);
  EXPECT_EQ(shader_layout_lookup(shader_layout_name(50)).layout, 0u);
}

// Seeded runs of asks, writes through the entries asked, removals, clears,
// copies, moves, swaps and merges over small and large handles: every
// entry asked is the plain map's own, with its value, and the maps hold
// what plain std::maps put through the same hold.
TEST(ShaderConstantMapTest, SeededEntriesAreThePlainMapsOwn) {
  using Plain = std::map<uint32_t, int32_t>;
  // Models what entry() promises: a missing handle is inserted with -1, a present one keeps its
  // value.
  auto plain_entry = [](Plain& m, uint32_t h) -> int32_t& { return m.try_emplace(h, -1).first->second; };
  auto same = [](const ShaderConstantMap& a, const Plain& b) { return Plain(a.begin(), a.end()) == b; };
  int asks = 0, removals = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    std::mt19937 random(seed);
    ShaderConstantMap maps[2];
    Plain plains[2];
    for (int step = 0; step < 3000; ++step) {
      const int m = int(random() % 2);
      ShaderConstantMap& map = maps[m];
      Plain& plain = plains[m];
      // One ask in eight uses a large handle, 30 to 37. The rest stay below 20, or below 6 for
      // seeds divisible by 3, so that the same handles are hit again and again.
      const uint32_t handle = random() % 8 == 0 ? 30 + random() % 8 : random() % (seed % 3 == 0 ? 6 : 20);
      const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
      switch (random() % 24) {
        case 0: map.erase(handle), plain.erase(handle), ++removals; break;
        case 1:
          if (auto it = map.find(handle); it != map.end()) map.erase(it), plain.erase(handle), ++removals;
          break;
        case 2: map.clear(), plain.clear(); break;
        case 3: map = maps[1 - m], plain = plains[1 - m]; break;
        // An entry asked of a copy must live in the copy and not in its source, and moving the map
        // must keep that entry's address, as std::map does. The handle added on the way ends up in
        // the map, so the plain one gets it too.
        case 4: {
          ShaderConstantMap copy(map);
          const int32_t* in_copy = &copy.entry(handle);
          ASSERT_EQ(in_copy, &copy.find(handle)->second) << where;
          plain_entry(plain, handle);
          ShaderConstantMap moved(std::move(copy));
          ASSERT_EQ(&moved.entry(handle), in_copy) << where;
          map = std::move(moved);
          break;
        }
        case 5: map.swap(maps[1 - m]), plain.swap(plains[1 - m]); break;
        // Handles the target already has stay behind in the source, so a merge can change both
        // maps.
        case 6: map.merge(maps[1 - m]), plain.merge(plains[1 - m]); break;
        case 7: (void)map.extract(handle), plain.erase(handle); break;
        default: {
          // Both ways of asking must insert and return the map's own element; comparing addresses
          // catches a reference to a stale or separate slot that happens to hold the right value.
          int32_t& got = random() % 3 == 0 ? constant_map_get(map, handle) : map.entry(handle);
          int32_t& want = plain_entry(plain, handle);
          ASSERT_EQ(got, want) << where;
          ASSERT_EQ(&got, &map.find(handle)->second) << where;
          if (random() % 4 == 0) got = want = int32_t(random() % 300) - 10;
          ++asks;
        }
      }
      // Both maps are compared after each step, since a swap or merge touches the one not picked
      // as well.
      ASSERT_TRUE(same(maps[0], plains[0]) && same(maps[1], plains[1])) << where;
    }
  }
  // Sixteen of the 24 choices are asks, about 24000 in 36000 steps, so these floors show that the
  // run really exercised the map.
  EXPECT_GT(asks, 20000);
  EXPECT_GT(removals, 2000);
}

}  // namespace vantor
