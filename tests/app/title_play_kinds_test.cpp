// The running title, headless on the null plug-in, plays a level on each
// play-field kind beyond the four the sample levels use: the data root is
// the sample's with an extra played item naming the kind's sample field,
// and the level plays on that item's field through the front end. After
// some steps of play the field is of that kind and every participant stands
// on it, a further settle leaving it where it is; no kind falls back to the
// default rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/bases/shaped_kind.h"
#include "entities/participants/participant.h"
#include "entities/world/world_object.h"
#include "front_flow.h"
#include "gl_title_capture.h"
#include "support/log_capture.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"

namespace vantor::host {
namespace {

struct Kind {
  const char* field;
  int32_t word;
};

struct Seen {
  int32_t kind = -1;
  int participants = 0;
  int off_surface = 0;
  std::string first_off;
};
Seen g_seen;

void look_at_the_field() {
  ShapedKind* field = play_field_shape;
  g_seen.kind = field ? field->get_kind() : -1;
  if (!field) return;
  for (ObjectListNode* node = target_list().next; node->owner; node = node->next) {
    WorldObject* o = node->owner;
    if (o->flags & kObjectQueued) continue;
    ++g_seen.participants;
    const float moved = test::settle_moves(field, *o);
    if (moved > 1e-3f && g_seen.off_surface++ == 0) g_seen.first_off = test::place_moved(*o, moved);
  }
}

class TitlePlayKindsTest : public ::testing::TestWithParam<Kind> {};

TEST_P(TitlePlayKindsTest, TheLevelPlaysOnTheKindWithItsParticipantsOnTheSurface) {
  const Kind kind = GetParam();
  g_seen = Seen{};
  vantor::test::TempDir dir;
  // The sample's data root with one played item more.
  const std::filesystem::path root = dir.path() / "game";
  std::filesystem::copy(test::sample_game_root(), root, std::filesystem::copy_options::recursive);
  const uint32_t key = tools::kSampleExtraItemKey;
  const std::vector<uint8_t> core = tools::core_file(1, {tools::field_play_item(key, kind.field)}, true).write();
  dir.write("game/data/core.flsk", core);

  test::LevelPlay play;
  play.level = 0;
  play.field_item = key;
  play.frames_in_play = 90;
  play.in_play = &look_at_the_field;
  test::TitleScript script = test::level_play_script(&play);
  LogCapture log;
  const test::TitleScriptRun run = test::run_title_with_script(root, dir.path() / "work", script);
  EXPECT_EQ(run.result, 0);
  const std::string lines = log.take();
  ASSERT_EQ(play.reached, (std::vector<std::string>{"main menu", "grid", "item play", "play"}));
  EXPECT_EQ(g_seen.kind, kind.word);
  EXPECT_EQ(lines.find("has no class yet"), std::string::npos);
  EXPECT_GT(g_seen.participants, 0);
  EXPECT_EQ(g_seen.off_surface, 0) << g_seen.first_off;
}

INSTANTIATE_TEST_SUITE_P(
    EveryOtherKind, TitlePlayKindsTest,
    ::testing::Values(Kind{"cylinder1", 1}, Kind{"sphere2", 2}, Kind{"torus3", 3}, Kind{"strip4", 4},
                      Kind{"capsule6", 6}, Kind{"band7", 7}, Kind{"domes10", 10}, Kind{"wall11", 11},
                      Kind{"ring12", 12}, Kind{"lens14", 14}, Kind{"cap15", 15}, Kind{"trapezoid16", 16},
                      Kind{"hexagon17", 17}),
    [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.field); });

}  // namespace
}  // namespace vantor::host
