/*
 * Registers a pair of named records for each PassNameRecord, with a pass and an order key but no
 * handler, so invoking one does nothing. pass_name_records_init has to run before
 * pass_records_register, because it fills the second entry and builds the names that registration
 * uses.
 */
#include "render/passes/pass_name_records.h"

#include <cstdio>

#include "render/passes/named_record.h"
#include "render/passes/pass_driver.h"

namespace vantor {

namespace pc = pass_constants;

// The first record holds its values from load; the second is filled at start-up.
PassNameRecord pass_name_records[2] = {
    {pc::kPassNameFirst,
     {pc::kPassNameFirstWords[0], pc::kPassNameFirstWords[1], pc::kPassNameFirstWords[2],
      pc::kPassNameFirstWords[3]},
     pc::kPassNameFirstFlag,
     pc::kPassNameFirstText},
    {},
};

namespace {

void register_name(DrawingHub* hub, const char* name, int32_t pass, int32_t key) {
  NamedRecord record;
  named_record_init(&record, name);
  // A fresh record already has order key 0, so that value needs no store.
  if (key != 0) named_record_store_value(&record, key);
  named_record_set_mode(&record, pass);
  (void)named_record_create(hub, record);
  named_record_noop(&record);
}

}  // namespace

void pass_name_records_init() {
  PassNameRecord& second = pass_name_records[1];
  second.name = pc::kPassNameSecond;
  for (int i = 0; i < 4; ++i) second.words[i] = pc::kPassNameSecondWords[i];
  second.flag = pc::kPassNameSecondFlag;
  second.second_text = pc::kPassNameSecondText;
  for (PassNameRecord& r : pass_name_records) {
    std::snprintf(r.name_a, sizeof r.name_a, pc::kPassNameFormat, r.name, pc::kPassNameSuffixA);
    std::snprintf(r.name_b, sizeof r.name_b, pc::kPassNameFormat, r.name, pc::kPassNameSuffixB);
  }
}

uint32_t pass_records_register() {
  DrawingHub* hub = drawing_hub;
  int32_t index = 0;
  // The first name stands for the whole set: once it is found, a repeated call registers nothing.
  if (hub == nullptr || named_record_find(hub, pass_name_records[0].name_a, &index) != nullptr) return 0;
  for (const PassNameRecord& r : pass_name_records) {
    // words holds two pairs of pass and order key, the first for name_a and the second for name_b.
    register_name(hub, r.name_a, r.words[0], r.words[1]);
    register_name(hub, r.name_b, r.words[2], r.words[3]);
  }
  return 0;
}

}  // namespace vantor
