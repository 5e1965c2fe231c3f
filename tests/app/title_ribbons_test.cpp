// The running title, headless on the null plug-in, over the sample data
// root: in the play scene a kind A ribbon is spawned from the sample path
// file with the sample's ribbon textures; every recorded frame draws it with
// one indexed draw of its path's quads, its window travels along the path,
// and when its life and fade are over the scene update gives it back to its
// pool.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/flow/frame.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "kiln/gfx/null_backend.h"
#include "play_scene.h"
#include "render/api/ribbon_pools.h"
#include "render/ribbons/constants.h"
#include "render/ribbons/path_ribbon.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "tools/ribbon_path_writer.h"
#include "tools/sample_images.h"

namespace vantor::host {
namespace {

constexpr int kSpawnAt = 3;
constexpr int kFramesLooked = 3;
constexpr int kLastFrame = 120;
constexpr float kLife = 0.5f;
constexpr float kFade = 0.25f;

struct Seen {
  bool spawned = false;
  bool textured = false;
  size_t points = 0;
  std::vector<size_t> draws;  // indexed draws per recorded frame
  std::vector<float> heads;
  int released_at = -1;
} g_seen;

kiln::gfx::NullBackend* g_device = nullptr;
PathRibbon* g_ribbon = nullptr;

class RibbonClock : public test::SteppedClock {
 private:
  void step() override {
    ++frames_;
    if (frames_ == 1) test::play_scene_start();
    if (frames_ == kSpawnAt) spawn();
    if (frames_ > kSpawnAt + 1 && frames_ <= kSpawnAt + 1 + kFramesLooked) look();
    if (g_seen.spawned && g_seen.released_at < 0 && ribbon_pools_live() == 0) g_seen.released_at = frames_;
    if (frames_ == kLastFrame || g_seen.released_at >= 0) finish();
  }

  void spawn() {
    g_device = dynamic_cast<kiln::gfx::NullBackend*>(kiln::gfx::backend());
    RibbonSpawn s;
    s.kind = ribbon_constants::kKindA;
    s.path_file = tools::kSampleRibbonPathFile;
    s.texture = tools::kSampleRibbonTexture;
    s.second_texture = tools::kSampleRibbonSweep;
    s.life = kLife;
    s.fade_time = kFade;
    g_ribbon = ribbon_spawn(s);
    if (g_ribbon == nullptr) return;
    g_seen.spawned = true;
    g_seen.points = g_ribbon->path->points.size();
    g_seen.textured = g_ribbon->texture != nullptr && static_cast<PathRibbonA*>(g_ribbon)->second_texture != nullptr;
    if (g_device) {
      g_device->clear_events();
      g_device->set_recording(true);
    }
  }
  // The frame before this call was drawn whole.
  void look() {
    if (!g_device || !g_ribbon) return;
    size_t n = 0;
    for (const auto& e : g_device->events()) n += std::strcmp(e.op, "draw_indexed_primitive") == 0 ? 1 : 0;
    g_seen.draws.push_back(n);
    g_seen.heads.push_back(g_ribbon->head);
    g_device->clear_events();
  }
  void finish() {
    if (finished_) return;
    finished_ = true;
    if (g_device) g_device->set_recording(false);
    test::play_scene_stop();
    state_manager_request_quit();
  }
  int frames_ = 0;
  bool finished_ = false;
};

TEST(TitleRibbonsTest, ASpawnedRibbonTravelsItsPathTexturedAndIsReleased) {
  g_seen = Seen{};
  vantor::test::TempDir dir;
  const int result = test::run_headless_title(test::sample_game_root(), dir.path(), &test::game_main_with<RibbonClock>);
  EXPECT_EQ(result, 0);
  ASSERT_TRUE(g_seen.spawned);
  EXPECT_TRUE(g_seen.textured);
  // The sample's two paths: nine links in all.
  EXPECT_EQ(g_seen.points, 9u);
  ASSERT_EQ(g_seen.draws.size(), size_t(kFramesLooked));
  for (size_t n : g_seen.draws) EXPECT_GE(n, 1u);
  for (size_t i = 1; i < g_seen.heads.size(); ++i) EXPECT_GT(g_seen.heads[i], g_seen.heads[i - 1]);
  // Gone within its life and fade (at 60 frames a second), not at the end.
  ASSERT_GE(g_seen.released_at, 0);
  EXPECT_LE(g_seen.released_at, kSpawnAt + int((kLife + kFade) * 60.0f) + 4);
}

}  // namespace
}  // namespace vantor::host
