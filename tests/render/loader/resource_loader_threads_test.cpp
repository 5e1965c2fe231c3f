// Background loads on the work queue's thread against the main thread: a
// preload with the decode workspace while the main thread asks for the same
// names and runs the completions, and a third job waiting while both slots
// are held by jobs not yet completed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../loader_fixture.h"

namespace vantor {
namespace {

class ResourceLoaderThreads : public LoaderTest {};

TEST_F(ResourceLoaderThreads, PreloadsUseTheWorkspaceWhileTheMainThreadRequestsTheSameNames) {
  std::vector<std::string> names;
  std::vector<ResourcePreload> list;
  for (int i = 0; i < 8; ++i) {
    names.push_back("image" + std::to_string(i) + ".png");
    put_png(i % 2 ? "media/" + names.back() : "media/hd/" + names.back(), 8, 4 + uint32_t(i));
  }
  for (const std::string& n : names) list.push_back({n.c_str(), 0});
  ASSERT_TRUE(decode_workspace_create());
  start_queue();
  resource_preload_list(list.data(), int32_t(list.size()));
  // The main thread's fixed steps: completions first, then requests of its own.
  int found = 0;
  for (int step = 0; step < 2000 && found < int(names.size()); ++step) {
    work_queue_complete_pending(&holder_);
    found = 0;
    for (const std::string& n : names)
      if (Texture* t = resource_request(loader_, n.c_str(), 0)) {
        EXPECT_EQ(surface_size_resolve(t->desc.height), 4 + int32_t(&n - names.data()));
        ++found;
      }
  }
  EXPECT_EQ(found, int(names.size()));
  work_queue_wait_idle(&holder_);
  for (const std::string& n : names) EXPECT_NE(resource_request(loader_, n.c_str(), 0), nullptr) << n;
  EXPECT_EQ(decode_workspace().slots[0].busy, 0);
  EXPECT_EQ(decode_workspace().slots[1].busy, 0);
}

TEST_F(ResourceLoaderThreads, AThirdJobWaitsUntilTheMainThreadGivesASlotBack) {
  const ResourcePreload list[] = {{"a.png", 0}, {"b.png", 0}, {"c.png", 0}};
  for (const ResourcePreload& p : list) put_png(std::string("media/") + p.name, 2, 2);
  ASSERT_TRUE(decode_workspace_create());
  start_queue();
  resource_preload_list(list, 3);
  ASSERT_TRUE(wait_finished(2));
  EXPECT_EQ(decode_workspace().slots[0].busy, 1);
  EXPECT_EQ(decode_workspace().slots[1].busy, 1);
  // The third cannot finish while both decoded images wait for completion.
  for (int i = 0; i < 20; ++i) thread_sleep_us(1000);
  {
    LockGuard guard(&holder_.queue->lock);
    EXPECT_EQ(holder_.queue->finished.count, 2u);
    EXPECT_NE(holder_.queue->current, nullptr);
  }
  work_queue_complete_pending(&holder_);
  ASSERT_TRUE(wait_finished(1));
  work_queue_complete_pending(&holder_);
  for (const ResourcePreload& p : list) EXPECT_NE(entry_of(std::string("media/") + p.name)->texture, nullptr);
}

}  // namespace
}  // namespace vantor
