// A toolkit over the active user's record set: screens that read and store
// the player's record open on user 0's record.
#pragma once

#include "data/records/player_record.h"
#include "data/records/profile_store.h"
#include "game/play/play_phase.h"
#include "platform/system/service_registry.h"
#include "ui/ui_test_support.h"

namespace vantor::testing {

class RecordUiTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    if (!service_registry) service_registry_create();
    record_set_construct(set);
    profile_store_register(&set);
    active_user_slot_set(0);
  }
  void TearDown() override {
    profile_store_register(nullptr);
    UiTest::TearDown();
  }
  PlayerRecord& record() { return set.records[0]; }
  PlayerRecordSet set;
};

}  // namespace vantor::testing
