// The kinds' tests: the small world of the entity tests with the entity
// grid, a seeded generator, the sounds the kinds trigger, a participant
// maker and the play's counters the kinds change (play entry 0's chain and
// one participant record).
#pragma once

#include <string>
#include <vector>

#include "entities/participants/participant.h"
#include "platform/maths/random.h"
#include "sound/frontend/sound_triggers.h"
#include "entities/world_fixture.h"

namespace vantor::test {

// Sounds, world queries and script calls made by an entity under test end up in plain memory that
// a test can read. The sound observer is a bare function, so its ids go to a global vector, while
// KindServices answers from its public fields and logs calls in its own vectors. KindTest connects
// both before a test and disconnects the observer before the world is torn down. A test therefore
// sets a field, runs an entity and compares the fields and logs afterwards.
inline std::vector<int32_t> g_kind_sounds;
inline void kind_sound(int32_t id) { g_kind_sounds.push_back(id); }

class KindServices : public FakeWorldServices {
 public:
  float play_clock() override { return clock; }
  // The caller gets the addresses of chain_time and chain_count, so whatever it writes shows up in
  // those fields. With has_chain false the two out pointers stay unwritten.
  bool play_chain(float** time, int32_t** count) override {
    if (!has_chain) return false;
    *time = &chain_time;
    *count = &chain_count;
    return true;
  }
  // The index is ignored: whichever record is asked for, the same counters are handed out.
  KindRecordRefs play_record(int32_t) override {
    KindRecordRefs r;
    r.crossing_count = &crossings;
    r.first_crossing_time = &first_crossing;
    r.zone_touches = &zone_touches;
    r.reward_first = &reward_first;
    r.reward_second = &reward_second;
    r.highlight_first = &highlight_first;
    r.highlight_second = &highlight_second;
    return r;
  }
  void effect_burst_two_colour(const Vec4* position, int32_t count, const Vec4*, const Vec4*, float) override {
    two_colour_bursts.push_back({*position, count});
  }
  void spinner_hit_flag_set() override { ++spinner_flags; }
  void script_list_call(const char* function) override { script_calls.push_back(function); }
  void script_list_call_number(const char* function, int32_t number) override {
    script_calls.push_back(std::string(function) + " " + std::to_string(number));
  }
  void script_list_call_two_numbers(const char* function, int32_t first, int32_t second) override {
    script_calls.push_back(std::string(function) + " " + std::to_string(first) + " " + std::to_string(second));
  }
  bool script_service_ready() override { return scripts_ready; }

  float clock = 0.0f;
  bool has_chain = true;
  float chain_time = 0.0f;
  int32_t chain_count = 0;
  int32_t crossings = 0, zone_touches = 0, reward_first = 0, reward_second = 0;
  float first_crossing = 0.0f, highlight_first = 0.0f, highlight_second = 0.0f;
  struct Burst {
    Vec4 at;
    int32_t count;
  };
  std::vector<Burst> two_colour_bursts;
  int spinner_flags = 0;
  std::vector<std::string> script_calls;
  bool scripts_ready = true;
};

class KindTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world_services_set(&kinds);
    kinds.field = &field;
    play_prepare_grids();
    // A fixed seed makes the random draws repeat from run to run; a test may copy or reseed the
    // generator to predict them.
    mt19937_seed(&game_random(), 7);
    g_kind_sounds.clear();
    sound_trigger_observer_set(&kind_sound);
  }
  // The world's objects go while the kind services are installed.
  void TearDown() override {
    sound_trigger_observer_set(nullptr);
    WorldTest::TearDown();
  }
  static Participant* participant(Vec4 at) {
    auto* p = new Participant(&at, "");
    p->shared.flags |= 0x0800;
    // Last and current place are equal, so the participant starts without motion. A test of a
    // crossing must set last_position itself.
    p->last_position = at;
    return p;
  }
  static int count_sound(int32_t id) {
    int n = 0;
    for (int32_t s : g_kind_sounds) n += s == id;
    return n;
  }

  KindServices kinds;
};

}  // namespace vantor::test
