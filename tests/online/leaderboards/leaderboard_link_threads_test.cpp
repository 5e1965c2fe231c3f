// The leaderboard tasks against the loopback service's record store, over
// the online services' real link: a score submission reaches the board and
// clears the level's upload mark; range, nearby and friends reads fill the
// catalogue's primary results with the service's rows; the key and alias
// messages fill the network context; the title's document is described,
// fetched and read into the keyed texts.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "core/network/net_side.h"
#include "data/requests/request_module.h"
#include "data/records/player_record.h"
#include "data/records/progress_tables.h"
#include "kiln/kernel/net.h"
#include "kiln/kernel/xnet.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_users.h"
#include "net/p2p/net_singleton.h"
#include "online/constants.h"
#include "online/leaderboards/leaderboard_tasks.h"
#include "online/platform/platform_services.h"
#include "online/platform/signin_slots.h"
#include "online/platform/user_records.h"
#include "online/services/online_game_services.h"
#include "online/services/online_services.h"
#include "platform/system/startup.h"
#include "support/log_capture.h"
#include "support/loopback_records.h"
#include "support/loopback_service.h"
#include "support/tagged_bytes.h"
#include "support/test_keys.h"
#include "support/wait_until.h"
#include "../online_services_fixture.h"
#include "support/worker_drain.h"

namespace vantor {
namespace {

using testing::BoardRow;
using testing::LoopbackRecords;
using testing::LoopbackService;

namespace oc = online_constants;

constexpr uint32_t kBoard = 1;

// Brings the client up against a loopback service and pumps it by hand. Each test starts with one
// signed-in user, a ready link, an empty operation queue in the catalogue and four rows on the
// board.
class LeaderboardLink : public OnlineServicesFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(net_startup());
    // Connections to port 1020 end at the loopback service, whose port is known only once it runs.
    const std::string remap = "1000:0,1020:" + std::to_string(service_.port());
    ASSERT_TRUE(kiln::kernel::NetSetPortRemap(remap.c_str()));
    kiln::kernel::NetSetTitleAddressPolls(2);
    kiln::xam::UsersResetForTest(false);
    signin_slots_reset();
    controller_slots_init();
    user_records[0].slot = 0;
    kiln::xam::UserSet(0, 0xE0001, "Tester", 2);
    // Comes after the user is set, so that the slots pick up the sign-in. The services asked for
    // below then start with a user present.
    signin_slots_refresh();
    record_set_construct(set_);
    // Score submissions and raises now work on this fixture's record set, which is why the
    // tear-down takes it out again.
    player_record_set_install(&set_);
    services_ = get_online_services();
    ASSERT_NE(services_, nullptr);
    online_services_set_modes(services_, 0, 1);
    // Waits for more than the link: the operations requested at the start must have left their
    // queue too, so they do not mix with those of the test.
    ASSERT_TRUE(step_until([&] {
      return services_->net_context && services_->net_context->net_context_state() == kNetContextReady &&
             services_->requested_operations.empty();
    }));
    // Drops whatever the start-up left in the catalogue, which outlives the fixture.
    record_catalogue_reset(catalogue_);
    // By score the local user comes third, with rows on both sides, which the range and nearby
    // reads rely on. The rows are added last because the user's id is there only after the
    // sign-in.
    records_.add_row(kBoard, {0xA1, 900, "Ada", "", {}, 30});
    records_.add_row(kBoard, {0xB2, 700, "Bea", "", {}, 40});
    records_.add_row(kBoard, {local_user_id(), 600, "Tester", "", {1, 2}, 10});
    records_.add_row(kBoard, {0xC3, 500, "Cal", "", {}, 50});
  }
  void TearDown() override {
    // No import job of this test stores into the next one's catalogue.
    EXPECT_TRUE(test::worker_jobs_drain());
    // Only after the worker has run dry; a job still running could store into the lists after they
    // were emptied.
    record_catalogue_reset(catalogue_);
    friends_list.entries.clear();
    friends_list.enumeration_complete = 0;
    // The services go before the network they run on is torn down.
    online_services_delete(services_);
    net_teardown_run();
    net_teardown_reopen();
    player_record_set_install(nullptr);
    kiln::xam::UsersResetForTest(false);
    signin_slots_reset();
    user_record_default_init(&user_records[0]);
    // Drops the mapping to the loopback service's port, which goes away with the fixture.
    kiln::kernel::NetSetPortRemap("1000:21000,1020:21020,80:21080");
    net_shutdown();
  }

