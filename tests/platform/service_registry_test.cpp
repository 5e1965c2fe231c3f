/*
 * Takes nine slot ids during static initialisation, then checks their order and that a registry
 * created afterwards has one null slot for each.
 */
#include <gtest/gtest.h>

#include "platform/service_registry.h"

namespace vantor {
namespace {

// Nine service classes taking their slot ids before main, in this order.
const uint32_t slot_a = service_slot_id_next();
const uint32_t slot_b = service_slot_id_next();
const uint32_t slot_c = service_slot_id_next();
const uint32_t slot_d = service_slot_id_next();
const uint32_t slot_e = service_slot_id_next();
const uint32_t slot_f = service_slot_id_next();
const uint32_t slot_g = service_slot_id_next();
const uint32_t slot_h = service_slot_id_next();
const uint32_t slot_i = service_slot_id_next();

TEST(ServiceRegistry, SlotIdsAreHandedOutInOrderBeforeMain) {
  const uint32_t ids[] = {slot_a, slot_b, slot_c, slot_d, slot_e, slot_f, slot_g, slot_h, slot_i};
  for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(ids[i], i);
  EXPECT_EQ(slot_c, 2u);
  EXPECT_EQ(service_slot_count_get(), 9u);
}

TEST(ServiceRegistry, CreatedWithOneEmptySlotPerId) {
  ASSERT_EQ(service_registry, nullptr);
  service_registry_create();
  ASSERT_NE(service_registry, nullptr);
  ASSERT_EQ(service_registry->slots.size(), 9u);
  for (void* s : service_registry->slots) EXPECT_EQ(s, nullptr);
  int service = 0;
  service_registry->slots[slot_e] = &service;
  EXPECT_EQ(service_registry->slots[4], &service);
  // Back to null, so that the first assertion holds if the test is repeated in one process.
  delete service_registry;
  service_registry = nullptr;
}

}  // namespace
}  // namespace vantor
