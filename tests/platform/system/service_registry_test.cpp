#include <gtest/gtest.h>

#include "platform/system/service_registry.h"

namespace vantor {
namespace {

// The nine slot-id globals, in the order their ids are handed out.
uint32_t* const kSlots[] = {&thread_data_slot,      &game_service_slot,  &play_rules_slot,
                            &script_service_slot,   &menu_service_slot, &profile_store_slot,
                            &resource_loader_slot,  &ui_service_slot_a,    &ui_service_slot_b};

TEST(ServiceRegistry, SlotIdsAreHandedOutInTheirFixedOrderOnEveryStart) {
  for (int start = 0; start < 2; ++start) {
    service_slot_id_init();
    for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(*kSlots[i], i) << "slot " << i << ", start " << start;
    EXPECT_EQ(service_slot_count, 9u);
    // The sound service's slot is one of the nine: the platform layer's.
    EXPECT_EQ(&sound_service_slot, &thread_data_slot);
  }
}

TEST(ServiceRegistry, CreatedWithOneEmptySlotPerId) {
  ASSERT_EQ(service_registry, nullptr);
  service_slot_id_init();
  service_registry_create();
  ASSERT_NE(service_registry, nullptr);
  ASSERT_EQ(service_registry->slots.size(), 9u);
  for (void* s : service_registry->slots) EXPECT_EQ(s, nullptr);
  int service = 0;
  service_registry_set(profile_store_slot, &service);
  EXPECT_EQ(service_registry->slots[5], &service);
  EXPECT_EQ(service_registry_get(profile_store_slot), &service);
  delete service_registry;
  service_registry = nullptr;
}

}  // namespace
}  // namespace vantor
