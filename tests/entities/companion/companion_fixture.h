// The companions' tests: the kinds' small world with tuning tables of three
// rows per variant, one ability table per key, a participant owner and
// blocking lines on request.
#pragma once

#include <array>
#include <cstring>
#include <vector>

#include "entities/companion/companion.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant_records.h"
#include "entities/participants/participant_services.h"
#include "entities/participants/participant_services_absent.h"
#include "../kinds/kinds_fixture.h"

namespace vantor::test {

// Rows of words as the data holds them once loaded (floats unless given as
// whole numbers).
struct TableBytes {
  std::vector<uint8_t> bytes;
  void word(float f) {
    uint8_t b[4];
    std::memcpy(b, &f, 4);
    bytes.insert(bytes.end(), b, b + 4);
  }
  void whole(int32_t v) {
    uint8_t b[4];
    std::memcpy(b, &v, 4);
    bytes.insert(bytes.end(), b, b + 4);
  }
};

class CompanionServices : public KindServices {
 public:
  bool companion_tuning_table(int32_t slot, CompanionTable* out) override {
    if (!tuning_present || slot < 0 || slot > 5) return false;
    *out = CompanionTable{tuning[size_t(slot)].bytes.data(), 3, tuning_bound};
    return true;
  }
  bool ability_table_find(uint32_t key, CompanionTable* out) override {
    if (key >= abilities.size() || abilities[key].bytes.empty()) return false;
    *out = CompanionTable{abilities[key].bytes.data(), 2, ability_bound};
    return true;
  }
  bool obstacle_segment_blocked(const Vec4*, const Vec4*) override { return blocked; }
  uint8_t companion_contact_flag() override { return contact_flag; }
  void effect_burst_emit(const Vec4* position, float, int32_t count) override { plain_bursts.push_back(count); }

  std::array<TableBytes, 6> tuning;  // by the mode block's slot
  std::array<TableBytes, 7> abilities;
  bool tuning_present = true;
  int32_t tuning_bound = 2;
  int32_t ability_bound = 1;
  bool blocked = false;
  uint8_t contact_flag = 0;
  std::vector<int32_t> plain_bursts;
};

// The owner's choice of companion and the play's rules.
class CompanionParticipantServices : public AbsentParticipantServices {
 public:
  uint8_t companion_enabled() override { return enabled; }
  bool companion_choice(const Participant*, int32_t* v, int32_t* l, int32_t* o) override {
    if (variant < 0) return false;
    *v = variant;
    *l = level;
    *o = option;
    return true;
  }
  int32_t companion_ability_take() override {
    const int32_t k = ability;
    ability = -1;
    return k;
  }
  // Every record is one: its two totals and its meter divisor.
  ParticipantRecord* play_record(int32_t) override { return reinterpret_cast<ParticipantRecord*>(&score); }
  RecordRefs record_refs(ParticipantRecord* r) override {
    RecordRefs refs;
    if (!r) return refs;
    refs.score = &score;
    refs.score_b = &score_b;
    refs.record_divisor = &divisor;
    return refs;
  }
  uint8_t enabled = 1;
  int32_t variant = 0, level = 0, option = 0, ability = -1;
  int64_t score = 0, score_b = 0;
  int32_t divisor = 0;
};

class CompanionTest : public KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    world_services_set(&companions);
    companions.field = &field;
    participant_services_set(&owners);
    // Level rows 0..2; row k's first word is k + 2 (whole where the field is).
    for (int slot = 0; slot < 6; ++slot) {
      static constexpr int kWords[6] = {3, 3, 3, 3, 5, 4};  // by slot: v0 v1 v2 v4 v5 v3
      for (int row = 0; row < 3; ++row) {
        TableBytes& t = companions.tuning[size_t(slot)];
        const bool whole_first = slot == 0 || slot == 1 || slot == 5;
        if (whole_first) t.whole(row + 2);
        else t.word(float(row + 2) * 10.0f);
        for (int w = 1; w < kWords[slot]; ++w) t.word(float(row + 1) * 0.5f + float(w));
      }
    }
    // Two entries per key, both valid under the bound.
    const std::array<std::array<float, 6>, 6> entries = {{{0, 0.1f, 2.0f, 5.0f, 9.0f, 0.05f},
                                                          {0, 0.2f, 0, 0, 0, 0},
                                                          {0, 0.1f, 3.0f, 0, 4.0f, 0.05f},
                                                          {0, 0.1f, 0.05f, 2.0f, 0, 0},
                                                          {0, 0.1f, 0.05f, 0, 0, 0},
                                                          {0, 0.1f, 0.0f, 3.0f, 1.0f, 0}}};
    static constexpr int kSizes[6] = {6, 2, 6, 4, 3, 5};
    static constexpr bool kWhole[6][6] = {{}, {}, {}, {false, false, false, true}, {}, {false, false, false, true}};
    for (int key = 0; key < 6; ++key)
      for (int copy = 0; copy < 2; ++copy)
        for (int w = 0; w < kSizes[key]; ++w) {
          if (kWhole[key][w]) companions.abilities[size_t(key)].whole(int32_t(entries[size_t(key)][size_t(w)]));
          else companions.abilities[size_t(key)].word(entries[size_t(key)][size_t(w)]);
        }
    companions.abilities[6].whole(6);  // a table for key 6, never started
  }
  void TearDown() override {
    KindTest::TearDown();
    participant_services_set(nullptr);
  }
  Companion* make(Participant* owner, int32_t variant, int32_t level = 0, Vec4 at = {0, 0, 0, 1}) {
    return companion_init(::operator new(sizeof(Companion)), &at, owner, variant, level, 0, 0);
  }
  static std::vector<LargeWorldObject*> shots() {
    std::vector<LargeWorldObject*> out;
    for (ObjectListNode* n = large_object_list().next; n->owner; n = n->next)
      out.push_back(static_cast<LargeWorldObject*>(n->owner));
    return out;
  }
  static void delete_shots() {
    for (LargeWorldObject* s : shots()) delete s;
  }

  CompanionServices companions;
  CompanionParticipantServices owners;
};

}  // namespace vantor::test
