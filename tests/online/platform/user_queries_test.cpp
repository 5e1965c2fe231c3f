// The per-user questions and starters: sign-in levels, names, the
// multiplayer privilege, the local player's info, the presence each signed
// in slot is sent, the system screens, and what each starter queues.
#include "kiln/xam/xam_achievements.h"
#include "online/platform/platform_services.h"
#include "data/requests/request_services.h"
#include "../platform_fixture.h"

namespace vantor {
namespace {

namespace oc = online_constants;

// Reads the pending list from the head's next node to the first node without a request, which
// marks the end; q.current is not looked at. The first matching cast names the request, so a kind
// derived from another listed kind would have to be tested before it.
std::vector<std::string> queued(const RequestQueue& q) {
  std::vector<std::string> kinds;
  for (const RequestNode* n = q.pending.next; n->request; n = n->next) {
    const PlatformRequest* r = n->request;
    if (dynamic_cast<const DeviceSelectRequest*>(r)) kinds.push_back("select");
    else if (dynamic_cast<const ContentCloseAllRequest*>(r)) kinds.push_back("close all");
    else if (dynamic_cast<const ContentMountRequest*>(r)) kinds.push_back("mount");
    else if (dynamic_cast<const ListenerUserRequest*>(r)) kinds.push_back("save");
    else if (dynamic_cast<const SessionStartRequest*>(r)) kinds.push_back("start");
    else if (dynamic_cast<const SessionEndRequest*>(r)) kinds.push_back("end");
    else if (dynamic_cast<const SessionStatsWriteRequest*>(r)) kinds.push_back("stats");
    else kinds.push_back("other");
  }
  return kinds;
}

class UserQueries : public test::PlatformTest {};

TEST_F(UserQueries, LevelsAndNamesFollowTheRecordsSlot) {
  user_records[0].slot = 1;
  user_record_count = 1;
  user_records[1].slot = 2;
  xam::UserSet(1, 0x11, "Online", 2);
  signin_slots_refresh();
  EXPECT_EQ(user_signin_level(0), 3u);
  EXPECT_EQ(user_signin_level(1), 0u);  // its slot is not signed in
  EXPECT_EQ(user_signin_level(2), 0u);  // no record
  EXPECT_STREQ(user_display_name(0), "Online");
  // Without a record the name comes from the fixture's message texts: index 2 gives text 412,
  // while 5 and -1 both give text 410.
  EXPECT_STREQ(user_display_name(2), "Third");
  EXPECT_STREQ(user_display_name(5), "Nobody");
  EXPECT_STREQ(user_display_name(-1), "Nobody");
  xam::UserSet(3, 0x33, "Local", 1);
  user_records[1].slot = 3;
  signin_slots_refresh();
  EXPECT_EQ(user_signin_level(1), 2u);
}

TEST_F(UserQueries, ThePresenceGoesToEverySignedInSlot) {
  xam::UserSet(0, 0x10, "A", 1);
  xam::UserSet(2, 0x12, "B", 1);
  signin_slots_refresh();
  user_records[0].slot = 0;
  user_records[0].active = 1;
  // Indexed by mode and not an identity map: mode 2 sends 3, mode 3 sends 2, mode 4 sends 7 and
  // mode 6 sends 5. Value 6 is absent because it is what the signed-in slot without an active
  // record gets.
  const uint32_t values[7] = {0, 1, 3, 2, 7, 4, 5};
  for (uint32_t mode = 0; mode < 7; ++mode) {
    user_slots_send_mode(mode);
    EXPECT_EQ(xam::UserContextGet(0, oc::kPresenceContext), values[mode]);
    EXPECT_EQ(xam::UserContextGet(2, oc::kPresenceContext), 6u);
  }
  EXPECT_FALSE(xam::UserContextGet(1, oc::kPresenceContext).has_value());
  // 99 is a marker that neither slot is sent, so a slot that is skipped can be told from one that
  // is sent the same value again.
  xam::XamUserSetContext(0, oc::kPresenceContext, 99);
  xam::XamUserSetContext(2, oc::kPresenceContext, 99);
  user_slots_send_mode(9);  // the active slot gets nothing, the other still 6
  EXPECT_EQ(presence_mode, 9u);
  EXPECT_EQ(xam::UserContextGet(0, oc::kPresenceContext), 99u);
  EXPECT_EQ(xam::UserContextGet(2, oc::kPresenceContext), 6u);
}

TEST_F(UserQueries, PrivilegeInfoAndTheSystemScreens) {
  EXPECT_EQ(user_lacks_multiplayer_privilege(), 0u);  // no controller slot entry
  controller_slots_init();
  user_records[0].slot = 1;
  xam::UserSet(1, 0x41, "ABCDEFGHIJKLMNOPQ", 1);
  signin_slots_refresh();
  EXPECT_EQ(user_lacks_multiplayer_privilege(), 0u);
  // The answer is inverted: 1 means the privilege is missing. It is looked up for position 1, the
  // slot of record 0, not for position 0.
  xam::UserPrivilegeSet(1, oc::kMultiplayerPrivilege, false);
  EXPECT_EQ(user_lacks_multiplayer_privilege(), 1u);

  LocalPlayerInfo info;
  game.active_slot = 0;
  local_player_info_fill(&info);
  EXPECT_EQ(info.user_id, 0x41u);
  EXPECT_EQ(info.title_value, oc::kLocalPlayerTitleValue);
  EXPECT_STREQ(info.name, "ABCDEFGHIJKLMNO");
  game.active_slot = 3;  // no record: untouched
  LocalPlayerInfo untouched;
  untouched.user_id = 5;
  local_player_info_fill(&untouched);
  EXPECT_EQ(untouched.user_id, 5u);

  friends_ui_show();  // no online session
  EXPECT_EQ(xam::FriendsScreensShown(1), 0u);
  int session = 0;
  get_online_services()->record.game_session = reinterpret_cast<GameSession*>(&session);  // only its presence is read
  friends_ui_show();
  // session is a local and reset_all leaves game_session alone, so the pointer is cleared here
  // before it can dangle in the shared services object.
  get_online_services()->record.game_session = nullptr;
  EXPECT_EQ(xam::FriendsScreensShown(1), 1u);
  // Index 0 reaches position 1 through its record; index 2 has no record, so two calls show one
  // screen.
  achievements_ui_show(0);
  achievements_ui_show(2);
  EXPECT_EQ(xam::AchievementsScreensShown(1), 1u);
  // The view it opened has the pads until it closes.
  EXPECT_TRUE(xam::AchievementsViewShown().has_value());
  xam::AchievementsViewReset();
}

TEST_F(UserQueries, TheStartersQueueTheirRequestsInOrder) {
  user_records[0].slot = 1;
  // This starter puts the device selection first; the content queries below, run with a device
  // already set, queue just the close and the mount.
  user_queries_start(1, &content_mounted_flag);
  EXPECT_EQ(queued(storage_request_queue), (std::vector<std::string>{"select", "close all", "mount"}));
  test::drop_queue(storage_request_queue);
  selected_device = 1;
  user_content_queries_start(0);
  EXPECT_EQ(queued(storage_request_queue), (std::vector<std::string>{"close all", "mount"}));
  test::drop_queue(storage_request_queue);
  user_content_queries_start(3);  // no record
  EXPECT_TRUE(queued(storage_request_queue).empty());

  test::Listener owner;
  primary_save_request(nullptr, 46080, &owner);
  EXPECT_EQ(queued(storage_request_queue), std::vector<std::string>{"save"});

  primary_value_request(5);
  session_end_request();
  EXPECT_EQ(queued(session_request_queue), (std::vector<std::string>{"stats", "end"}));
}

TEST_F(UserQueries, TheGroupStartListsDistinctParticipantsAfterTheFirstUser) {
  // In the first case 2 is skipped because the first user is already listed, the second 0 as a
  // repeat and -1 as nobody, which leaves 2, 0, 3, 1. Places not filled stay -1.
  struct Case {
    std::vector<int32_t> participants;
    int32_t want[4];
  } cases[] = {{{2, 0, 0, -1, 3, 1}, {2, 0, 3, 1}}, {{2, -1}, {2, -1, -1, -1}}, {{}, {2, -1, -1, -1}}};
  for (const Case& c : cases) {
    game.participants = c.participants;
    EXPECT_EQ(user_group_request_start(2, 1), 1);
    // Requests of earlier cases stay queued, so the one just added is read from the tail through
    // pending.prev.
    auto* start = dynamic_cast<SessionStartRequest*>(session_request_queue.pending.prev->request);
    ASSERT_NE(start, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(start->users[i], c.want[i]) << i;
    EXPECT_EQ(start->uses_stats, 1);
  }
  // Online users keep statistics.
  test::drop_queue(session_request_queue);
  user_records[0].slot = 0;
  xam::UserSet(0, 0x1, "On", 2);
  signin_slots_refresh();
  game.participants.clear();
  // This call gets no statistics argument; the 1 expected below goes with slot 0 being signed in
  // with state 2.
  user_group_request_for(0);
  EXPECT_EQ(dynamic_cast<SessionStartRequest*>(session_request_queue.pending.prev->request)->uses_stats, 1);
}

TEST_F(UserQueries, TheNetworkObjectIsMadeOnce) {
  RequestHttpClient* client = platform_net_object_get();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(platform_net_object_get(), client);
  EXPECT_EQ(client->status(), 0u);  // the network library's request job, idle
}

}  // namespace
}  // namespace vantor
