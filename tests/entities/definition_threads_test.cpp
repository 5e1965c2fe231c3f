// Queued definition loads write the registry on the work-queue thread while
// the main thread binds other definitions at once.
#include <gtest/gtest.h>

#include <string>

#include "entities/definitions/definition_cache.h"
#include "entities/world/world_object.h"
#include "platform/threads/work_queue.h"
#include "tools/sample_level.h"
#include "world_fixture.h"

namespace vantor {
namespace {

using DefinitionThreads = test::WorldTest;

// Twelve names are requested through the cache with the work queue running, and twelve others are
// bound by constructing objects before any wait, so both kinds of load can overlap. The queued
// results are checked only once the queue is idle.
TEST_F(DefinitionThreads, QueuedLoadsRunBesideBindingOnTheMainThread) {
  constexpr int kNames = 12;
  for (int i = 0; i < kNames; ++i) {
    // The two name sets are disjoint, so no definition is both queued and bound.
    document("queued" + std::to_string(i), tools::sample_documents()[0].text);
    document("bound" + std::to_string(i), tools::sample_documents()[1].text);
  }
  WorkQueueHolder holder;
  work_queue_start(&holder);
  work_queue_holder = &holder;
  std::vector<std::string> names;
  for (int i = 0; i < kNames; ++i) names.push_back("objects/queued" + std::to_string(i));
  // A null here means the request returned without a definition; the same names must resolve after
  // the wait below.
  for (const std::string& n : names) EXPECT_EQ(definition_cache_get(&cache, n.c_str(), 1), nullptr);
  std::vector<std::string> bound;
  for (int i = 0; i < kNames; ++i) bound.push_back("bound" + std::to_string(i));
  const Vec4 at{};
  for (const std::string& n : bound) {
    // Binding has to finish inside the constructor, as the definition is checked right after it.
    WorldObject object(&at, 2, n.c_str());
    EXPECT_NE(object.definition, nullptr) << n;
    EXPECT_EQ(object.primary_parts.size(), 1u);
  }
  // Without this wait a lookup below could run before its load has finished and get null.
  work_queue_wait_idle(&holder);
  for (const std::string& n : names) {
    ObjectDefinition* d = definition_cache_get(&cache, n.c_str(), 0);
    ASSERT_NE(d, nullptr) << n;
    EXPECT_EQ(d->parts.size(), 1u);  // no kind record: the core merges into the hull
    EXPECT_EQ(d->tagged_parts.size(), 1u);
  }
  work_queue_stop(&holder);
  // The holder is a local of this test, so the pointer must not outlive it.
  work_queue_holder = nullptr;
}

}  // namespace
}  // namespace vantor
