// The navigation history: push, append and the step back against a small
// action table, the page it hands values back to, the report, the words and
// the listener list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/action_queue.h"
#include "platform/threads/broadcast_listener.h"

namespace vantor {
namespace {

std::vector<std::string> g_log;

void note(int32_t action, int32_t flag, const ActionQueue* q) {
  g_log.push_back("run " + std::to_string(action) + "/" + std::to_string(flag) + " last " +
                  std::to_string(action_queue_last_action(q)));
}

void plain_handler(int32_t action, int32_t flag) { note(action, flag, action_queue_get()); }
// Action 12 navigates on by pushing action 11 itself.
void pushing_handler(int32_t action, int32_t flag) {
  note(action, flag, action_queue_get());
  if (flag == 1) action_queue_push(action_queue_get(), 11);
}

const ActionRecord kRows[] = {{10, 500, &plain_handler}, {11, 501, &plain_handler}, {12, 502, &pushing_handler}};

class RecordingServices : public ActionQueueServices {
 public:
  void action_report(int32_t action) override { g_log.push_back("report " + std::to_string(action)); }
  int32_t active_user_index() override { return user; }
  int32_t user = -1;
};

class RecordingPage : public ActionQueuePage {
 public:
  void page_restore_argument(int32_t a) override { g_log.push_back("argument " + std::to_string(a)); }
  void page_restore_extra(int32_t e) override { g_log.push_back("extra " + std::to_string(e)); }
};

class ActionQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    action_table_install(kRows, 3);
    action_queue_services_set(&services);
    queue = action_queue_construct(memory);
    g_log.clear();
  }
  void TearDown() override {
    action_queue_destruct(queue);
    action_queue_services_set(nullptr);
    action_table_install(nullptr, 0);
  }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(g_log);
    return out;
  }

  alignas(ActionQueue) unsigned char memory[sizeof(ActionQueue)];
  ActionQueue* queue = nullptr;
  RecordingServices services;
};

using Log = std::vector<std::string>;

TEST_F(ActionQueueTest, ConstructionGivesTheDocumentedStartValues) {
  EXPECT_EQ(queue->count, 0);
  EXPECT_EQ(queue->current_page, nullptr);
  EXPECT_EQ(queue->entries[255].argument, -1);
  EXPECT_EQ(queue->entries[0].extra, 0);
  EXPECT_EQ(action_queue_mark_a(queue), -1);
  EXPECT_EQ(action_queue_mark_b(queue), -1);
  EXPECT_EQ(action_queue_visit_counter(queue), 0);
  EXPECT_EQ(action_queue_word_d(queue), 0);
  EXPECT_EQ(action_queue_flag(queue), 0);
  EXPECT_EQ(action_queue_last_action(queue), -1);
  EXPECT_EQ(action_queue_previous_action(queue), -1);
  EXPECT_FALSE(action_queue_contains(queue, 0));
}

TEST_F(ActionQueueTest, PushRunsTheHandlerBeforeRecordingAndReports) {
  // The handlers read the program-wide queue.
  ActionQueue* global = action_queue_get();
  action_queue_clear(global);
  EXPECT_TRUE(action_queue_push(global, 10));
  EXPECT_EQ(take(), (Log{"run 10/1 last -1", "report 10"}));
  EXPECT_EQ(global->entries[0].argument, -1);
  // A handler that pushes records its own entry first.
  EXPECT_TRUE(action_queue_push(global, 12));
  EXPECT_EQ(take(), (Log{"run 12/1 last 10", "run 11/1 last 10", "report 11", "report 12"}));
  EXPECT_EQ(action_queue_count(global), 3);
  EXPECT_EQ(action_queue_last_action(global), 12);
  EXPECT_EQ(action_queue_previous_action(global), 11);
  // An unknown code runs nothing and reports nothing.
  EXPECT_FALSE(action_queue_push(global, 13));
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(action_queue_count(global), 3);
  action_queue_clear(global);
}

TEST_F(ActionQueueTest, PushStopsAt255AndAppendAt256) {
  for (int i = 0; i < 255; ++i) action_queue_append(queue, 10, i);
  g_log.clear();
  EXPECT_FALSE(action_queue_push(queue, 10));
  EXPECT_TRUE(take().empty()) << "no handler, no report at the limit";
  EXPECT_EQ(queue->count, 255);
  action_queue_append(queue, 11, 0);
  EXPECT_EQ(queue->count, 256);
  action_queue_append(queue, 11, 0);
  EXPECT_EQ(queue->count, 256) << "the table is full";
}

