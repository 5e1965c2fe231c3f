// The running title, headless on the null plug-in, plays a busy level of
// its own: four local users' participants firing round and round while a
// crowd of mixed kinds is kept at its count (as the play frame benchmark
// plays it, smaller), their kills' rewards, fades and waves among them.
// Every frame's digest of every world object (type, flags, place, motion,
// heading, frame and colours), of the instances the world's draw handed to
// the instanced passes and of the field mesh's items must be the one kept
// in busy_play_digests.txt, recorded from a run of the plain layouts.
// VANTOR_BUSY_PLAY_RECORD=1 writes the file afresh instead (only where a
// change is meant to change what the level does).
#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/busy_level.h"
#include "entities/entity/entity.h"
#include "entities/entity_worker.h"
#include "entities/participants/participant.h"
#include "entities/world/world_object.h"
#include "frontend/screens/main_menu_screen.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "game/play/participant_join.h"
#include "game/play/play_phase.h"
#include "game/spawn/entity_factory.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "kiln/xam/xam_users.h"
#include "online/platform/frontend_users.h"
#include "platform/maths/random.h"
#include "render/instancing/instance_sets.h"
#include "render/sim/item_grid.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrameLimit = 4000;
constexpr int kCrowd = 400;
constexpr size_t kPlayFrames = 240;
// The front end's several-users flow, with users 0 to 3.
constexpr uint32_t kFlowLocalUsers = 6;
constexpr uint32_t kFourUsers = 0xF;
constexpr char kDigestFile[] = "tests/app/busy_play_digests.txt";

struct Play {
  bool requested = false;
  int play_from = -1;
  RandomMt19937 spawn_random{};
  std::vector<uint64_t> digests;
} g_play;

uint64_t mix(uint64_t h, uint32_t v) { return (h ^ v) * 1099511628211ull; }
uint64_t mix_float(uint64_t h, float f) { return mix(h, std::bit_cast<uint32_t>(f)); }
uint64_t mix_floats(uint64_t h, const float* f, int n) {
  for (int i = 0; i < n; ++i) h = mix_float(h, f[i]);
  return h;
}
uint64_t mix_vec(uint64_t h, const Vec4& v) {
  for (float f : {v.x, v.y, v.z, v.w}) h = mix_float(h, f);
  return h;
}
uint64_t mix_bytes(uint64_t h, const uint8_t* at, size_t n) {
  for (size_t i = 0; i + 4 <= n; i += 4) {
    uint32_t w;
    std::memcpy(&w, at + i, 4);
    h = mix(h, w);
  }
  return h;
}

uint64_t mix_generator(uint64_t h, const RandomMt19937& g) {
  for (uint32_t w : g.words) h = mix(h, w);
  return mix(h, uint32_t(g.index));
}

// Every world object, oldest first.
uint64_t objects_digest(uint64_t h) {
  for (ObjectListNode* n = world_object_list().next; n->owner; n = n->next) {
    const WorldObject* o = n->owner;
    h = mix(h, uint32_t(o->type_number));
    h = mix(h, o->flags);
    h = mix_float(h, o->radius);
    h = mix_vec(h, o->position);
    h = mix_vec(h, o->velocity);
    h = mix_vec(h, o->direction);
    for (const auto& row : o->local_matrix.m) h = mix_floats(h, row, 4);
    h = mix_floats(h, o->colour, 4);
    h = mix_floats(h, o->colour_c, 4);
    h = mix_floats(h, o->colour_d, 4);
    h = mix_float(h, o->spawn_fraction);
  }
  return h;
}

// The instances of the last frame's draw, set by set in the order they
// were first handed one, as their batches hold them (the half the frame
// wrote: the parity has flipped since).
uint64_t instances_digest(uint64_t h) {
  const uint32_t half = uint32_t(1 - frame_parity);
  for (const InstanceSet* set : instance_sets_in_frame()) {
    h = mix(h, set->key);
    h = mix(h, set->submitted);
    h = mix(h, set->accepted);
    h = mix(h, set->batches_in_use);
    for (uint32_t i = 0; i < set->batches_in_use && i < set->batches.size(); ++i) {
      const InstanceBatch* b = set->batches[i];
      h = mix(h, b->count);
      h = mix(h, b->edge_vertex_total);
      h = mix(h, b->face_vertex_total);
      if (b->host == nullptr || b->host_block != b->block) continue;
      h = mix_bytes(h, b->host + b->matrix_offset + b->matrix_half * half, size_t(b->count) * 64);
      h = mix_bytes(h, b->host + b->edge_offset + b->edge_half * half, size_t(b->count) * 16);
      h = mix_bytes(h, b->host + b->face_offset + b->face_half * half, size_t(b->count) * 16);
    }
  }
  return h;
}

