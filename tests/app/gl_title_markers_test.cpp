// The running title on the gl plug-in under a real X server (Xvfb): booted
// with pad 0 to the main menu, the front end requests the sample item and
// play starts on its field. Once the entities are out and their keyed
// markers stand on the screen, four frames are read back: one with the
// hub's stage-3 items, the next, then two with that stage's record
// switched off, the world held still meanwhile. Around where the markers
// stand a frame with them is brighter than one without, by far more than
// the two frames without them differ.
// Skipped where there is no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/state_manager.h"
#include "game/play/play_phase.h"
#include "gl_title_capture.h"
#include "render/camera/constants.h"
#include "render/camera/projection.h"
#include "render/hub/drawing_hub.h"
#include "render/hub/hub_item_kinds.h"
#include "render/hub/item_collector.h"
#include "render/passes/named_record.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

namespace cc = camera_constants;

constexpr int kFrames = 1500;
// Running frames before the look: the entities are out.
constexpr int kSettleFrames = 120;
constexpr int kWindow = 4;  // half the side of the square looked at

struct Seen {
  int first = -1;
  int running = 0;
  Mat44 view_projection;
  std::vector<Vec4> markers;  // the keyed markers of the first frame
} g_seen;

NamedRecord* stage3_record() {
  int32_t index = 0;
  const std::string name = hub_collector_stage_name(3);
  return drawing_hub ? named_record_find(drawing_hub, name.c_str(), &index) : nullptr;
}

std::vector<Vec4> keyed_markers() {
  std::vector<Vec4> out;
  HubItemCollector* c = drawing_hub ? drawing_hub->collector : nullptr;
  if (c == nullptr) return out;
  for (auto& [key, group] : c->layered_groups)
    for (HubItemNode* n = group.items.head; n; n = n->next)
      if (auto* k = dynamic_cast<KeyedItem*>(n->payload)) out.push_back(k->get_position());
  return out;
}

// Once the markers stand on the screen the world is held still (as under
// an overlay: the camera keeps its matrix, nothing moves or ages); the
// markers are on for the first two frames looked at and off from kOffFrom
// on. A read-back may show the frame before the one asked for, so no look
// stands next to a change.
constexpr int kOnFrom = 3;
constexpr int kOffFrom = 6;
constexpr int kLooks[4] = {kOnFrom + 1, kOnFrom + 2, kOffFrom + 2, kOffFrom + 3};

void before(int frame) {
  if (!test::boot_to_item_play(frame) || g_seen.first < 0) return;
  const int n = frame - g_seen.first;
  camera_freeze_flag = n <= kLooks[3] ? 1 : 0;
  if (NamedRecord* r = stage3_record()) r->enabled = n >= kOffFrom && n <= kLooks[3] ? 0 : 1;
}

bool capture(int frame) {
  if (g_seen.first < 0) {
    if (play_phase_block().play_phase != kPhaseRunning || ++g_seen.running < kSettleFrames) return false;
    if (keyed_markers().empty()) return false;
    g_seen.first = frame;
    return false;
  }
  const int n = frame - g_seen.first;
  if (n == kLooks[1]) {
    g_seen.markers = keyed_markers();
    g_seen.view_projection = game_camera_view_projection;
  }
  if (n == kLooks[3]) state_manager_request_quit();
  for (int look : kLooks)
    if (n == look) return true;
  return false;
}

bool project(const Vec4& p, const test::TitleCapture& c, int* x, int* y) {
  Vec4 q;
  const Vec4 at{p.x, p.y, p.z, 1.0f};
  vec4_transform_mat4(&q, &at, &g_seen.view_projection);
  if (!(q.w > 0.0f)) return false;
  *x = int(std::lround((q.x / q.w + 1.0f) * 0.5f * float(c.width)));
  *y = int(std::lround((1.0f - q.y / q.w) * 0.5f * float(c.height)));
  return *x >= kWindow && *y >= kWindow && *x + kWindow < int(c.width) && *y + kWindow < int(c.height);
}

// The summed brightness of frame a less frame b over the square around (x, y).
long brighter(const test::TitleCapture& a, const test::TitleCapture& b, int x, int y) {
  long sum = 0;
  for (int dy = -kWindow; dy <= kWindow; ++dy)
    for (int dx = -kWindow; dx <= kWindow; ++dx) {
      const uint8_t* p = a.at(uint32_t(x + dx), uint32_t(y + dy));
      const uint8_t* q = b.at(uint32_t(x + dx), uint32_t(y + dy));
      for (int k = 0; k < 3; ++k) sum += int(p[k]) - int(q[k]);
    }
  return sum;
}

TEST(GlTitleMarkersTest, TheEntitiesMarkersShowWhereTheyStand) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  g_seen = Seen{};
  vantor::test::TempDir dir;
  test::boot_reset();
  const test::TitleScriptRun run =
      test::run_title_frames(test::sample_game_root(), dir.path(), kFrames, before, capture);
  camera_freeze_flag = 0;
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), 4u) << "markers first seen at frame " << g_seen.first;
  for (const test::TitleCapture& c : run.captures) ASSERT_TRUE(c.ok);
  // Held still, the entities keep handing the hub markers that no longer
  // age, so which of the many alike items fit a frame's quad room and win
  // their grid cells can change between the two frames with markers, and
  // markers standing close together keep each other off the grid; the two
  // frames without them are alike.
  const test::TitleCapture& on = run.captures[1];
  const test::TitleCapture& off = run.captures[2];
  int looked = 0, lit = 0;
  long with_markers = 0, alike = 0;
  std::vector<std::pair<int, int>> seen;
  for (const Vec4& m : g_seen.markers) {
    int x, y;
    if (!project(m, on, &x, &y)) continue;
    if (std::find(seen.begin(), seen.end(), std::pair{x, y}) != seen.end()) continue;
    seen.emplace_back(x, y);
    ++looked;
    const long d = std::max(brighter(run.captures[0], off, x, y), brighter(on, off, x, y));
    lit += d > 0 ? 1 : 0;
    with_markers += d;
    alike += std::labs(brighter(run.captures[3], off, x, y));
  }
  ASSERT_GT(looked, 0);
  EXPECT_GT(lit, 0) << "none of " << looked << " markers lit the frame";
  EXPECT_GT(with_markers, 4 * alike) << with_markers << " more light with the markers, " << alike
                                 << " between frames alike";
}

}  // namespace
}  // namespace vantor::host