  // Adds the platform and the catalogue to what is pumped during a wait. Without the catalogue's
  // step a queued read would never start, and without the services' step no reply would reach it.
  void step() override {
    kiln::xam::PumpAsync();
    platform_services_step();
    record_catalogue_step(catalogue_);
    online_services_step(services_);
  }
  // Done means that the operations have ended and results are ready, so the primary results can be
  // read right after.
  bool read_done() { return step_until([&] { return record_catalogue_is_done(catalogue_); }); }
  // Gives one string per row, such as "Tester 600 own", so that order, value and ownership are
  // compared at once.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const CatalogueRecord& r : catalogue_->primary_results.records)
      out.push_back(r.name + " " + std::to_string(r.value) + (r.is_own_entry ? " own" : ""));
    return out;
  }

  // Declared before the records, which keep a pointer to it: members are destroyed in reverse
  // order, so the service goes last.
  LoopbackService service_{&testing::tiger_check_value};
  LoopbackRecords records_{&service_};
  PlayerRecordSet set_;
  RecordCatalogue* catalogue_ = get_record_catalogue();
};

TEST_F(LeaderboardLink, AScoreSubmissionReachesTheBoardAndClearsTheUploadMark) {
  // A view into the record set, not a copy: the check at the end sees through it what the
  // submission changed.
  ProgressEntry entry = progress_entry_get(set_.records[0], 0, 2);
  ASSERT_TRUE(entry);
  // Set by hand, so that the submission has a mark to clear.
  entry.set_u8(pent::submit_pending, 1);
  submit_score(0, kBoard, 0, 2, 1500);
  ASSERT_TRUE(step_until([&] { return catalogue_->operations.empty(); }));
  const std::vector<BoardRow> rows = records_.board(kBoard);
  ASSERT_FALSE(rows.empty());
  // 1500 beats the seeded 900, so the new score leads the board.
  EXPECT_EQ(rows[0].score, 1500);
  EXPECT_EQ(rows[0].text, "Tester");
  EXPECT_EQ(entry.u8(pent::submit_pending), 0);
  EXPECT_EQ(set_.pending_mask & 1u, 1u);
}

TEST_F(LeaderboardLink, BoardReadsFillThePrimaryResults) {
  // Starts at rank 2 and asks for up to ten rows. Ada at rank 1 is left out, and only three rows
  // remain.
  queue_range_read(kBoard, 2, 10, catalogue_, -1, -1);
  ASSERT_TRUE(read_done());
  EXPECT_EQ(names(), (std::vector<std::string>{"Bea 700", "Tester 600 own", "Cal 500"}));
  // The position is the rank on the whole board, counted from 1, not the index in the results.
  EXPECT_EQ(catalogue_->primary_results.records[0].position, 2u);
  EXPECT_EQ(catalogue_->primary_results.request_id, int32_t(kBoard));
  EXPECT_EQ(catalogue_->primary_results.status, 1u);
  EXPECT_EQ(catalogue_->primary_results.records[1].data_length, 2u);

  // Three rows around the user are the own one and one neighbour on each side. Unlike the range
  // read above, this one names an entry: table 0, entry 4.
  queue_nearby_read(kBoard, 3, catalogue_, 0, 4);
  ASSERT_TRUE(read_done());
  EXPECT_EQ(names(), (std::vector<std::string>{"Bea 700", "Tester 600 own", "Cal 500"}));
  // The own row also went to the entry's list.
  EXPECT_EQ(entry_local_value(catalogue_, 0, 4), 600u);

  // Only Ada is made a friend, so Bea and Cal must be missing from the next results although they
  // are on the same board.
  friends_list.entries.clear();
  TextRecord128 ada;
  ada.name = ada.display_name = "Ada";
  ada.user_id = 0xA1;
  friends_list.entries.push_back(ada);
  friends_list.enumeration_complete = 1;
  request_friend_records(catalogue_, 0, int32_t(kBoard), -1, -1);
  ASSERT_TRUE(read_done());
  EXPECT_EQ(names(), (std::vector<std::string>{"Ada 900", "Tester 600 own"}));
  // The friends read fills the secondary results too. The display choice takes its rows from
  // there: Ada's 900 is the one just above the user's 600.
  EXPECT_EQ(catalogue_->secondary_ready, 1);
  CatalogueRecord* shown = nullptr;
  choose_display_record(catalogue_, 0, 0, &shown, kNoTargetValue);
  EXPECT_EQ(shown->name, "Ada");
}

