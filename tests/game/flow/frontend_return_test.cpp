// Returning to the front end: what each route queues and prepares, by flow
// id, end reason, flow reason and direct start.
#include "game/flow/frontend_return.h"

#include <gtest/gtest.h>

#include "online/platform/platform_services.h"
#include "../session_fixture.h"

namespace vantor {
namespace {

using testing::SessionFixture;
using testing::Strings;

class FrontEndReturnTest : public SessionFixture {
 protected:
  // The front end's calls, the action queue's entries and the queued kinds.
  struct Seen {
    Strings calls;
    std::vector<int32_t> queue;
    std::vector<uint32_t> kinds;
  };
  // Starts from known traces, so the result shows what this one route did. The 99 put in the queue
  // beforehand is a marker: {99} afterwards means the route left the queue alone, {} that it
  // emptied it, and {23} that it emptied it and then added action 23.
  Seen run(const std::function<void()>& route) {
    front.take();
    manager.pending.clear();
    action_queue_clear(action_queue_get());
    action_queue_append(action_queue_get(), 99, 0);
    route();
    Seen seen;
    seen.calls = front.take();
    const ActionQueue* q = action_queue_get();
    for (int32_t i = 0; i < q->count; ++i) seen.queue.push_back(q->entries[i].action);
    for (const auto& d : manager.pending) seen.kinds.push_back(d->kind());
    manager.pending.clear();
    return seen;
  }
};

// Flow 1 with reason 2 shows the part of the direct byte: at 0 the route ends with "action 11 0",
// at 1 it sends event 65 first and takes no menu action, yet both queue 23. Flow 5 makes no
// front-end call, leaves the queue at its marker and requests kStateFlowReturn instead.
TEST_F(FrontEndReturnTest, AfterPlayTheFlowAndReasonPickTheMenu) {
  const struct {
    uint32_t flow;
    int32_t reason;
    uint8_t direct;
    Strings calls;
    std::vector<int32_t> queue;
    std::vector<uint32_t> kinds;
  } rows[] = {
      // Reason 2: the flow's own return.
      {1, 2, 0, {"callbacks", "action 11 0"}, {23}, {kStateFrontEnd}},
      {1, 2, 1, {"event 65", "callbacks"}, {23}, {kStateFrontEnd}},
      {2, 2, 0, {"callbacks", "action 11 0"}, {20}, {kStateFrontEnd}},
      {3, 2, 0, {"callbacks", "action 11 0"}, {20}, {kStateFrontEnd}},
      {4, 2, 0, {"callbacks", "action 2 0", "event 34"}, {}, {kStateFrontEnd}},
      {5, 2, 0, {}, {99}, {kStateFlowReturn}},
      {6, 2, 0, {"header", "callbacks", "action 11 0"}, {23}, {kStateFrontEnd}},
      // Any other reason.
      {1, 1, 0, {"callbacks", "action 12 0"}, {20}, {kStateFrontEnd}},
      {6, 3, 1, {"callbacks", "action 3 0"}, {}, {kStateFrontEnd}},
      {2, 1, 0, {"callbacks", "action 5 0", "event 11"}, {20}, {kStateFrontEnd}},
      {3, 1, 0, {"callbacks", "action 6 0", "event 12"}, {20}, {kStateFrontEnd}},
      {4, 4, 0, {"callbacks", "action 2 0", "action 2 0", "event 20"}, {}, {kStateFrontEnd}},
      {4, 5, 0, {"callbacks", "action 2 0", "event 7"}, {20}, {kStateFrontEnd}},
      {4, 3, 0, {"callbacks", "action 2 0", "event 13"}, {20}, {kStateFrontEnd}},
      {5, 1, 0, {}, {99}, {kStateFlowReturn}},
      // A flow no route handles returns to the default menu.
      {0, 2, 0, {"callbacks", "action 1 0"}, {99}, {kStateFrontEnd}},
      {7, 2, 0, {"callbacks", "action 1 0"}, {99}, {kStateFrontEnd}},
      {0, 1, 0, {"callbacks", "action 1 0"}, {99}, {kStateFrontEnd}},
  };
  for (const auto& r : rows) {
    flow_id = r.flow;
    game_object_get()->direct_start = r.direct;
    // Drops what earlier rows recorded, so that the check on the last service call below sees this
    // row alone.
    services.take();
    const Seen seen = run([&] { state_request_after_play(r.reason); });
    const std::string where = std::to_string(r.flow) + "/" + std::to_string(r.reason) + "/" + std::to_string(r.direct);
    EXPECT_EQ(seen.calls, r.calls) << where;
    EXPECT_EQ(seen.queue, r.queue) << where;
    EXPECT_EQ(seen.kinds, r.kinds) << where;
    // For this pair the session must be ended, and as the last service call of the route.
    if (r.flow == 4 && r.reason == 3) {
      Strings calls = services.take();
      EXPECT_EQ(calls.back(), "session_end");
    }
  }
  game_object_get()->direct_start = 0;
}

// Runs the same route twice with reason 5 in flow 4, changing only whether a session object
// exists. The leave call has to appear with one and be absent without one.
TEST_F(FrontEndReturnTest, AMatchLeftByItsMemberLeavesTheOnlineSession) {
  int session = 0;
  flow_id = 4;
  // Only a non-null pointer is wanted here, so the address of a local int does; it is set back to
  // null before the local goes out of scope.
  services.session_object = &session;
  // run does not touch the services' record, so it is emptied here by hand.
  services.take();
  run([] { state_request_after_play(5); });
  Strings calls = services.take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "session_leave"), calls.end());
  services.session_object = nullptr;
  services.take();
  run([] { state_request_after_play(5); });
  calls = services.take();
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "session_leave"), calls.end());
}

