// The title's frame in play on a recording device: after the content
// start-up's scene set-up, a sample entity's parts are drawn as batched
// quads (one draw per picture name), its appearing scatter and a burst
// spawned at it write point and link quads until their life has run out,
// and play ends with the entity and an effect still live.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/objects/hashes.h"
#include "entities/entity/entity.h"
#include "entities/kinds/constants.h"
#include "game/flow/flow_services.h"
#include "game/play/play_phase.h"
#include "game/spawn/entity_factory.h"
#include "kiln/gfx/null_backend.h"
#include "render/api/draws.h"
#include "render/api/effect_objects.h"
#include "render/api/effect_templates.h"
#include "render/api/render_objects.h"
#include "render/device/shader_object.h"
#include "render/passes/render_workers.h"
#include "support/play_harness.h"
#include "tools/sample_effects.h"
#include "tools/sample_level.h"

namespace vantor {
namespace {

constexpr int kRenderObjectProgram = 49;
constexpr int kEffectLinkProgram = 77;

// The vertex counts of the recorded frame's draws under a program's pixel
// shader.
std::vector<uint32_t> draws_of(const kiln::gfx::NullBackend& dev, int program) {
  const void* wanted = built_in_shader_objects()[program].pixel_shader;
  const void* current = nullptr;
  std::vector<uint32_t> out;
  for (const auto& e : dev.events()) {
    const std::string op = e.op;
    if (op == "set_pixel_shader") current = e.subject;
    if (op == "draw_primitive" && current == wanted && wanted != nullptr) out.push_back(e.args[2]);
  }
  return out;
}

TEST(RenderObjectsInPlay, PartsDrawBatchedByNameAndEffectsWriteTheirQuadsUntilTheyEnd) {
  kiln::gfx::ScopedNullBackend gfx;
  test::PlayHarness play;
  ASSERT_TRUE(play.start());
  gfx->set_recording(false);
  // The play runs: the passes' play records draw.
  play_phase_block().play_phase = kPhaseRunning;
  // Parts bound by earlier runs in this process made their names' batches
  // without buffers: the set-up starts from an empty table, as at start-up.
  render_objects_release_all();
  render_batch_table_clear();
  flow_services().render_front_end_init();
  for (const char* name : tools::kSamplePartTextures) {
    const auto it = render_batch_table().find(string_hash31(name));
    ASSERT_NE(it, render_batch_table().end()) << name;
    EXPECT_NE(it->second.resource, nullptr) << name << ": its picture is loaded";
    EXPECT_NE(vertex_buffer_ref_get(&it->second.buffer), nullptr) << name;
  }

  const Vec4 at{20.0f, 0.0f, 0.0f, 1.0f};
  Entity* e = create_entity(kind_constants::kReplicatorKind, &at, 0.0f);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->drawable_parts.size(), 2u);
  Mat44 m;
  mat44_identity(&m);
  m.m[3][0] = at.x;
  const Vec4 up{0.0f, 0.0f, 1.0f, 0.0f};
  ASSERT_NE(effect_object_spawn(kind_constants::kReplicatorType, &m, &up), nullptr);
  play.frames(2);
  // The appearing object's scatter joined the burst.
  EXPECT_EQ(effect_objects().size(), 2u);

  gfx->set_recording(true);
  gfx->clear_events();
  play.frame();
  render_worker_wait_idle();
  gfx->set_recording(false);
  // One draw per picture name, of four vertices per live part of that name.
  std::vector<uint32_t> want;
  for (const auto& [hash, batch] : render_batch_table()) {
    uint32_t parts = 0;
    for (const RenderObject* o : render_object_live_list()) parts += o->batch == &batch ? 1 : 0;
    if (parts > 0) want.push_back(4 * parts);
  }
  EXPECT_EQ(want.size(), 2u) << "the kind's two pictures";
  EXPECT_EQ(draws_of(*gfx, kRenderObjectProgram), want);
  ASSERT_GT(effect_node_quad_count, 0u);
  ASSERT_GT(effect_link_quad_count, 0u);
  const std::vector<uint32_t> links = draws_of(*gfx, kEffectLinkProgram);
  EXPECT_NE(std::find(links.begin(), links.end(), effect_link_quad_count * 4), links.end());

  // The burst lives its tuning block's life; then nothing is written.
  const float life = tools::SampleBurst{}.values[3];
  const int frames = int(life * 60.0f) + 30;
  for (int i = 0; i < frames && !effect_objects().empty(); ++i) play.frame();
  render_worker_wait_idle();
  EXPECT_TRUE(effect_objects().empty());
  play.frame();
  EXPECT_EQ(effect_node_quad_count, 0u);
  EXPECT_EQ(effect_link_quad_count, 0u);

  // Play ends with the entity and a fresh burst still live.
  ASSERT_NE(effect_object_spawn(kind_constants::kReplicatorType, &m, &up), nullptr);
  play.frame();
  render_worker_wait_idle();
  play_phase_block().play_phase = 0;
  // What the title's exit gives back, while the device still takes it.
  effect_objects_release_all();
  effect_templates_release();
  render_objects_release_all();
  render_batch_table_clear();
  play.stop();
}

}  // namespace
}  // namespace vantor
