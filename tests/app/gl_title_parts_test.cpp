// The running title on the gl plug-in under a real X server (Xvfb), over
// the sample data with a level script that spawns nothing: the front end
// requests the sample item, play starts and the factory makes a
// replicator; once its parts have been drawn a while, two frames are read
// back, the second with every render object hidden by its owner's byte.
// Around where the parts project, the first frame shows their textured
// quads and the second does not; far from them both frames agree. Skipped
// where there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "entities/kinds/constants.h"
#include "game/flow/state_requests.h"
#include "game/spawn/entity_factory.h"
#include "game/play/play_phase.h"
#include "gl_title_capture.h"
#include "render/api/render_objects.h"
#include "render/camera/projection.h"
#include "support/temp_dir.h"

namespace vantor::host {
namespace {

constexpr int kRequestAt = 3, kFrames = 400;
// Frames of drawn parts in play before the first read-back.
constexpr int kSettleFrames = 60;

struct Part {
  Vec4 position;
  float half_width = 0.0f;
};

struct Seen {
  int spawned_at = -1;
  int drawn_since = -1;
  int first = -1;
  Mat44 view_projection;
  std::vector<Part> parts;
} g_seen;

// Parts that draw: listed, shown, facing the camera, with a loaded picture.
std::vector<RenderObject*> drawn_parts() {
  std::vector<RenderObject*> out;
  for (RenderObject* o : render_object_live_list())
    if (!o->removal_pending && !o->hidden && !o->culled && o->batch && o->batch->resource && o->half_width > 0.0f)
      out.push_back(o);
  return out;
}

void before(int frame) {
  if (frame == kRequestAt) play_request_item(0);
  // Once play runs, the factory makes a replicator (as a play's script
  // would): its kind's two parts.
  if (g_seen.spawned_at < 0 && play_phase_is_running(0)) {
    const Vec4 at{0.0f, 0.0f, 0.0f, 1.0f};
    if (create_entity(kind_constants::kReplicatorKind, &at, 0.0f) != nullptr) g_seen.spawned_at = frame;
  }
  if (g_seen.first >= 0 && frame == g_seen.first + 1)
    for (RenderObject* o : render_object_live_list()) o->hidden = 1;
}

bool capture(int frame) {
  if (g_seen.first >= 0) return frame == g_seen.first + 1;
  if (!play_phase_is_running(0) || drawn_parts().empty()) return false;
  if (g_seen.drawn_since < 0) g_seen.drawn_since = frame;
  if (frame < g_seen.drawn_since + kSettleFrames) return false;
  g_seen.first = frame;
  g_seen.view_projection = game_camera_view_projection;
  for (RenderObject* o : drawn_parts())
    g_seen.parts.push_back(Part{Vec4{o->matrix.m[3][0], o->matrix.m[3][1], o->matrix.m[3][2], 1.0f}, o->half_width});
  return true;
}

TEST(GlTitlePartsTest, ThePlaysPartsShowAsTexturedQuadsWhereTheyProject) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  g_seen = Seen{};
  vantor::test::TempDir dir;
  const std::filesystem::path root = test::quiet_sample_root(dir.path());
  ASSERT_FALSE(root.empty());
  const test::TitleScriptRun run = test::run_title_frames(root, dir.path(), kFrames, &before, &capture);
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), 2u) << "spawned at frame " << g_seen.spawned_at << ", parts drawn since frame "
                                     << g_seen.drawn_since;
  const test::TitleCapture& shown = run.captures[0];
  const test::TitleCapture& hidden = run.captures[1];
  ASSERT_TRUE(shown.ok && hidden.ok);
  ASSERT_FALSE(g_seen.parts.empty());

  auto differs = [&](uint32_t x, uint32_t y) {
    const uint8_t* a = shown.at(x, y);
    const uint8_t* b = hidden.at(x, y);
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 6;
  };
  // The play camera moves between the frame drawn and the matrix read, and a
  // part may stand behind the field or another object: a part shows when a
  // quad's worth of pixels (5 x 5) changes within 7 pixels of where it
  // projects, and at least one part must show.
  int looked = 0, shown_parts = 0;
  std::string counts;
  for (const Part& p : g_seen.parts) {
    Vec4 q;
    vec4_transform_mat4(&q, &p.position, &g_seen.view_projection);
    if (!(q.w > 0.0f)) continue;
    const int cx = int(std::lround((q.x / q.w + 1.0f) * 0.5f * float(shown.width)));
    const int cy = int(std::lround((1.0f - q.y / q.w) * 0.5f * float(shown.height)));
    int changed = 0, inside = 0;
    for (int y = cy - 7; y <= cy + 7; ++y)
      for (int x = cx - 7; x <= cx + 7; ++x) {
        if (x < 0 || y < 0 || x >= int(shown.width) || y >= int(shown.height)) continue;
        ++inside;
        changed += differs(uint32_t(x), uint32_t(y)) ? 1 : 0;
      }
    looked += inside;
    if (changed >= 25) ++shown_parts;
    counts += " " + std::to_string(changed) + "/" + std::to_string(inside);
  }
  ASSERT_GT(looked, 0) << "the parts project into the frame";
  EXPECT_GT(shown_parts, 0) << "changed pixels around each part:" << counts;
  // A corner of the frame, far from every part, is the same in both.
  int corner = 0;
  for (uint32_t y = 2; y < 12; ++y)
    for (uint32_t x = 2; x < 12; ++x) corner += differs(x, y) ? 1 : 0;
  EXPECT_EQ(corner, 0);
}

}  // namespace
}  // namespace vantor::host
