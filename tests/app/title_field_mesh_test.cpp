// The running title, headless on the null plug-in, over the sample data
// root: after what the play start will do (a default-kind field, the play
// phase running, the scene's set-up, an object with its outline), every
// frame draws the field mesh inside pass 2 (its cells, then its link and
// point quads), before the pass-3 rows, which draw the outline.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/frame.h"
#include "gl_title_capture.h"
#include "game/flow/state_manager.h"
#include "kiln/gfx/null_backend.h"
#include "platform/system/service_registry.h"
#include "play_scene.h"
#include "render/passes/named_record.h"
#include "render/resources/field_mesh.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vantor::host {
namespace {

constexpr int kFramesBeforeLooking = 3;
constexpr int kFramesLooked = 2;

kiln::gfx::NullBackend* g_device = nullptr;
std::vector<std::string> g_log;
std::vector<std::pair<size_t, int>> g_marks;
int32_t g_points = 0, g_links = 0, g_triangles = 0;

// Runs first in its pass (order key 0).
uint32_t mark_pass(uint32_t pass) {
  g_marks.emplace_back(g_device ? g_device->events().size() : 0, int(pass));
  return 0;
}

class SceneClock : public test::SteppedClock {
 private:
  void step() override {
    ++frames_;
    if (frames_ == 1) test::play_scene_start();
    if (frames_ == kFramesBeforeLooking) start();
    if (frames_ == kFramesBeforeLooking + kFramesLooked) stop();
  }

  void start() {
    g_device = dynamic_cast<kiln::gfx::NullBackend*>(kiln::gfx::backend());
    if (!drawing_hub || !g_device) return;
    for (int p : {2, 3}) {
      NamedRecord r;
      named_record_init(&r, ("marker " + std::to_string(p)).c_str());
      named_record_set_mode(&r, p);
      r.handler = &mark_pass;
      r.handler_arg = uint32_t(p);
      named_record_create(drawing_hub, r);
    }
    g_points = field_mesh.point_count;
    g_links = field_mesh.link_count;
    g_triangles = field_mesh.triangle_count;
    g_device->clear_events();
    g_device->set_recording(true);
  }
  void stop() {
    if (g_device) {
      g_device->set_recording(false);
      size_t m = 0;
      const auto& ev = g_device->events();
      for (size_t i = 0; i <= ev.size(); ++i) {
        for (; m < g_marks.size() && g_marks[m].first == i; ++m) g_log.push_back("pass " + std::to_string(g_marks[m].second));
        if (i == ev.size()) break;
        g_log.push_back(ev[i].str());
      }
      g_device->clear_events();
    }
    if (drawing_hub)
      for (int p : {2, 3}) named_record_remove_everywhere(drawing_hub, ("marker " + std::to_string(p)).c_str());
    test::play_scene_stop();
    state_manager_request_quit();
  }
  int frames_ = 0;
};

TEST(TitleFieldMeshTest, ThePlaySceneDrawsTheFieldMeshInPassTwoBeforeThePassThreeRows) {
  vantor::test::TempDir dir;
  const int result = test::run_headless_title(test::sample_game_root(), dir.path(), &test::game_main_with<SceneClock>);

  EXPECT_EQ(result, 0);
  ASSERT_NE(g_device, nullptr);
  // The sample's scene sphere at the set-up's detail level.
  ASSERT_GT(g_triangles, 0);
  EXPECT_EQ(g_links, g_triangles * 3 / 2);
  const std::string cells = "draw_primitive 4 0 " + std::to_string(3 * g_triangles);
  const std::string links = "draw_primitive 13 0 " + std::to_string(4 * g_links);
  const std::string points = "draw_primitive 13 " + std::to_string(4 * g_links) + " " + std::to_string(4 * g_points);
  std::vector<std::vector<std::string>> frames(1);
  for (const std::string& line : g_log) {
    frames.back().push_back(line);
    if (line == "present") frames.emplace_back();
  }
  frames.pop_back();
  ASSERT_EQ(frames.size(), size_t(kFramesLooked));
  for (const auto& f : frames) {
    auto at = [&](const std::string& line, size_t from) {
      for (size_t i = from; i < f.size(); ++i)
        if (f[i] == line) return i;
      ADD_FAILURE() << line << " after line " << from;
      return f.size();
    };
    const size_t pass2 = at("pass 2", 0);
    const size_t cell_draw = at(cells, pass2);
    const size_t link_draw = at(links, cell_draw);
    const size_t pass3 = at("pass 3", at(points, link_draw));
    // The pass-3 rows follow: the world batches draw the outline's quads
    // from their 32-byte vertices.
    const size_t batch = at("set_stream_source 0 0 32", pass3);
    bool outline = false;
    for (size_t i = batch; i < f.size() && !outline; ++i) outline = f[i].rfind("draw_primitive 13 ", 0) == 0;
    EXPECT_TRUE(outline) << "the outline after the pass-3 marker";
  }
}

}  // namespace
}  // namespace vantor::host