// Adds to the list without clearing it and marks it complete, so requests made afterwards do not
// take the friends as still unknown. The tear-down empties the list.
void add_friend(const char* name, uint64_t id) {
  TextRecord128 f;
  f.name = f.display_name = name;
  f.user_id = id;
  friends_list.entries.push_back(f);
  friends_list.enumeration_complete = 1;
}

// A friend's progress document: entries of tables 0 and 1, and one
// element without its table.
std::string friend_document(uint64_t score) {
  // The value for table 1 is one higher than for table 0, so 300 gives 300 and 301.
  return R"({"player__":{"encoded_data":"AQID","encoded_data_len":3},"progress_entries":[)"
         R"({"table_id__":0,"entry_idx_":1,"score_val":)" + std::to_string(score) +
         R"(},{"table_id__":1,"entry_idx_":0,"score_val":)" + std::to_string(score + 1) +
         R"(},{"entry_idx_":2,"score_val":5}]})";
}

TEST_F(LeaderboardLink, BatchReadsHandTheirRowsToTheCatalogue) {
  add_friend("Ada", 0xA1);
  add_friend("Nobody", 0xD4);
  request_friend_entry_records(catalogue_, 0, kBoard);
  // One read for each of the two friends and one for the user.
  ASSERT_EQ(catalogue_->operations.size(), 3u);
  EXPECT_EQ(catalogue_->request_pending, 1);
  ASSERT_TRUE(step_until([&] { return catalogue_->operations.empty(); }));
  // Every read delivered its user's row; none is left waiting.
  EXPECT_EQ(catalogue_->request_pending, 0);
  EXPECT_EQ(catalogue_->secondary_ready, 1);
  // One row, not one per read: a delivery replaces the secondary results, and the user's row is
  // the one left standing.
  ASSERT_EQ(catalogue_->secondary_results.records.size(), 1u);
  EXPECT_EQ(catalogue_->secondary_results.records[0].name, "Tester");
  EXPECT_EQ(catalogue_->secondary_results.records[0].is_own_entry, 1);
  EXPECT_EQ(catalogue_->results_ready, 1);
}

TEST_F(LeaderboardLink, TheFriendsDocumentsFillTheEntryListsOnTheWorker) {
  add_friend("Ada", 0xA1);
  add_friend("Bea", 0xB2);
  records_.set_document(0xA1, friend_document(300));
  records_.set_document(0xB2, friend_document(200));
  online_services_request_friends(services_, 0);
  // Takes the lock anew for each look and lets it go in between, so the worker can go on storing
  // while the test waits.
  auto filled = [&](int32_t table, int32_t entry) {
    CatalogueEntriesLock hold(catalogue_);
    const CatalogueResultList* list = find_entry_list(catalogue_, table, entry);
    return list && list->records.size() == 2;
  };
  // Both lists are awaited because a job stores its elements one after another: table 0 may be
  // full while table 1 still lacks a record.
  ASSERT_TRUE(step_until([&] { return filled(0, 1) && filled(1, 0); }));
  // Held to the end of the test, since the list pointer below leads into data that the worker
  // writes.
  CatalogueEntriesLock hold(catalogue_);
  const CatalogueResultList* list = find_entry_list(catalogue_, 0, 1);
  EXPECT_EQ(list->records[0].name, "Ada");
  EXPECT_EQ(list->records[0].value, 300u);
  EXPECT_EQ(list->records[1].name, "Bea");
  EXPECT_EQ(list->records[1].data_length, 3u);
  // The element without a table names entry 2; finding nothing here shows that the missing table
  // was not read as 0.
  EXPECT_EQ(find_entry_list(catalogue_, 0, 2), nullptr);
  EXPECT_EQ(services_->requested_friends, nullptr);
}

