// The UI manager's input handler that game flow installs: the adaptor hands
// the event to its routine with its object, the slot owns the handler and
// the manager made later finds it.
#include "ui/toolkit/ui_input_handler.h"

#include <gtest/gtest.h>

#include "ui/toolkit/ui_manager.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

struct Routed {
  void* object = nullptr;
  UiElement* source = nullptr;
  int32_t kind = 0;
  uint32_t flags = 0;
  int32_t count = 0;
  float time = 0.0f;
} g_routed;

int32_t record_route(void* object, UiElement* source, int32_t kind, const UiInputEvent* e) {
  g_routed = {object, source, kind, ui_event_flags(*e), ui_event_count(*e), ui_event_time(*e)};
  return 7;
}

class CountedHandler : public UiEventHandler {
 public:
  explicit CountedHandler(int* destroyed) : destroyed_(destroyed) {}
  ~CountedHandler() override { ++*destroyed_; }
  int32_t handle_event(UiElement*, int32_t, const void*) override { return 0; }

 private:
  int* destroyed_;
};

class UiInputHandlerTest : public UiTest {};

TEST_F(UiInputHandlerTest, TheAdaptorRoutesToItsRoutineAndTheSlotOwnsIt) {
  int object = 0;
  ui_input_handler_set(new UiHandlerAdaptor(&object, record_route));
  UiManager* m = ui_manager_get();
  ASSERT_NE(m->fallback_handler, nullptr);
  EXPECT_EQ(m->fallback_handler, ui_input_handler_get());
  UiInputEvent e;
  ui_event_set(e, 3, 2, 0.25f);
  g_routed.source = m->group;  // the input no element takes comes without one
  EXPECT_EQ(m->fallback_handler->handle_event(nullptr, 2, &e), 7);
  EXPECT_EQ(g_routed.object, &object);
  EXPECT_EQ(g_routed.source, nullptr);
  EXPECT_EQ(g_routed.kind, 2);
  EXPECT_EQ(g_routed.flags, 3u);
  EXPECT_EQ(g_routed.count, 2);
  EXPECT_EQ(g_routed.time, 0.25f);

  // A new handler destroys the one it replaces; null removes the last.
  int destroyed = 0;
  ui_input_handler_set(new CountedHandler(&destroyed));
  ui_input_handler_set(new CountedHandler(&destroyed));
  EXPECT_EQ(destroyed, 1);
  ui_input_handler_set(nullptr);
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(m->fallback_handler, nullptr);
  EXPECT_EQ(ui_input_handler_get(), nullptr);
}

// The member adaptor calls its routine with the target moved by its
// adjustment, passes the element, code and record on, and answers what the
// routine answers.
TEST_F(UiInputHandlerTest, TheMemberAdaptorMovesItsTargetAndAnswersTheRoutine) {
  struct Case {
    int32_t adjustment;
    int32_t code;
  };
  char block[16] = {};
  UiElement source("member_source");
  for (const Case c : {Case{0, 5}, Case{8, 3}, Case{-4, 1}}) {
    MemberHandlerAdaptor adaptor(block + 4, record_route, c.adjustment);
    UiInputEvent e;
    ui_event_set(e, 1, 1, 0.5f);
    g_routed = {};
    EXPECT_EQ(adaptor.handle_event(&source, c.code, &e), 7);
    EXPECT_EQ(g_routed.object, block + 4 + c.adjustment);
    EXPECT_EQ(g_routed.source, &source);
    EXPECT_EQ(g_routed.kind, c.code);
    EXPECT_EQ(g_routed.time, 0.5f);
  }
}

// A manager starts with no fallback handler, whatever handler was set
// before it was made.
TEST_F(UiInputHandlerTest, AManagerMadeAfterTheHandlerWasSetStartsWithoutOne) {
  ui_teardown();
  int object = 0;
  ui_input_handler_set(new UiHandlerAdaptor(&object, record_route));
  ui_setup();
  EXPECT_EQ(ui_manager_get()->fallback_handler, nullptr);
  ui_input_handler_set(nullptr);
}

}  // namespace
}  // namespace vantor
