// Pending notices with their notice job, and picture downloads with their
// lookups, driven by the job queue's fixed-step stepping.
#include <gtest/gtest.h>

#include <string>

#include "data/records/pending_notices.h"
#include "data/requests/picture_downloads.h"
#include "data/records/player_record.h"
#include "data/records/profile_store.h"
#include "platform/system/service_registry.h"
#include "render/loader/job_queue_step.h"
#include "support/request_doubles.h"

namespace vantor {
namespace {

using test::Attempt;

// The job queue, the notice list, the picture list and the registry are shared by the whole
// process, so each test empties the lists before and after itself. Otherwise a job left by one
// test would run in the steps of the next.
class Jobs : public ::testing::Test {
 protected:
  void SetUp() override {
    test::clear_main_jobs();
    pending_notices_clear();
    picture_list().clear();
    // The registry is created once and then kept, as the teardown does not delete it; later tests
    // reuse it and only enter their own set.
    if (!service_registry) service_registry_create();
    record_set_construct(set);
    profile_store_register(&set);
  }
  void TearDown() override {
    test::clear_main_jobs();
    pending_notices_clear();
    picture_list().clear();
    // The registry outlives the fixture while the set is a member of it, so the slot has to let go
    // of the pointer before the set is destroyed.
    profile_store_register(nullptr);
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) job_queue_step(job_queue_instance(), 1.0 / 60.0);
  }
  static PendingNotice notice(uint32_t kind, const char* name) {
    PendingNotice n;
    n.kind = kind;
    n.text = std::string("text of ") + name;
    n.name = name;
    return n;
  }
  test::TestRequestServices services;
  PlayerRecordSet set;
};

TEST_F(Jobs, NoticeListKeepsOrderAndAsksForTheTipOnce) {
  pending_notice_add(notice(1, "a"));
  pending_notice_add(notice(2, "b"));
  pending_notice_add(notice(0, "a"));
  // Only an add to an empty list asks for the tip, so three adds in a row leave a single 22.
  EXPECT_EQ(services.tips, (std::vector<uint32_t>{22}));
  EXPECT_EQ(pending_notice_count(), 3u);
  ASSERT_NE(pending_notice_at(2), nullptr);
  EXPECT_EQ(pending_notice_at(2)->kind, 0u);
  EXPECT_EQ(pending_notice_at(3), nullptr);
  EXPECT_EQ(pending_notice_at(0xFFFFFFFFu), nullptr);
  EXPECT_TRUE(pending_notice_name_check(1));
  EXPECT_TRUE(pending_notice_name_check(7));

  // jobs_after is the total in the queue, not the number added by a step. Nothing is stepped in
  // this loop, so the job queued for the first "a" is still counted in the later rows.
  struct Step {
    const char* name;
    uint32_t count_after;
    size_t jobs_after;
  };
  // A missing name, then the first "a" (kind 1: one job), "b" (kind 2: none),
  // the second "a" (kind 0: none), and "a" again (gone: nothing).
  for (Step s : {Step{"c", 3, 0}, Step{"a", 2, 1}, Step{"b", 1, 1}, Step{"a", 0, 1}, Step{"a", 0, 1}}) {
    // Names may repeat, and a resolve takes the earliest match alone: the kind 1 "a" goes first,
    // and the kind 0 "a" waits for the second call.
    pending_notice_resolve(s.name);
    EXPECT_EQ(pending_notice_count(), s.count_after) << s.name;
    EXPECT_EQ(test::main_jobs().size(), s.jobs_after) << s.name;
  }
  pending_notice_add(notice(1, "d"));
  EXPECT_EQ(services.tips.size(), 2u);  // the list was empty again
  pending_notice_remove_first();
  // The list is already empty here; the second removal must leave the unsigned count at 0, not
  // wrap it.
  pending_notice_remove_first();
  EXPECT_EQ(pending_notice_count(), 0u);
}

TEST_F(Jobs, NoticeJobWaitsForItsBlockThenUpdatesFlushesAndShows) {
  // With 3 here, the first three steps show nothing and leave the record unmarked; the fourth does
  // all the work at once.
  services.block_after_calls = 3;
  // Zeroed so that the comparison further down can match only if the job stored a fresh checksum.
  set.records[0].set_u32(rec::checksum, 0);
  pending_notice_add(notice(1, "gift"));
  pending_notice_resolve("gift");
  step(3);
  EXPECT_TRUE(services.dialogs.empty());
  EXPECT_EQ(set.dirty[0], 0);
  step();
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_EQ(services.dialogs[0].label, "value 0/0/-1");
  // Updated and handed to the save scheduler: the checksum was stored.
  EXPECT_EQ(set.records[0].u32(rec::checksum), profile_checksum_compute(set.records[0].bytes));
  step(5);
  EXPECT_EQ(test::main_jobs().size(), 1u);  // the dialog is still open
  *services.dialogs[0].closed = 1;
  // The job polls the closed mark while it is stepped, so it leaves the queue only after the mark
  // is set and the queue has moved on.
  step(2);
  EXPECT_TRUE(test::main_jobs().empty());
}

TEST_F(Jobs, NoticeJobWithoutAFrontEndUserTouchesNoRecord) {
  services.active_user = -1;
  // A copy of all slots, so that the waiting job can be shown to have changed no byte in any of
  // them.
  const PlayerRecordSet before = set;
  notice_job_queue();
  step(4);
  EXPECT_TRUE(services.dialogs.empty());
  EXPECT_EQ(test::main_jobs().size(), 1u);
  for (int i = 0; i < kRecordSlots; ++i) {
    EXPECT_EQ(set.records[size_t(i)].bytes, before.records[size_t(i)].bytes);
    EXPECT_EQ(set.dirty[i], 0);
  }
  // The job stayed queued while there was no user. It takes the slot from the user it now finds,
  // so record 1 is updated and not record 0.
  services.active_user = 1;
  step();
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_EQ(set.records[1].u32(rec::checksum), profile_checksum_compute(set.records[1].bytes));
}

TEST_F(Jobs, PictureDownloadsRetryClampAndStoreByKey) {
  // The script holds one answer for each fetch, in order, and capacities lists the buffer size
  // each of those fetches must ask for.
  struct Case {
    const char* name;
    std::deque<Attempt> script;
    std::vector<uint32_t> capacities;
    bool stored;
  };
  const std::string bytes = test::kPictureBytes;
  const uint32_t n = uint32_t(bytes.size());
  // The buffer starts at 2048 and doubles with each attempt: the sixth asks for 2048 * 32 = 65536,
  // and after that the job gives up. A claimed length of 5000 leads to another fetch, while a
  // length of 3 ends the download with nothing stored.
  const std::vector<Case> cases = {
      {"at once", {Attempt{1, 2, 0, n, bytes}}, {2048}, true},
      {"after failures", {Attempt{0, 3}, Attempt{0, 5}, Attempt{0, 2, 0, n, bytes}}, {2048, 4096, 8192}, true},
      {"over-long length", {Attempt{0, 2, 0, 5000, bytes}, Attempt{0, 2, 0, n, bytes}}, {2048, 4096}, true},
      {"no picture", {Attempt{0, 2, 0, 3, bytes}}, {2048}, false},
      {"every attempt fails",
       {Attempt{0, 3}, Attempt{0, 3}, Attempt{0, 3}, Attempt{0, 3}, Attempt{0, 3}, Attempt{0, 3}},
       {2048, 4096, 8192, 16384, 32768, 65536},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The entry under test sits at index 1, behind an empty one, so that a result stored by
    // position would land in the wrong place.
    picture_list().assign(2, PictureSlot{});
    picture_list()[1].entry.key = "u:friend";
    picture_list()[1].entry.picture_address = "http://127.0.0.1/p.png";
    services.picture_scripts = {c.script};
    services.picture_clients.clear();
    services.decodes.clear();
    // The pointer is good only for this call. The insert below shifts the list, so the job has to
    // find the entry again by its key when the picture arrives.
    picture_download_queue(&picture_list()[1].entry);
    EXPECT_EQ(picture_lookup("friend"), services.default_picture);
    // The list is rebuilt while the download runs: the entry moves.
    picture_list().insert(picture_list().begin(), PictureSlot{});
    step(20);
    EXPECT_TRUE(test::main_jobs().empty());
    ASSERT_EQ(services.picture_clients.size(), 1u);
    std::vector<uint32_t> capacities;
    for (auto& f : services.picture_clients[0]->fetches) {
      EXPECT_EQ(f.address, "http://127.0.0.1/p.png");
      capacities.push_back(f.capacity);
    }
    EXPECT_EQ(capacities, c.capacities);
    for (auto& d : services.decodes) {
      // The claimed length of 5000 must not carry through to the decoder, which gets no more than
      // the first buffer could hold.
      EXPECT_LE(d.bytes.size(), 2048u);
      EXPECT_EQ(d.scale, 1.5f);
    }
    // The entry has moved from index 1 to 2. Without a picture its field stays null, and it is the
    // lookup that puts the default picture in its place.
    EXPECT_EQ(picture_list()[2].entry.picture, c.stored ? services.decoded : nullptr);
    EXPECT_EQ(picture_lookup("friend"), c.stored ? services.decoded : services.default_picture);
  }
  // An unknown name gives null, unlike a listed entry that has no picture yet, which gives the
  // default one.
  EXPECT_EQ(picture_lookup("nobody"), nullptr);
  EXPECT_EQ(picture_lookup("u:friend"), nullptr);  // the prefix is the lookup's own
}

TEST_F(Jobs, PictureEdgeCases) {
  // An empty address and a missing client make no attempt.
  PictureEntry entry;
  picture_entry_init(&entry);
  entry.key = "u:k";
  // The list takes a copy. The address set on the local entry below does not reach it, and the
  // queue call works from the entry it is handed.
  picture_list().push_back(PictureSlot{entry});
  // One empty script allows one client without any answers. The first download uses it up, which
  // leaves the second without a client.
  services.picture_scripts = std::deque<std::deque<Attempt>>(1);
  picture_download_queue(&entry);
  entry.picture_address = "http://127.0.0.1/q";
  picture_download_queue(&entry);  // no client script left: no client
  step(4);
  EXPECT_TRUE(test::main_jobs().empty());
  EXPECT_TRUE(services.picture_clients[0]->fetches.empty());
  EXPECT_EQ(picture_list()[0].entry.picture, nullptr);

  // The entry is gone when the picture arrives: the picture is dropped.
  services.picture_scripts = {{Attempt{0, 2, 0, uint32_t(sizeof test::kPictureBytes - 1), test::kPictureBytes}}};
  picture_download_queue(&entry);
  // Cleared after queueing but before the first step, so the job starts with its entry already
  // gone.
  picture_list().clear();
  step(4);
  EXPECT_TRUE(test::main_jobs().empty());
  // No placeholder: the scale is 1.
  services.placeholder = nullptr;
  services.picture_scripts = {{Attempt{0, 2, 0, 0}}};
  services.decodes.clear();
  picture_download_queue(&entry);
  step(3);
  ASSERT_EQ(services.decodes.size(), 1u);
  EXPECT_EQ(services.decodes[0].scale, 1.0f);
}

}  // namespace
}  // namespace vantor
