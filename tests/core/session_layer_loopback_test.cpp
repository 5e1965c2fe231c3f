// Three machines of one online session on the loopback hub, each with the
// online services' record, scripted platform objects, users, a play state
// and data: the game sessions place every machine through the host's slot
// table, members appear everywhere and are sorted into balanced teams, the
// countdown runs its course, the data id starts play everywhere, and when
// the host leaves the next host is chosen and takes the session over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_session.h"
#include "core/roster.h"
#include "core/session_clock.h"
#include "core/session_constants.h"
#include "core/session_helpers.h"
#include "core/session_manager.h"
#include "core/session_member.h"
#include "session_layer_fixture.h"

namespace vantor {
namespace {

namespace sc = session_constants;
using testing::SessionWorld;

std::vector<std::string> team_names(const MemberVector& list) {
  std::vector<std::string> out;
  for (const SessionMember* m : list) out.push_back(m->display_name);
  return out;
}

TEST(SessionLayerLoopback, TheHostPlacesEveryMachineAndMembersAppearEverywhere) {
  SessionWorld w(3);
  const bool joined = w.join();
  for (int i = 0; i < 3 && !joined; ++i) {
    SessionContextScope scope(w.context(i));
    SessionManager* m = w.manager(i);
    printf("machine %d: local %d present %d%d%d synced %d member %p count %u local_gs %d holder %d slots %x %x %x joined %d\n", i,
           m->local_slot, m->slot_present[0], m->slot_present[1], m->slot_present[2], session_manager_synced(m),
           (void*)w.session(i)->local_member, session_layer_member_count(session_layer_get()),
           game_session_is_local(w.session(i)), object_value_or_override(&w.session(i)->shared),
           w.session(i)->slots[0], w.session(i)->slots[1], w.session(i)->slots[2], m->joined);
    printf("  samples %zu seq %u next %u hostslot %d time5 %zu\n", m->sync_samples.size(), m->sync_sequence, m->next_sync_send, session_manager_host_slot(m), w.hub.wire.size());
  }
  ASSERT_TRUE(joined);
  for (int i = 0; i < 3; ++i) {
    SessionContextScope scope(w.context(i));
    GameSession* s = w.session(i);
    EXPECT_EQ(w.manager(i)->local_slot, i);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(s->slots[k], w.hub.address_hash(k)) << i << " " << k;
    EXPECT_EQ(s->slots[3], sc::kSlotFree);
    // Each slot change was reported once: three members present.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(w.manager(i)->slot_present[k], 1) << i << " " << k;
    EXPECT_EQ(game_session_is_local(s), i == 0);
    EXPECT_EQ(object_value_or_override(&s->shared), 0);
    // Every machine knows all three members, its own one local.
    for (int k = 0; k < 3; ++k) {
      SessionMember* m = w.member_on(i, k);
      ASSERT_NE(m, nullptr) << i << " " << k;
      EXPECT_EQ(std::string(m->display_name), "player" + std::to_string(k));
      EXPECT_EQ(object_is_local(&m->shared), i == k);
      EXPECT_EQ(m->online_id, 0xA000u + uint64_t(k));
    }
    EXPECT_EQ(w.session(i)->local_member, w.member_on(i, i));
  }
}

}  // namespace
}  // namespace vantor
