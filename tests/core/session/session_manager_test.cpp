// The session manager on one machine: attachment, slots and members,
// deadlines across the clock's wrap, the step's cadence and the time sync.
#include "core/session/session_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/session/session_clock.h"
#include "core/session/session_constants.h"
#include "core/session/session_messages.h"
#include "platform/bytes/byte_io.h"
#include "support/loopback_hub.h"

namespace vantor {
namespace {

namespace sc = session_constants;
using testing::LoopbackHub;

TEST(SessionManagerSlots, AttachOccupyMembersAndHost) {
  LoopbackHub hub(2);
  SessionManager* m = hub.manager(0);
  SessionContextScope scope(&hub.machine(0).context);
  session_manager_attach_session(m, hub.machine(0).session.get());
  EXPECT_EQ(m->local_slot, -1);
  ASSERT_EQ(hub.machine(0).session->listeners.size(), 1u);
  EXPECT_EQ(hub.machine(0).session->listeners[0], m);
  EXPECT_FALSE(session_manager_is_host(m));
  hub.machine(0).session->role = 0;
  EXPECT_TRUE(session_manager_is_host(m));
  EXPECT_EQ(session_state_word(m), 5);

  RefHolder member;
  hub.machine(0).session->member_at(&member, 1);
  RefCounted* remote = member.object;
  const uint32_t count = remote->ref_count;
  session_manager_slot_occupied(m, 3, false, &member);
  EXPECT_EQ(remote->ref_count, count);  // the caller's reference went, the map's took its place
  EXPECT_EQ(m->slot_present[3], 1);
  RefHolder out;
  session_manager_slot_member(&out, m, 3);
  EXPECT_EQ(out.object, remote);
  session_manager_slot_member(&out, m, 4);
  EXPECT_EQ(out.object, nullptr);
  // A second occupation keeps the first member.
  RefHolder other;
  hub.machine(0).session->member_at(&other, 0);
  session_manager_slot_occupied(m, 3, false, &other);
  session_manager_slot_member(&out, m, 3);
  EXPECT_EQ(out.object, remote);
  ref_release(&out);
  RefHolder bad;
  hub.machine(0).session->member_at(&bad, 0);
  session_manager_slot_occupied(m, 8, true, &bad);
  EXPECT_EQ(remote->ref_count, count);
  EXPECT_EQ(m->local_slot, -1);

  // The host's slot is the one whose member is the selected one.
  hub.machine(0).session->role = 1;
  hub.machine(0).session->selected = 1;
  EXPECT_EQ(session_manager_host_slot(m), 3);
  hub.machine(0).session->selected = -1;
  EXPECT_EQ(session_manager_host_slot(m), -1);

  EXPECT_FALSE(m->on_message(29, nullptr, 0, 3));
  EXPECT_TRUE(m->on_message(sc::kSessionNetMessageType, nullptr, 0, 3));
  session_manager_attach_session(m, nullptr);
  EXPECT_EQ(m->local_slot, 0);
  EXPECT_EQ(session_state_word(m), 0);
  EXPECT_FALSE(session_manager_is_host(m));
}

TEST(SessionManagerDeadlines, RefreshedTo3750MsAndComparedAcrossTheWrap) {
  for (uint32_t start : {0u, 0xFFFFF000u, 0xFFFFFFFFu - 3750u, 0x7FFFFFFFu}) {
    LoopbackHub hub(1, 0);
    SessionContextScope scope(&hub.machine(0).context);
    EXPECT_EQ(session_elapsed_ms(), 0u);  // the base is taken at hub time 0
    hub.machine(0).tick_offset = start;
    SessionManager* m = session_manager_get();
    peer_deadline_refresh(m, 2);
    const uint32_t deadline = m->deadlines[2];
    // The one deadline that would read as none is a millisecond later.
    EXPECT_EQ(deadline, start + 3750u == sc::kNoDeadline ? 0u : start + 3750u);
    EXPECT_FALSE(peer_deadline_passed(m, start, 2)) << start;
    EXPECT_FALSE(peer_deadline_passed(m, deadline, 2)) << start;
    EXPECT_TRUE(peer_deadline_passed(m, deadline + 1, 2)) << start;
    EXPECT_FALSE(peer_deadline_passed(m, start, 3));  // no deadline runs there
  }
}

TEST(SessionManagerStep, UnplacedStepsOnlyMeters) {
  LoopbackHub hub(2);
  hub.attach(0);
  SessionManager* m = hub.manager(0);
  m->slot_present[1] = 1;
  hub.advance(250);
  SessionContextScope scope(&hub.machine(0).context);
  session_manager_step(m);
  EXPECT_TRUE(hub.wire.empty());
  EXPECT_EQ(m->last_step_time, session_elapsed_ms());
}

TEST(SessionManagerStep, TheHostsTimeSyncSchedule) {
  LoopbackHub hub(2, 1000);
  hub.place_all();
  SessionManager* host = hub.manager(0);
  std::vector<std::pair<uint32_t, uint32_t>> sent;  // {elapsed, sequence}
  SessionContextScope scope(&hub.machine(0).context);
  const uint32_t start = session_elapsed_ms();
  for (int n = 0; n <= 120; ++n) {
    const size_t before = hub.wire.size();
    session_manager_step(host);
    for (size_t i = before; i < hub.wire.size(); ++i) {
      if (hub.wire[i].bytes[0] == sc::kTypeTimeSync) {
        sent.emplace_back(session_elapsed_ms() - start, load_le32(&hub.wire[i].bytes[12]));
      }
    }
    hub.advance(50);
  }
  // 0 at once, then 500 ms apart while the next is due after (not at) its time.
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {
      {0, 0}, {550, 1}, {1100, 2}, {1650, 3}, {4200, 4}, {4750, 0}, {5300, 1}};
  ASSERT_GE(sent.size(), expected.size());
  sent.resize(expected.size());
  EXPECT_EQ(sent, expected);
  // A new occupation on the host starts a series again.
  hub.occupy(0, 1);
  EXPECT_EQ(host->sync_sequence, 0u);
  EXPECT_EQ(host->next_sync_send, sc::kSyncSendNow);
}

TEST(SessionClock, SamplesOfASeriesSetTheReference) {
  struct Case {
    const char* what;
    std::vector<uint32_t> sequences;
    std::vector<uint32_t> remote;
    std::vector<uint32_t> local;
    bool synced;
    uint32_t reference;
  };
  const std::vector<Case> cases = {
      {"steady", {0, 1, 2, 3, 4}, {1000, 1500, 2000, 2500, 5000}, {100, 600, 1100, 1600, 4100}, true, 5000},
      {"two pairs", {0, 1, 3, 4, 7}, {0, 110, 300, 420, 900}, {100, 200, 400, 500, 1000}, true, 900 + 15},
      {"no pair", {0, 2, 4, 6, 8}, {0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}, false, 0},
      {"negative sum toward zero", {0, 1, 3, 4, 7}, {0, 97, 300, 396, 900}, {100, 200, 400, 500, 1000}, true, 900 - 3},
      {"duplicates do not count", {0, 1, 1, 2, 3}, {0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}, false, 0},
  };
  for (const Case& c : cases) {
    LoopbackHub hub(1, 0);
    SessionContextScope scope(&hub.machine(0).context);
    SessionManager* m = session_manager_get();
    session_elapsed_ms();
    m->local_slot = 1;
    m->slot_present[1] = 1;
    for (size_t i = 0; i < c.sequences.size(); ++i) {
      hub.time = c.local[i];
      session_time_sync_sample(m, c.sequences[i], c.remote[i]);
    }
    EXPECT_EQ(session_manager_synced(m), c.synced) << c.what;
    if (!c.synced) continue;
    EXPECT_EQ(uint32_t(m->clock_remote_base), c.reference) << c.what;
    EXPECT_EQ(m->clock_local_base, c.local.back()) << c.what;
    hub.time += 250;
    EXPECT_EQ(session_clock_ms(m), c.reference + 250) << c.what;
  }
}

TEST(SessionClock, SeriesAcrossALostSampleAndANewHost) {
  LoopbackHub hub(2, 0);
  SessionContextScope scope(&hub.machine(1).context);
  SessionManager* m = session_manager_get();
  session_elapsed_ms();
  m->local_slot = 1;
  m->slot_present[1] = 1;
  // Sequence 4 of one series and 0 of the next are lost: the next 4
  // completes the five with the older 0..3.
  for (uint32_t s : {0u, 1u, 2u, 3u}) {
    hub.time = 100 + s * 500;
    session_time_sync_sample(m, s, 10000 + s * 500);
  }
  for (uint32_t s : {1u, 2u, 3u}) {
    hub.time = 4600 + s * 500;
    session_time_sync_sample(m, s, 99999);  // duplicates: dropped
  }
  EXPECT_FALSE(session_manager_synced(m));
  hub.time = 8000;
  session_time_sync_sample(m, 4, 17900);
  ASSERT_TRUE(session_manager_synced(m));
  // Terms 0 for (0,1), (1,2), (2,3); (3,4) gives (17900-11500)-(8000-1600) = 0.
  EXPECT_EQ(m->clock_remote_base, 17900);
  EXPECT_EQ(m->clock_local_base, 8000);
  // A reference taken at local time 0 does not count.
  m->clock_local_base = 0;
  EXPECT_FALSE(session_manager_synced(m));
  m->clock_local_base = 8000;
  // Becoming host keeps the pair: the clock goes on without a jump.
  const uint32_t before = session_clock_ms(m);
  session_manager_attach_session(m, hub.machine(1).session.get());
  m->local_slot = 1;
  hub.machine(1).session->role = 0;
  EXPECT_EQ(session_clock_ms(m), before);
}

}  // namespace
}  // namespace vantor