TEST_F(ActionQueueTest, AppendKeepsTheLowByteAndClearKeepsTheSlots) {
  action_queue_append(queue, 300, 7);
  EXPECT_EQ(queue->entries[0].action, 44);
  EXPECT_EQ(queue->entries[0].argument, 7);
  EXPECT_FALSE(action_queue_contains(queue, 300));
  EXPECT_TRUE(action_queue_contains(queue, 44));
  action_queue_set_newest_extra(queue, 9);
  action_queue_set_newest_argument(queue, 8);
  EXPECT_EQ(queue->entries[0].argument, 8);
  action_queue_clear(queue);
  EXPECT_FALSE(action_queue_contains(queue, 44));
  EXPECT_EQ(action_queue_last_action(queue), -1);
  action_queue_set_newest_extra(queue, 5);  // empty: nothing
  EXPECT_TRUE(action_queue_push(queue, 10));
  EXPECT_EQ(queue->entries[0].argument, -1);
  EXPECT_EQ(queue->entries[0].extra, 9) << "a reused slot keeps its extra word";
}

TEST_F(ActionQueueTest, BackRerunsTheNewNewestHandlerAndRestoresThePage) {
  RecordingPage page;
  struct Case {
    const char* name;
    std::vector<int32_t> actions;
    bool page;
    bool result;
    int32_t count;
    Log log;
  };
  const Case cases[] = {
      {"three entries", {10, 11, 12}, true, true, 2, {"run 11/0 last 11", "argument 21", "extra 31"}},
      {"no page", {10, 11, 12}, false, true, 2, {"run 11/0 last 11"}},
      {"one entry", {10}, true, false, 1, {}},
      {"unknown newest", {10, 99, 12}, true, false, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActionQueue* global = action_queue_get();
    action_queue_clear(global);
    for (size_t i = 0; i < c.actions.size(); ++i) {
      action_queue_append(global, c.actions[i], int32_t(20 + i));
      action_queue_set_newest_extra(global, int32_t(30 + i));
    }
    global->current_page = c.page ? &page : nullptr;
    g_log.clear();
    EXPECT_EQ(action_queue_go_back(), c.result);
    EXPECT_EQ(action_queue_count(global), c.count);
    EXPECT_EQ(take(), c.log);
    global->current_page = nullptr;
    action_queue_clear(global);
  }
}

TEST_F(ActionQueueTest, WordsCounterFlagAndUser) {
  action_queue_set_word_a(queue, 3);
  action_queue_set_word_b(queue, 4);
  action_queue_set_word_d(queue, 5);
  action_queue_set_flag(queue, 0x1FF);
  action_queue_visit_counter_increment(queue);
  action_queue_visit_counter_increment(queue);
  EXPECT_EQ(action_queue_mark_a(queue), 3);
  EXPECT_EQ(action_queue_mark_b(queue), 4);
  EXPECT_EQ(action_queue_word_d(queue), 5);
  EXPECT_EQ(action_queue_flag(queue), 0xFF);
  EXPECT_EQ(action_queue_visit_counter(queue), 2);
  action_queue_visit_counter_reset(queue);
  EXPECT_EQ(action_queue_visit_counter(queue), 0);
  EXPECT_EQ(id_table_lookup(11), 501);
  EXPECT_EQ(id_table_lookup(13), 0);
  EXPECT_EQ(active_user_index_or_zero(), 0);
  services.user = 2;
  EXPECT_EQ(active_user_index_or_zero(), 2);
}

TEST_F(ActionQueueTest, TheListenerListHoldsTheQueueOnce) {
  const uint32_t before = request_listener_count();
  action_queue_register_once(queue);
  action_queue_register_once(queue);
  EXPECT_EQ(queue->registered, 1);
  EXPECT_EQ(request_listener_count(), before + 1);
  action_queue_set_listening(queue, 0x100);  // low byte 0: off
  EXPECT_EQ(request_listener_count(), before);
  action_queue_set_listening(queue, 0);
  EXPECT_EQ(request_listener_count(), before);
  action_queue_set_listening(queue, 1);
  action_queue_set_listening(queue, 1);
  EXPECT_EQ(request_listener_count(), before + 1);
  request_listener_notify(5);  // the queue ignores broadcasts
  action_queue_destruct(queue);
  EXPECT_EQ(request_listener_count(), before) << "destruction takes it off the list";
  queue = action_queue_construct(memory);
}

}  // namespace
}  // namespace vantor
