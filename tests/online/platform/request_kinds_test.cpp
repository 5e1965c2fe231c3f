// The request kinds on the stand-in, run through the storage or session
// queue without worker threads where their stages allow: the session
// start's member list and its stage-0 end, the flow's modes, the end of a
// session never started, the statistics write's conditions and failure
// marks, the reads that deliver nothing, the award list's room, the two
// payloads of the shared message, the device selection and the failure of
// the user request.
#include <cstring>

#include "../platform_fixture.h"

namespace vantor {
namespace {

class Kinds : public test::PlatformTest {
 protected:
  // Runs the request alone through the storage queue until it ends.
  static void run(PlatformRequest* r) {
    storage_request_enqueue(r);
    for (int i = 0; i < 20 && !request_queue_idle(&storage_request_queue); ++i) pump();
  }
};

class RankRead : public StatsByRankRequest {
 public:
  RankRead(std::vector<const uint8_t*>* seen) : StatsByRankRequest(1, 1, 10), seen_(seen) {}
  void on_results(const uint8_t* buffer) override { seen_->push_back(buffer); }
  std::vector<const uint8_t*>* seen_;
};

class AchievementRead : public AchievementsReadRequest {
 public:
  AchievementRead(int32_t user, std::vector<uint32_t>* counts) : AchievementsReadRequest(user), counts_(counts) {}
  void on_results(const uint8_t* buffer, uint32_t count) override { counts_->push_back(buffer ? count : 999); }
  std::vector<uint32_t>* counts_;
};

class FriendsRead : public FriendsReadRequest {
 public:
  FriendsRead(std::vector<uint32_t>* counts) : FriendsReadRequest(0), counts_(counts) {}
  void on_results(const uint8_t* buffer, uint32_t count) override { counts_->push_back(buffer ? count : 999); }
  std::vector<uint32_t>* counts_;
};

TEST_F(Kinds, ASessionStartWithNoSignedInUserEndsAtStageZeroWithTheSetReset) {
  session_member_set.session = 77;
  session_member_set.member_count = 3;
  const int32_t users[4] = {-1, 7, 1, -1};
  SessionStartRequest r(&session_member_set, users, 0);
  EXPECT_FALSE(r.advance());
  EXPECT_EQ(session_member_set.session, -1);
  EXPECT_EQ(session_member_set.member_count, 0u);
  EXPECT_EQ(xam::SessionMessageCount(xam::kMsgSessionCreate), 0u);
}

TEST_F(Kinds, TheFlowIdChoosesTheSessionMode) {
  const std::pair<int32_t, uint32_t> modes[] = {{1, 0}, {2, 2}, {3, 3}, {4, 1}, {5, 0}, {6, 4}, {0, 0}, {9, 0}};
  for (auto [flow, mode] : modes) EXPECT_EQ(session_mode_for_flow(flow), mode) << flow;
}

TEST_F(Kinds, AnEndOfASessionNeverStartedOrNeverMadeCallsOnlyWhatItMust) {
  struct Case {
    int32_t session;
    uint8_t started;
    uint32_t ends, deletes;
  } cases[] = {{-1, 0, 0, 0}, {55, 0, 0, 1}, {55, 1, 1, 1}};
  for (const Case& c : cases) {
    xam::SessionMessagesResetForTest();
    MemberSet set;
    set.session = c.session;
    set.started = c.started;
    SessionEndRequest r(&set);
    // The worker's stages, run here one after another.
    r.stage = 1;
    ASSERT_TRUE(r.advance());
    EXPECT_EQ(r.tolerate_error, 1);
    r.stage = 3;
    ASSERT_TRUE(r.advance());
    EXPECT_FALSE(r.advance());
    EXPECT_EQ(xam::SessionMessageCount(xam::kMsgSessionEnd), c.ends);
    EXPECT_EQ(xam::SessionMessageCount(xam::kMsgSessionDelete), c.deletes);
    xam::AsyncAbandon(&r.overlapped);
  }
}

TEST_F(Kinds, TheStatisticsWriteNeedsAStartedSingleMemberSessionAndMarksNegativeFailures) {
  struct Case {
    uint8_t started, stats;
    uint32_t members;
    uint32_t writes;
  } cases[] = {{0, 1, 1, 0}, {1, 0, 1, 0}, {1, 1, 2, 0}, {1, 1, 1, 1}};
  for (const Case& c : cases) {
    xam::SessionMessagesResetForTest();
    session_member_set.started = c.started;
    session_member_set.uses_stats = c.stats;
    session_member_set.member_count = c.members;
    value_request_start(0, 42, 1);
    for (int i = 0; i < 4; ++i) pump();
    EXPECT_EQ(xam::SessionMessageCount(xam::kMsgStatsWrite), c.writes);
  }
  value_request_start(0, 42, -1);
  EXPECT_TRUE(request_queue_idle(&session_request_queue));

  session_member_set.members[0].user_index = 3;
  xam::SetXamFault("XMsg 000B0025", {0, 0x80070005});
  value_request_start(0, 42, 1);
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_EQ(stats_write_failed, 1);
  EXPECT_EQ(stats_write_failed_user, 3);
  // A positive error ends it without a mark; a new request clears the mark.
  SessionStatsWriteRequest again(&session_member_set, 1, 0);
  EXPECT_EQ(stats_write_failed, 0);
  EXPECT_EQ(stats_write_failed_user, -1);
  EXPECT_FALSE(again.fail(87));
  EXPECT_EQ(stats_write_failed, 0);
}

TEST_F(Kinds, ReadsThatGetNothingDeliverANullBufferOnceFromFinish) {
  std::vector<const uint8_t*> ranks;
  run(new RankRead(&ranks));
  EXPECT_EQ(ranks, std::vector<const uint8_t*>{nullptr});

  std::vector<uint32_t> friends;
  run(new FriendsRead(&friends));
  EXPECT_EQ(friends, std::vector<uint32_t>{999});

  // The position's user changes while the enumeration runs: nothing is delivered.
  xam::UserSet(1, 0x10, "Ivy", 1);
  signin_slots_refresh();
  std::vector<uint32_t> achievements;
  storage_request_enqueue(new AchievementRead(1, &achievements));
  platform_requests_pump();
  xam::UserSet(1, 0x20, "Jo", 1);
  signin_slots_refresh();
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_EQ(achievements, std::vector<uint32_t>{999});
  // The same user still there: the stage delivers (with no items).
  achievements.clear();
  run(new AchievementRead(1, &achievements));
  EXPECT_EQ(achievements, std::vector<uint32_t>{0});
}

// The player list reaches the session service as it was sent.
TEST_F(Kinds, ThePlayerListReachesTheSessionServiceIntact) {
  const uint64_t ids[3] = {0x11, 0x22, 0x33};
  SessionPlayerListRequest none(ids, 0);
  EXPECT_FALSE(none.advance());
  EXPECT_EQ(xam::SessionMessageCount(xam::kMsgSessionPlayerList), 0u);

  SessionPlayerListRequest list(ids, 3);
  ASSERT_TRUE(list.advance());
  std::vector<uint8_t> bytes = xam::SessionMessageLastParams(xam::kMsgSessionPlayerList);
  ASSERT_EQ(bytes.size(), sizeof(xam::XSessionPlayerListParams));
  xam::XSessionPlayerListParams sent;
  std::memcpy(&sent, bytes.data(), sizeof sent);
  ASSERT_EQ(sent.count, 3u);
  EXPECT_EQ(std::vector<uint64_t>(sent.xuids, sent.xuids + 3), std::vector<uint64_t>(ids, ids + 3));
  xam::AsyncAbandon(&list.overlapped);

}

// Each selection clears the device when it opens and takes the choice.
TEST_F(Kinds, TwoSavesWithoutADeviceAskTwice) {
  selected_device = 0;
  test::Listener listener;
  content_save_request(0, &listener);
  content_save_request(0, &listener);
  int selections = 0;
  for (RequestNode* n = storage_request_queue.pending.next; n != &storage_request_queue.pending; n = n->next)
    selections += dynamic_cast<DeviceSelectRequest*>(n->request) ? 1 : 0;
  EXPECT_EQ(selections, 2);
  test::drop_queue(storage_request_queue);

  xam::DeviceSelectorChoiceForTest(0);
  run(new DeviceSelectRequest(0));
  EXPECT_EQ(selected_device, 0u);  // cancelled
  xam::DeviceSelectorChoiceForTest(xam::kContentDevice);
  run(new DeviceSelectRequest(0));
  EXPECT_EQ(selected_device, xam::kContentDevice);
  run(new DeviceSelectRequest(-1));  // no selector for no user: none chosen
  EXPECT_EQ(selected_device, 0u);
}

// Phase 1 (the selector closed) ends the request; any later phase steps on.
TEST_F(Kinds, TheDeviceSelectionEndsInPhaseOneAndStepsPastIt) {
  DeviceSelectRequest r(0);
  const struct {
    int32_t phase;
    bool again;
    int32_t next;
  } rows[] = {{1, false, 1}, {2, true, 3}, {5, true, 6}};
  for (const auto& row : rows) {
    r.stage = row.phase;
    EXPECT_EQ(r.advance(), row.again) << row.phase;
    EXPECT_EQ(r.stage, row.next) << row.phase;
  }
}

TEST_F(Kinds, TheUserRequestsFailureMarksNegativeErrorsAndReportsFourOnce) {
  test::Listener listener;
  ListenerUserRequest r(2, &listener);
  EXPECT_EQ(user_request_failed_user, -1);
  // Any failure is the request's one outcome; only negative errors mark.
  EXPECT_FALSE(r.fail(5));
  EXPECT_EQ(user_request_failed, 0);
  EXPECT_EQ(listener.user_codes, std::vector<uint32_t>{4});
  test::Listener second;
  ListenerUserRequest q(2, &second);
  EXPECT_FALSE(q.fail(0x8007001F));
  EXPECT_FALSE(q.fail(0x8007001F));
  EXPECT_EQ(user_request_failed, 1);
  EXPECT_EQ(user_request_failed_user, 2);
  EXPECT_EQ(second.user_codes, std::vector<uint32_t>{4});
}

TEST_F(Kinds, PlayerStatisticsWithoutPlayersEndAtOnceAndReportNoResults) {
  struct Read : PlayerStatsReadRequest {
    Read(const uint32_t* ids, uint32_t n) : PlayerStatsReadRequest(ids, n) {}
    void on_results(const uint8_t* buffer) override { results.push_back(buffer); }
    void on_done(bool had) override { done.push_back(had); }
    std::vector<const uint8_t*> results;
    std::vector<bool> done;
  };
  const uint32_t views[3] = {4, 5, 6};
  Read r(views, 3);
  EXPECT_EQ(r.specs[2].view_id, 6u);
  EXPECT_FALSE(r.advance());
  r.finish();
  EXPECT_EQ(r.results, std::vector<const uint8_t*>{nullptr});
  EXPECT_EQ(r.done, std::vector<bool>{false});
}

}  // namespace
}  // namespace vantor
