// The drawing hub's parameter block in the loaded core data: the named set's
// two handles reach the hub's effect sets through the game's play source,
// and a handle to a record of another type does not resolve.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/data_params.h"
#include "game/services/render_play.h"
#include "kiln/gfx/null_backend.h"
#include "platform/bytes/byte_io.h"
#include "render/hub/drawing_hub.h"
#include "render/passes/hub_create.h"
#include "support/game_root.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"

namespace vantor {
namespace {

// The two records follow the sample core file's last object.
constexpr uint32_t kGlowKey = tools::kCoreLastKey + 1;
constexpr uint32_t kSetKey = tools::kCoreLastKey + 2;

class HubData : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::game_root_mount(dir.path()));
    render_play_source_set(&game_render_play_source());
  }
  void TearDown() override {
    if (drawing_hub != nullptr) {
      hub_render_release(drawing_hub);
      delete drawing_hub;
      drawing_hub = nullptr;
    }
    data_stop();
    test::game_root_unmount();
    render_play_source_set(nullptr);
  }
  // The sample core file with a glow record and a set that names it; the
  // named set's handles (object indices) are written as given.
  tools::FlskWriter core(uint32_t first, uint32_t second) {
    tools::FlskWriter w = tools::core_file();
    EXPECT_EQ(w.objects.size(), kGlowKey - 1);
    const uint16_t glow = tools::type_named(w, "GlowParams");
    const uint16_t set = tools::type_named(w, "ParamSetSource");
    {
      auto& in = w.object_with_instance(kGlowKey, glow, {{glow, 1, 0}});
      ByteWriter b;
      b.f32be(0.25f); b.f32be(2.0f);
      b.f32be(3.0f); b.f32be(1.0f); b.f32be(1.5f);
      b.f32be(4.0f); b.f32be(2.0f); b.f32be(1.0f);
      in.fixed = b.take();
    }
    {
      auto& in = w.object_with_instance(kSetKey, set, {{set, 1, 0}});
      ByteWriter b;
      b.u8(7); b.u8(1); b.zeros(2);
      b.u32be(kGlowKey - 1);
      for (int i = 0; i < 4; ++i) b.u32be(0xFFFFFFFF);
      in.fixed = b.take();
    }
    std::vector<uint8_t>& named = w.instances[w.objects[tools::kCoreNamedSet - 1].instance].fixed;
    for (int k = 0; k < 4; ++k) {
      named[8 + k] = uint8_t(first >> (24 - 8 * k));
      named[12 + k] = uint8_t(second >> (24 - 8 * k));
    }
    return w;
  }
  void start(const tools::FlskWriter& w) {
    const std::vector<uint8_t> bytes = w.write();
    dir.write("data/core.flsk", bytes);
    ASSERT_TRUE(data_start());
  }
  test::TempDir dir;
  kiln::gfx::ScopedNullBackend gfx;
};

TEST_F(HubData, TheNamedSetsHandlesFillTheHubsEffectSets) {
  start(core(0xFFFFFFFF, kSetKey - 1));
  const HubParamBlock block = game_render_play_source().named_block_cached_get();
  EXPECT_EQ(data_handle_resolve(block.first), nullptr);
  ASSERT_NE(data_handle_resolve(block.second), nullptr);
  hub_create();
  ASSERT_NE(drawing_hub, nullptr);
  const EffectSet& outside = drawing_hub->effect_sets[0];
  EXPECT_EQ(outside.flag_a, 7);
  EXPECT_EQ(outside.flag_b, 1);
  ASSERT_NE(outside.glow_params, nullptr);
  EXPECT_EQ(outside.glow_params->prepass[1], 2.0f);
  EXPECT_EQ(outside.glow_params->axis1.tap_spacing, 1.5f);
  EXPECT_EQ(outside.glow_params->axis2.sigma, 4.0f);
  EXPECT_EQ(outside.combine_params, nullptr);
  EXPECT_NE(drawing_hub->fx1_pass, nullptr);
  EXPECT_NE(drawing_hub->copy_token, nullptr) << "flag_b switches the collector composition on";
  const EffectSet& in_play = drawing_hub->effect_sets[1];
  EXPECT_EQ(in_play.glow_params, nullptr);
  EXPECT_EQ(in_play.flag_b, 0);
}

TEST_F(HubData, AHandleToARecordOfAnotherTypeStaysStale) {
  // The first handle names a table item, the second the glow record itself.
  start(core(tools::kCoreItemA - 1, kGlowKey - 1));
  const HubParamBlock block = game_render_play_source().named_block_cached_get();
  EXPECT_EQ(data_handle_resolve(block.first), nullptr);
  EXPECT_EQ(data_handle_resolve(block.second), nullptr);
  hub_create();
  ASSERT_NE(drawing_hub, nullptr);
  for (const EffectSet& s : drawing_hub->effect_sets) {
    EXPECT_EQ(s.glow_params, nullptr);
    EXPECT_EQ(s.flag_b, 0);
  }
  EXPECT_EQ(drawing_hub->fx1_pass, nullptr);
}

TEST_F(HubData, TheSampleCoreFileGivesNoEffectSets) {
  start(tools::core_file());
  const HubParamBlock block = game_render_play_source().named_block_cached_get();
  EXPECT_EQ(data_handle_resolve(block.first), nullptr);
  EXPECT_EQ(data_handle_resolve(block.second), nullptr);
}

}  // namespace
}  // namespace vantor