// Only the documents of the friends asked for import, and none as the
// user's own: a reply naming the user or an id not asked for is dropped.
TEST_F(LeaderboardLink, FriendsDocumentsOfIdsNotAskedForAreDropped) {
  // The user in the list too: asked for, still not a friend's document.
  add_friend("Ada", 0xA1);
  add_friend("Tester", local_user_id());
  add_friend("Cal", 0xC3);
  // The three asks come back as Ada, the user and a stranger.
  const std::pair<uint64_t, uint64_t> replies[] = {{0xA1, 300}, {local_user_id(), 200}, {0xEE, 100}};
  // Captures the replies by value, because the handler stays in the service, a member of the
  // fixture, after the test's locals are gone.
  service_.set_handler(8, 1, [replies](const std::vector<uint8_t>&) {
    testing::TaggedBytes t;
    for (const auto& [id, score] : replies) {
      const std::string text = friend_document(score);
      // Each result is the owner's id followed by the document's bytes.
      t.u64(id).blob(std::vector<uint8_t>(text.begin(), text.end()));
    }
    return testing::tagged_result(3, t.bytes);
  });
  // Starts before the request, so that the messages for the dropped documents are caught.
  LogCapture log;
  online_services_request_friends(services_, 0);
  // Two waits are needed. The first ends when the reply has been handled, which may still leave
  // import jobs queued; the drain after it lets those run. Only then does a single record prove
  // that nothing else was stored.
  ASSERT_TRUE(step_until([&] { return services_->requested_friends == nullptr; }));
  ASSERT_TRUE(test::worker_jobs_drain());
  const std::string lines = log.take();
  // One message is for the user's own id and one for the stranger's; the next check finds the
  // stranger's id written as 16 hex digits.
  EXPECT_EQ(LogCapture::count(lines, "not asked for"), 2u);
  EXPECT_EQ(LogCapture::count(lines, "00000000000000EE"), 1u);
  CatalogueEntriesLock hold(catalogue_);
  const CatalogueResultList* list = find_entry_list(catalogue_, 0, 1);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->records.size(), 1u);
  EXPECT_EQ(list->records[0].name, "Ada");
  EXPECT_EQ(list->records[0].value, 300u);
  EXPECT_EQ(list->records[0].is_own_entry, 0);
}

TEST_F(LeaderboardLink, EnumerationsDeliverTheirEntriesAndEndOnFailure) {
  records_.add_entry({7, 0xA1, 420, "ada", "Ada", {9, 9}});
  // 129 bytes are one more than a record's block holds. The entry still arrives, but with a data
  // length of 0.
  records_.add_entry({7, 0xB2, 310, "bea", "Bea", std::vector<uint8_t>(129, 1)});
  // Belongs to another enumeration, so it must not appear among the results for 7.
  records_.add_entry({8, 0xC3, 100, "cal", "Cal", {}});
  online_services_request_enumeration(services_, catalogue_, 7, 0, 10);
  ASSERT_TRUE(step_until([&] { return catalogue_->results_ready != 0; }));
  EXPECT_EQ(names(), (std::vector<std::string>{"Ada 420", "Bea 310"}));
  EXPECT_EQ(catalogue_->primary_results.records[0].data_length, 2u);
  EXPECT_EQ(catalogue_->primary_results.records[1].data_length, 0u);
  EXPECT_EQ(catalogue_->request_pending, 0);

  // A refused enumeration ends with its message instead of polling on.
  struct Results : OnlineListener {
    // The listener is a local and the services keep its address, so it is removed before the test
    // ends.
    void on_result(uint8_t, uint32_t message) override { messages.push_back(message); }
    std::vector<uint32_t> messages;
  } listener;
  online_services_add_listener(services_, &listener);
  // The handler is taken off and a fixed refusal is put in its place.
  service_.set_handler(21, 5, nullptr);
  testing::ServiceReply refused;
  refused.kind = testing::ServiceReply::kAckStatus;
  refused.status = 500;
  service_.set_reply(21, 5, refused);
  online_services_request_enumeration(services_, catalogue_, 7, 0, 10);
  ASSERT_TRUE(step_until([&] { return !listener.messages.empty(); }));
  EXPECT_EQ(listener.messages[0], 381u);
  // The pending mark falls after a failure as it does after a success, and no operation is left to
  // poll.
  EXPECT_EQ(catalogue_->request_pending, 0);
  EXPECT_TRUE(services_->active_operations.empty());
  online_services_remove_listener(services_, &listener);
}