// The field mesh's items of the last frame, in the order they went in.
uint64_t items_digest(uint64_t h) {
  const ItemGrid& grid = mesh_item_grid;
  h = mix(h, grid.item_count);
  h = mix(h, uint32_t(grid.items.count));
  for (int32_t i = 0; i < grid.items.count; ++i) {
    const GridItem& item = grid.items.data[i];
    h = mix_vec(h, item.position);
    h = mix_float(h, item.param_a);
    h = mix_float(h, item.param_b);
    h = mix_vec(h, item.colour_a);
    h = mix_vec(h, item.colour_b);
    h = mix_float(h, item.strength);
    h = mix(h, item.kind);
    h = mix(h, item.tag);
    h = mix_float(h, item.radius_sq);
  }
  return h;
}

uint64_t frame_digest() {
  uint64_t h = 1469598103934665603ull;
  h = mix_generator(h, game_random());
  h = mix_generator(h, entity_worker_random());
  h = objects_digest(h);
  h = instances_digest(h);
  return items_digest(h);
}

ki::InputSystem* input() { return test::title_input_system(); }

using busy_level::participants;

void drive(int frame) {
  if (frame >= kFrameLimit) state_manager_request_quit();
  if (!g_play.requested) {
    if (test::boot_to_front_end(frame) || test::on_stage<MainMenuScreen>() == nullptr || !test::front_idle()) return;
    busy_level::join_local_users(input());
    frontend_request_set(0, kFourUsers);
    play_request_from_table(0, 0, kFlowLocalUsers);
    g_play.requested = true;
    return;
  }
  if (!play_phase_is_running(1)) return;
  if (g_play.play_from < 0) {
    // The play starts from the same draws whatever the boot's frames drew.
    g_play.play_from = frame;
    mt19937_seed(&game_random(), 7);
    mt19937_seed(&g_play.spawn_random, 11);
    mt19937_seed(&entity_worker_random(), 5);
    // The grid's items whole, so that the digest reads them.
    mesh_item_grid.keep_items = true;
  } else {
    g_play.digests.push_back(frame_digest());
    if (g_play.digests.size() == kPlayFrames) {
      state_manager_request_quit();
      return;
    }
  }
  if (participants() < 4) (void)participants_join_local();
  busy_level::steer(input(), frame - g_play.play_from);
  busy_level::top_up(g_play.spawn_random, kCrowd);
}

std::vector<uint64_t> recorded() {
  std::ifstream in(std::filesystem::path(VANTOR_SOURCE_DIR) / kDigestFile);
  std::vector<uint64_t> out;
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) out.push_back(std::strtoull(line.c_str(), nullptr, 16));
  return out;
}

TEST(TitleBusyPlayTest, EveryFrameOfTheSeededBusyPlayMatchesTheRecordedDigests) {
  g_play = Play{};
  vantor::test::TempDir dir;
  namespace fs = std::filesystem;
  const fs::path root = dir.path() / "game";
  fs::copy(fs::path(VANTOR_SOURCE_DIR) / "sample/game", root, fs::copy_options::recursive);
  // The level's script spawns nothing and ends nothing: the crowd is the test's.
  {
    std::ofstream script(root / "scripts/sample_play.lua", std::ios::binary | std::ios::trunc);
    script << "game.apply_settings({timed_rule = false, companion = false})\n"
              "function play_main()\nend\n";
  }
  for (uint32_t user = 1; user < 4; ++user)
    kiln::xam::UserSet(user, kiln::xam::kStandInXuid + user, "Player " + std::to_string(user + 1), 1);
  const test::TitleScriptRun run = test::run_walk_on(root, dir.path() / "work", kFrameLimit + 1, &drive);
  for (uint32_t user = 1; user < 4; ++user) kiln::xam::UserSignOut(user);
  mesh_item_grid.keep_items = false;
  EXPECT_EQ(run.result, 0);
  ASSERT_EQ(g_play.digests.size(), kPlayFrames) << "the busy play ran its frames";

  if (const char* record = std::getenv("VANTOR_BUSY_PLAY_RECORD"); record && std::string(record) == "1") {
    std::ofstream out(fs::path(VANTOR_SOURCE_DIR) / kDigestFile, std::ios::trunc);
    for (uint64_t d : g_play.digests) out << std::hex << d << "\n";
    GTEST_SKIP() << "recorded " << kDigestFile;
  }
  const std::vector<uint64_t> kept = recorded();
  ASSERT_EQ(kept.size(), kPlayFrames) << kDigestFile;
  for (size_t i = 0; i < kPlayFrames; ++i)
    ASSERT_EQ(g_play.digests[i], kept[i]) << "the play parts from the recorded one at play frame " << i;
}

}  // namespace
}  // namespace vantor::host
