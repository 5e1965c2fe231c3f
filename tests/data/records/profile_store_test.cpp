/*
 * Checks that the record set is found only through its registry slot, with the global registry set
 * aside at the start and put back at the end so that other tests keep theirs.
 */
#include "data/records/profile_store.h"

#include <gtest/gtest.h>

#include "platform/system/service_registry.h"

namespace vantor {
namespace {

TEST(ProfileStore, TheSetIsFoundThroughItsRegistrySlot) {
  ServiceRegistry* saved = service_registry;
  service_registry = nullptr;
  static PlayerRecordSet set;
  profile_store_register(&set);  // no registry yet: nothing to enter it in
  EXPECT_EQ(profile_store_get(), nullptr);
  service_registry_create();
  EXPECT_EQ(profile_store_get(), nullptr);
  profile_store_register(&set);
  EXPECT_EQ(profile_store_get(), &set);
  EXPECT_EQ(service_registry->slots[profile_store_slot], &set);
  delete service_registry;
  service_registry = saved;
}

}  // namespace
}  // namespace vantor