TEST_F(LeaderboardLink, TheKeyAndAliasMessagesFillTheContext) {
  const std::vector<uint8_t> blob = testing::test_public_key_blob();
  ASSERT_FALSE(blob.empty());
  records_.send_service_key(blob);
  records_.send_aliases({{"records", {"127.0.0.2", "127.0.0.3"}}});
  NetContext* ctx = services_->net_context;
  // The key and the aliases come in separate messages, in either order as far as this wait is
  // concerned. The holder is tested for null before its valid flag is read.
  ASSERT_TRUE(step_until([&] { return ctx->key_holder && ctx->key_holder->valid && ctx->alias_store; }));
  EXPECT_TRUE(alias_store_current());
}

// The services' two plain requests over the live link: each is polled until
// it ends; a refused, failed or timed-out one finishes with its text, and
// the first one's companion goes when it ends.
TEST_F(LeaderboardLink, ThePlainRequestsEndWithTheirTextOnlyWhenRefusedOrFailed) {
  // The first two numbers are put into the request; the rest is what one poll must make of them.
  struct Case {
    const char* name;
    uint32_t state;
    uint32_t result;
    uint32_t op_state;
    bool failed_text;
  };
  // "Completed" and "refused" share one request state and differ only in the result: 0 is success,
  // 7 is a refusal.
  const Case cases[] = {
      {"still waiting", kRequestWaiting, 0, kOperationWaiting, false},
      {"completed", kRequestCompleted, 0, kOperationDone, false},
      {"refused", kRequestCompleted, 7, kOperationMessage, true},
      {"timed out", kRequestTimedOut, 0, kOperationMessage, true},
  };
  for (bool first : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(first ? "a " : "b ") + c.name);
      // The state is set by hand, so nothing is sent and a single direct call of the poll shows
      // the outcome.
      NetRef<NetRequest> request = net_make<NetRequest>();
      request->state = c.state;
      request->result = c.result;
      BoundOperation op("request", &OnlineServices::request_start,
                        first ? &OnlineServices::request_a_poll : &OnlineServices::request_b_poll, services_, 0);
      if (first) {
        services_->request_a = request;
        // Only the first request has a companion. Any object will do here, since the test only
        // asks whether it is still held.
        services_->request_a_companion = NetRef<NetObject>(net_make<NetRequest>().get());
        services_->request_a_poll(&op);
      } else {
        services_->request_b = request;
        services_->request_b_poll(&op);
      }
      EXPECT_EQ(op.state, c.op_state);
      // A waiting request must stay in place for the next poll; in the other cases the services
      // let go of it.
      const bool ended = c.op_state != kOperationWaiting;
      EXPECT_EQ(bool(first ? services_->request_a : services_->request_b), !ended);
      if (first) {
        EXPECT_EQ(bool(services_->request_a_companion), !ended);
      }
      EXPECT_EQ(op.message, c.failed_text ? (first ? oc::kRequestAFailedText : oc::kRequestBFailedText) : "");
      // The waiting case leaves its request behind, so the slots are emptied by hand before the
      // next case fills them.
      services_->request_a.release();
      services_->request_a_companion.release();
      services_->request_b.release();
    }
  }
}

