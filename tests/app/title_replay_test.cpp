// The running title, headless on the null plug-in, plays a level twice in
// one process: the second run plays frame by frame what the first did (both
// generators, and each entity's type, flags, place and motion), so a run
// depends neither on what a run before it left behind nor on how fast the
// loader and worker threads were. The levels: the sample item with the
// seekers script, the sample item itself and the table's contested level.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/entity_worker.h"
#include "frontend/screens/main_menu_screen.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "game/play/play_phase.h"
#include "gl_title_capture.h"
#include "platform/maths/random.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

// Booting waits on loader threads; the limit only guards against a hang.
constexpr int kFrameLimit = 8000;
// Past the script's spawns (half a second in) and well into their motion.
constexpr size_t kPlayFrames = 90;

struct Level {
  const char* name;
  const char* play_script;  // in place of the sample item's; null: its own
  int32_t table_item;       // the level table's entry; -1: the sample item
};
constexpr Level kLevels[] = {
    {"seekers", "seekers_play.lua", -1},
    {"sample item", nullptr, -1},
    {"contested", nullptr, 2},
};

const Level* g_level = nullptr;
bool g_requested = false;
std::vector<uint64_t> g_digests;

uint64_t mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }

uint64_t mix_vec(uint64_t h, const Vec4& v) {
  for (float f : {v.x, v.y, v.z, v.w}) h = mix(h, std::bit_cast<uint32_t>(f));
  return h;
}

uint64_t mix_generator(uint64_t h, const RandomMt19937& g) {
  for (uint32_t w : g.words) h = mix(h, w);
  return mix(h, uint32_t(g.index));
}

uint64_t play_digest() {
  uint64_t h = 1469598103934665603ull;
  h = mix_generator(h, game_random());
  h = mix_generator(h, entity_worker_random());
  for (ObjectListNode* n = entity_list().next; n->owner; n = n->next) {
    const WorldObject* o = n->owner;
    h = mix(h, uint32_t(o->type_number));
    h = mix(h, o->flags);
    h = mix_vec(h, o->position);
    h = mix_vec(h, o->velocity);
  }
  return h;
}

bool requested(int frame) {
  if (g_level->table_item < 0) return test::boot_to_item_play(frame);
  if (g_requested) return true;
  if (test::boot_to_front_end(frame) || test::on_stage<MainMenuScreen>() == nullptr || !test::front_idle()) return false;
  play_request_table1(g_level->table_item);
  g_requested = true;
  return true;
}

void drive(int frame) {
  if (frame >= kFrameLimit) state_manager_request_quit();
  if (!requested(frame) || play_phase_block().play_phase.load() != kPhaseRunning) return;
  if (g_digests.size() < kPlayFrames) g_digests.push_back(play_digest());
  else state_manager_request_quit();
}

std::vector<uint64_t> level_run(const Level& level) {
  g_level = &level;
  g_requested = false;
  g_digests.clear();
  vantor::test::TempDir dir;
  namespace fs = std::filesystem;
  const fs::path root = dir.path() / "game";
  fs::copy(fs::path(VANTOR_SOURCE_DIR) / "sample/game", root, fs::copy_options::recursive);
  if (level.play_script)
    fs::copy_file(root / "scripts" / level.play_script, root / "scripts/sample_play.lua",
                  fs::copy_options::overwrite_existing);
  const test::TitleScriptRun run = test::run_walk_on(root, dir.path() / "work", kFrameLimit + 1, &drive);
  EXPECT_EQ(run.result, 0);
  return g_digests;
}

TEST(TitleReplayTest, ASecondRunInOneProcessPlaysTheFirstFrameByFrame) {
  for (const Level& level : kLevels) {
    SCOPED_TRACE(level.name);
    const std::vector<uint64_t> first = level_run(level);
    const std::vector<uint64_t> second = level_run(level);
    ASSERT_EQ(first.size(), kPlayFrames);
    ASSERT_EQ(second.size(), kPlayFrames);
    const auto differ = std::mismatch(first.begin(), first.end(), second.begin()).first;
    EXPECT_TRUE(differ == first.end()) << "the runs part at play frame " << (differ - first.begin());
  }
}

}  // namespace
}  // namespace vantor::host