TEST_F(FrontEndReturnTest, TheDefaultReturnPicksItsMenuByTheAlternateByte) {
  EXPECT_EQ(run([] { frontend_return_default(0); }).calls, (Strings{"callbacks", "action 1 0"}));
  EXPECT_EQ(run([] { frontend_return_default(1); }).calls, (Strings{"callbacks", "action 7 0"}));
}

// Sign-in is looked at before the reason: 7 and 8 give a restart with no user, but a front-end
// return once user 0 is there. Reason 12 restarts even with the user signed in.
TEST_F(FrontEndReturnTest, AfterAnInterruptionTheFlowReasonPicksTheWayBack) {
  // Without a signed-in user the game restarts whatever the reason.
  for (uint32_t reason : {7u, 8u, 0u}) {
    flow_reason = reason;
    const Seen seen = run([] { frontend_return_after_interruption(); });
    EXPECT_EQ(seen.kinds, std::vector<uint32_t>{kStateStart}) << reason;
  }
  // With user 0 signed in (the slots set up), by the reason.
  controller_slots_init();
  user_records[0].slot = 0;  // the front end bound user 0 to controller 0
  ASSERT_NE(get_user_slot_entry(0), nullptr);
  const struct {
    uint32_t reason;
    Strings calls;
    std::vector<int32_t> queue;
    std::vector<uint32_t> kinds;
  } rows[] = {
      {7, {"callbacks", "action 3 0"}, {20}, {kStateFrontEnd}},
      {11, {"callbacks", "action 3 0"}, {20}, {kStateFrontEnd}},
      {8, {"callbacks", "action 11 0"}, {23}, {kStateFrontEnd}},
      {12, {}, {99}, {kStateStart}},
      {3, {"callbacks", "action 1 0"}, {}, {kStateFrontEnd}},
  };
  for (const auto& r : rows) {
    flow_reason = r.reason;
    // Set again for each row, since reason 3 resets them; starting from 2 makes the change to 0
    // and -1 visible.
    flow_id = 2;
    selected_table = 2;
    const Seen seen = run([] { frontend_return_after_interruption(); });
    EXPECT_EQ(seen.calls, r.calls) << r.reason;
    EXPECT_EQ(seen.queue, r.queue) << r.reason;
    EXPECT_EQ(seen.kinds, r.kinds) << r.reason;
    if (r.reason == 3) {
      EXPECT_EQ(flow_id, 0u);
      EXPECT_EQ(selected_table, -1);
    }
  }
  // user_records outlives the test, so the binding made above is taken off again.
  user_record_default_init(&user_records[0]);
}

}  // namespace
}  // namespace vantor