// The title's document over the live link: the description decides
// whether the bytes are fetched; a refusal, a wrong type or a body longer
// than announced ends the download with its text, and only a document
// read whole fills the keyed texts.
TEST_F(LeaderboardLink, TheTitleDocumentIsFetchedOnlyWhenItsDescriptionFits) {
  const std::string document = "{\"greeting\":\"Hello\",\"count\":3}";
  using testing::tagged_result;
  using testing::TaggedBytes;
  // A case sets up the service, then names the text expected at the end, whether the bytes were
  // asked for and whether the keyed texts were filled.
  struct Case {
    const char* name;
    std::function<void(LoopbackService&, LoopbackRecords&)> serve;
    const char* text;
    bool fetched;
    bool read;
  };
  const Case cases[] = {
      {"no document", [](LoopbackService&, LoopbackRecords&) {}, "", false, false},
      {"served",
       [&](LoopbackService&, LoopbackRecords& r) { r.set_title_document(oc::kDocumentName, "application/json", document); },
       "", true, true},
      {"another type",
       [&](LoopbackService&, LoopbackRecords& r) { r.set_title_document(oc::kDocumentName, "text/plain", document); },
       oc::kDocumentTypeFailedText, false, false},
      {"refused",
       [](LoopbackService& s, LoopbackRecords&) {
         s.set_handler(LoopbackService::kDocumentService, LoopbackService::kDocumentDescribe, nullptr);
         s.set_reply(LoopbackService::kDocumentService, LoopbackService::kDocumentDescribe,
                     {testing::ServiceReply::kAckStatus, 500, {}});
       },
       oc::kDocumentDescribeFailedText, false, false},
      {"longer than announced",
       [&](LoopbackService& s, LoopbackRecords& r) {
         // The description still gives the true size, while the fetch below answers with four
         // bytes more. The download therefore gets past the description and fails at the bytes.
         r.set_title_document(oc::kDocumentName, "application/json", document);
         s.set_handler(LoopbackService::kDocumentService, LoopbackService::kDocumentFetch,
                       [&](const std::vector<uint8_t>&) {
                         TaggedBytes longer;
                         longer.blob(std::vector<uint8_t>(document.size() + 4, ' '));
                         return tagged_result(1, longer.bytes);
                       });
       },
       oc::kDocumentFetchFailedText, true, false},
  };
  // The length counts the eight letters alone, without a terminator.
  KeyText key;
  std::copy_n("greeting", 8, key.text);
  key.length = 8;
  // The services' own download, queued at their start, shares the request
  // slots: it ends before the cases ask.
  ASSERT_TRUE(step_until([&] {
    return services_->active_operations.empty() && !services_->download_request && !services_->download_body_request;
  }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The texts of an earlier case would otherwise pass for those of this one.
    keyed_text_clear();
    c.serve(service_, records_);
    // The service keeps every request it has seen; starting from this count, the search below
    // looks only at those of this case.
    const size_t before = service_.seen().requests.size();
    BoundOperation op("document", &OnlineServices::document_download_start, &OnlineServices::document_download_poll,
                      services_, 0);
    online_operation_start(&op);
    // The test polls the operation itself, and only while it is running, so an operation that has
    // ended is not polled again.
    ASSERT_TRUE(step_until([&] {
      if (op.state == kOperationRunning) op.poll();
      return op.state == kOperationMessage || op.state == kOperationDone;
    }));
    EXPECT_EQ(op.message, c.text);
    // An expected text means that the operation ended with a message; an empty one means that it
    // is simply done, as when there is no document.
    EXPECT_EQ(op.state, *c.text ? kOperationMessage : kOperationDone);
    bool fetched = false;
    const auto requests = service_.seen().requests;
    // Bytes 5 and 7 of a request hold the service and the method; the size check keeps shorter
    // requests from being read past their end.
    for (size_t i = before; i < requests.size(); ++i)
      fetched = fetched || (requests[i].size() >= 8 && requests[i][5] == LoopbackService::kDocumentService &&
                            requests[i][7] == LoopbackService::kDocumentFetch);
    EXPECT_EQ(fetched, c.fetched);
    // In the "longer than announced" case the bytes were fetched and still nothing was loaded, so
    // the two flags are checked apart.
    EXPECT_EQ(keyed_texts_loaded(), c.read ? 1 : 0);
    std::string text;
    keyed_text_get(&text, &key);
    EXPECT_EQ(text, c.read ? "Hello" : "");
    // Taken off after each case: one handler refers to locals of this test, which the service
    // outlives, and the next case must not meet it.
    service_.set_handler(LoopbackService::kDocumentService, LoopbackService::kDocumentDescribe, nullptr);
    service_.set_handler(LoopbackService::kDocumentService, LoopbackService::kDocumentFetch, nullptr);
    // Puts back an answer without a document, since the refusal would otherwise hold for the
    // following case as well.
    service_.set_reply(LoopbackService::kDocumentService, LoopbackService::kDocumentDescribe,
                       {testing::ServiceReply::kAckThenReply, 0, tagged_result(0, {})});
  }
  keyed_text_clear();
}

}  // namespace
}  // namespace vantor
