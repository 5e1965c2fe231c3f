// The running title, headless on the null plug-in, plays the sample item:
// the sample entities hand the drawing hub their marker items every frame.
// The items live in their kinds' groups, the keyed ones sized by their key
// track at their age; a recorded frame draws each group's billboards in one
// call of 80-byte vertices right after the group's state set-up, and no
// cell of the screen grid holds more items than its limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/flow/frame.h"
#include "game/flow/state_manager.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "game/flow/state_requests.h"
#include "gl_title_capture.h"
#include "kiln/gfx/null_backend.h"
#include "render/camera/constants.h"
#include "render/device/shader_object.h"
#include "render/hub/billboards.h"
#include "render/hub/drawing_hub.h"
#include "render/hub/hub_item_kinds.h"
#include "render/hub/item_collector.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vantor::host {
namespace {

namespace cc = camera_constants;

constexpr int kFrameLimit = 900;
// Running frames before the look: the entities are out and moving.
constexpr int kRunningFrames = 90;

// What one looked-at frame showed.
struct Look {
  std::set<std::string> kinds;  // the kind names of the items alive
  int keyed = 0;                // keyed items alive
  int keyed_on_track = 0;       // keyed items sized by their track at their age
  std::set<float> keyed_sizes;  // the keyed items' widths
  int group_draws = 0;          // 80-byte quad draws
  int drawn_after_setup = 0;    // of those, right after an item kind's shader was bound
  int over_limit = 0;           // grid cells above their limit
  int groups = 0;               // non-empty groups
};
Look g_look;
bool g_looked = false;

bool item_shader(const void* ps) {
  for (int s : {cc::kItemShaderKeyed, cc::kItemShaderPixel, cc::kItemShaderBlend0, cc::kItemShaderGame})
    if (ps != nullptr && built_in_shader_objects()[s].pixel_shader == ps) return true;
  return false;
}

void look_at_collector(Look* look) {
  HubItemCollector* c = drawing_hub ? drawing_hub->collector : nullptr;
  if (c == nullptr) return;
  for (auto* map : {&c->layered_groups, &c->main_groups})
    for (auto& [key, group] : *map) {
      look->groups += group.items.count > 0 ? 1 : 0;
      for (HubItemNode* n = group.items.head; n; n = n->next) {
        if (n->payload == nullptr) continue;
        look->kinds.insert(n->payload->kind_name);
        auto* keyed = dynamic_cast<KeyedItem*>(n->payload);
        if (keyed == nullptr) continue;
        ++look->keyed;
        ItemKeyFrame k;
        keyframe_sample(&k, keyed->style_copy, keyed->age * keyed->style_copy.key_rate);
        if (keyed->current_size[0] == keyed->style_copy.size[0] * k.scale[0]) ++look->keyed_on_track;
        look->keyed_sizes.insert(keyed->current_size[0]);
      }
    }
  if (c->layered_grid != nullptr)
    for (int32_t cell : c->layered_grid->cells) look->over_limit += cell > c->layered_grid->cell_limit ? 1 : 0;
}

void look_at_events(const std::vector<kiln::gfx::GfxEvent>& events, Look* look) {
  uint32_t stride = 0;
  bool setup = false;  // an item shader bound since the last quad draw
  for (const kiln::gfx::GfxEvent& e : events) {
    const std::string op = e.op;
    if (op == "set_pixel_shader" || op == "bind_vertex_shader") {
      if (item_shader(e.subject)) setup = true;
    } else if (op == "set_stream_source" && e.args[0] == 0) {
      stride = e.args[2];
    } else if (op == "draw_primitive" && stride == sizeof(BillboardVertex)) {
      ++look->group_draws;
      look->drawn_after_setup += setup ? 1 : 0;
      setup = false;
    }
  }
}

class PlayingClock : public test::SteppedClock {
 private:
  void step() override {
    ++frames_;
    if (frames_ >= kFrameLimit) state_manager_request_quit();
    if (frames_ == 3) play_request_item(0);
    auto* device = dynamic_cast<kiln::gfx::NullBackend*>(kiln::gfx::backend());
    if (device == nullptr || g_looked) return;
    if (!play_session_current() || play_phase_block().play_phase.load() != kPhaseRunning) return;
    if (++running_ < kRunningFrames) return;
    if (!recording_) {
      device->clear_events();
      device->set_recording(true);
      recording_ = true;
      return;
    }
    look_at_events(device->events(), &g_look);
    look_at_collector(&g_look);
    device->set_recording(false);
    g_looked = true;
    state_manager_request_quit();
  }
  int frames_ = 0;
  int running_ = 0;
  bool recording_ = false;
};

TEST(TitleHubItemsTest, TheEntitiesMarkersAreKeyedBillboardsDrawnByGroupAndKeptApart) {
  vantor::test::TempDir dir;
  const int result =
      test::run_headless_title(test::sample_game_root(), dir.path(), &test::game_main_with<PlayingClock>);
  EXPECT_EQ(result, 0);
  ASSERT_TRUE(g_looked) << "the sample item reaches running play";
  // The entities' two markers each: the keyed style and the kinds' shapes.
  EXPECT_TRUE(g_look.kinds.count(cc::kKeyedItemName));
  EXPECT_GE(g_look.kinds.size(), 2u);
  ASSERT_GT(g_look.keyed, 1);
  EXPECT_EQ(g_look.keyed_on_track, g_look.keyed) << "every keyed item takes its size from its key track";
  EXPECT_GT(g_look.keyed_sizes.size(), 1u) << "items of different ages stand at different keys";
  // One draw per group at most at the items' stage, each right after the
  // group's set-up.
  EXPECT_GT(g_look.group_draws, 0);
  EXPECT_LE(g_look.group_draws, g_look.groups);
  EXPECT_EQ(g_look.drawn_after_setup, g_look.group_draws);
  EXPECT_EQ(g_look.over_limit, 0);
}

}  // namespace
}  // namespace vantor::host
