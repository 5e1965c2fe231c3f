/*
 * Builds the fixtures that let the sound layer run without the real game, clock or audio device. A
 * project model is written out as files and mounted as the game root, and a layer then starts on
 * the test thread and finds them there. The fakes for clock and game answer from values the test
 * sets. Several of these objects change process-wide state (the mounted root, the project path,
 * the installed game, a cvar), so their scopes must enclose the layer that relies on them.
 */
#include "tests/sound/sound_layer_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "kiln/cvar/cvar.h"
#include "sound/formats/constants.h"
#include "sound/frontend/sound_content.h"
#include "sound/frontend/sound_triggers.h"
#include "support/game_root.h"
#include "tools/sample_sound.h"

namespace vantor::test {

namespace {

// Parameters are named by index: a count of 2 gives "p0" and "p1", the names the tests set and
// trigger by.
tools::EpEvent event_with(const char* name, uint16_t variant_set, size_t parameters) {
  tools::EpEvent e = tools::sample_event(name, variant_set, kStartupCategory);
  for (size_t i = 0; i < parameters; ++i) e.parameters.push_back(tools::EpParameter("p" + std::to_string(i)));
  return e;
}

// Leaves the groups empty for the callers to fill. Set k holds one variant, which plays entry k of
// the single effects bank.
tools::EventProjectModel base_project() {
  tools::EventProjectModel m;
  m.name = "layer";
  m.memory_sizes = {{19, 4096}, {20, 1024}};
  m.arena_size = 4096;
  m.languages = {"en"};
  m.banks.push_back(tools::EpBank{0, 0, {}, tools::kSfxBankName});
  m.root.children.push_back(tools::EpCategory(kStartupCategory));
  m.blocks.push_back(tools::EpPropertyBlock{});
  for (uint32_t k = 0; k < 2; ++k) {
    tools::EpVariantSet s;
    s.name = "set_" + std::to_string(k);
    s.variants.push_back(tools::EpVariant{0, 100, "sfx_" + std::to_string(k), 0, k, 0});
    m.sets.push_back(s);
  }
  return m;
}

std::string bytes_text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

tools::EventProjectModel small_layer_project() {
  tools::EventProjectModel m = base_project();
  tools::EpGroup group(kSoundGroupC);
  group.events.push_back(event_with(sound_event_name(0), 0, 2));
  group.events.push_back(event_with(sound_event_name(1), 1, 0));
  m.groups.push_back(group);
  return m;
}

tools::EventProjectModel nested_groups_project() {
  tools::EventProjectModel m = base_project();
  tools::EpGroup g1("g1");
  tools::EpGroup s0("s0");
  s0.subgroups.push_back(tools::EpGroup("t0"));
  // The list copies s0, so t0 has to be inside it by now.
  g1.subgroups = {s0, tools::EpGroup("s1")};
  m.groups = {tools::EpGroup("g0"), g1, tools::EpGroup("g2")};
  // One event in t0 so its data load has a bank to open.
  m.groups[1].subgroups[0].subgroups[0].events.push_back(event_with(sound_event_name(0), 0, 0));
  return m;
}

SoundFiles::SoundFiles(const tools::EventProjectModel& model) {
  dir.write(kLayerProjectPath, bytes_text(tools::EventProjectWriter::write(model)));
  dir.write(std::string(kSoundMediaPath) + tools::kSfxBankName + sound::kBankFileExtension,
            bytes_text(tools::sample_sfx_bank().write()));
  // A failed mount is recorded as a test failure, but construction goes on.
  EXPECT_TRUE(test::game_root_mount(dir.path()));
  game_project_path = kLayerProjectPath;
}

// This body runs before the dir member is destroyed, so the root is unmounted while its directory
// still exists.
SoundFiles::~SoundFiles() {
  game_project_path = kGameProjectPath;
  test::game_root_unmount();
}

void FakeSoundClock::timer_start(Timer&) {}

// Each call uses up one queued value: with 0.02 and 0.01 queued, three calls return 0.02, 0.01 and
// 0.
double FakeSoundClock::timer_elapsed(const Timer&) {
  std::lock_guard<std::mutex> lock(mutex);
  if (elapsed.empty()) return 0.0;
  const double v = elapsed.front();
  elapsed.pop_front();
  return v;
}

void FakeSoundClock::sleep_us(uint32_t microseconds) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    // The cap stops the list from growing without end under a worker that never really sleeps.
    if (sleeps_us.size() < kKeptSleeps) sleeps_us.push_back(microseconds);
  }
  // A worker on this clock never waits: let the other threads in.
  std::this_thread::yield();
}

void FakeSoundClock::sleep_ms(uint32_t) {
  // Counted before the hook runs, so during the first nap the hook reads 1.
  sleeps_ms += 1;
  if (on_sleep_ms) on_sleep_ms();
}

void FakeSoundGame::owner_list_visit(int32_t list, SoundOwnerVisit visit, void* context) {
  for (const SoundOwnerView& object : lists[list]) visit(context, object);
}

// The radius is ignored; only x against the threshold decides.
uint8_t FakeSoundGame::object_find_in_radius(const Vec4& point, float) { return point.x >= overlap_from_x ? 1 : 0; }

GameScope::GameScope() {
  sound_game_side_reset();
  sound_game_services_set(&game);
}

GameScope::~GameScope() {
  sound_game_services_set(nullptr);
  sound_game_side_reset();
}

TestLayer::TestLayer() {
  kiln::cvar::SetFlag("sound_null_sink", "true");
  started = layer.init();
  EXPECT_TRUE(started);
  // No worker thread runs here to set the state, so it is stored by hand.
  if (started) layer.state.store(kSoundStateRunning);
}

TestLayer::~TestLayer() {
  layer.state.store(kSoundStateStopped);
  layer.shutdown();
}

// The pointers lead into the front buffer itself, so read them before its records are destroyed.
// No lock is taken.
std::vector<const void*> front_records(const SoundLayerBase& layer) {
  std::vector<const void*> out;
  const uint8_t* block = layer.command_buffers[0];
  for (uint64_t at = 0; block && at < layer.command_used[0];) {
    out.push_back(block + at);
    const size_t size = sound_command_size(sound_command_code(block + at));
    // A size of 0 would never advance the walk.
    if (size == 0) break;
    at += size;
  }
  return out;
}

std::vector<mw::EventInstance*> playing_instances(const TestLayer& t) {
  std::vector<mw::EventInstance*> out;
  if (mw::EventSystem* s = t.system()) {
    for (mw::EventInstance* i = s->instances.head; i; i = i->link.next)
      if (i->mode != mw::kEventModeInfoOnly) out.push_back(i);
  }
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->order < b->order; });
  return out;
}

}  // namespace vantor::test
