// Play records for the participant code's tests: record 0 and four own
// records behind the participant services, the round's rules, the script
// calls and the end countdowns they asked for.
#pragma once

#include <string>
#include <vector>

#include "core/shared/shared_object.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_records.h"
#include "entities/participants/participant_services.h"
#include "entities/participants/participant_services_absent.h"

namespace vantor::test {

// Stands behind the ParticipantRecord pointers handed out by the services. It is not laid out like
// a real record, so code under test may reach its fields only through record_refs.
struct FakeRecord {
  ParticipantStocks stocks;
  int64_t score = 0, score_b = 0;
  int32_t stock_a = 0, special_stock = 0, shot_stock = 0, pool = 0, collected = 0, milestone = 0, team = 0;
  float stock_a_highlight = 0.0f, special_stock_highlight = 0.0f, scale_value = 0.0f;
  // Has no place among the references, so only collected_credit below writes it and only tests
  // read it.
  int32_t entry_credit = 0;
};

class RecordServices : public AbsentParticipantServices {
 public:
  // Index -1 and 0 are record 0; 1 to 4 the others; null beyond.
  ParticipantRecord* play_record(int32_t index) override {
    if (index < -1 || index > 4) return nullptr;
    return as_record(&records[index < 0 ? 0 : index]);
  }
  // The cast is only a way to carry the pointer. It has to come back through the function below
  // before anything is read, and null stays null both ways.
  static ParticipantRecord* as_record(FakeRecord* r) { return reinterpret_cast<ParticipantRecord*>(r); }
  static FakeRecord* of(ParticipantRecord* r) { return reinterpret_cast<FakeRecord*>(r); }
  RecordRefs record_refs(ParticipantRecord* record) override {
    RecordRefs refs;
    FakeRecord* r = of(record);
    if (!r) return refs;
    // Filled by position, so the order here must follow the order of the members of RecordRefs;
    // two of one type exchanged would still compile. A null record gets the default references
    // instead.
    refs = RecordRefs{&r->stocks,       &r->score,        &r->score_b,     &r->stock_a,
                      &r->stock_a_highlight, &r->special_stock, &r->special_stock_highlight, &r->scale_value,
                      &r->shot_stock,   &r->pool,         &r->collected,   &r->milestone,
                      &r->team};
    return refs;
  }
  ParticipantRules rules() override { return rule; }
  uint8_t play_single_record_test() override { return single; }
  uint8_t alternate_set_flag() override { return alternate; }
  uint8_t script_steering() override { return steering; }
  void collected_credit(ParticipantRecord* record, int32_t entry, int32_t value) override {
    // The value goes to the collecting record, but the entry's credit goes to record 0 whichever
    // record collected, and even when there is none.
    if (FakeRecord* r = of(record)) r->collected += value;
    records[0].entry_credit += value;
    credited.push_back({entry, value});
  }
  void stats_special_use(bool second) override { (second ? second_uses : special_uses) += 1; }
  void play_end_countdown_start(int32_t reason, float least) override { countdowns.push_back({reason, least}); }
  void script_list_call(const char* name) override { calls.push_back(name); }
  void script_list_call_number(const char* name, int32_t n) override {
    // Name and number are joined by a space, so a test compares one string: a collect of value 2
    // ends in " 2".
    calls.push_back(std::string(name) + " " + std::to_string(n));
  }

  FakeRecord records[5];
  ParticipantRules rule;
  uint8_t single = 0, alternate = 0, steering = 0;
  int special_uses = 0, second_uses = 0;
  struct Credit {
    int32_t entry, value;
  };
  std::vector<Credit> credited;
  struct Countdown {
    int32_t reason;
    float least;
  };
  std::vector<Countdown> countdowns;
  std::vector<std::string> calls;
};

// A participant at the point under a name of its own, controlled here.
inline Participant* participant_here(Vec4 at) {
  // Counts up over the whole run and is not reset between tests, so that no two participants made
  // here share a name number.
  static uint32_t number = 0;
  const ParticipantSpawnRecord spawn{at};
  ParticipantInit init;
  init.spawn = &spawn;
  init.data_name = "";
  init.name_number = int32_t(++number);
  auto* p = new Participant(init);
  object_set_local(&p->shared, true);
  return p;
}

}  // namespace vantor::test
