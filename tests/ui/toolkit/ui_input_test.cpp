// Input routing, the modal page stack and the focus holder: pointer gestures
// against the event kinds their elements get, list dispatch order and the
// fallback, modal pushes and pops against layers, orders, focus and the
// changed byte, and the holder's switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/toolkit/ui_focus_holder.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

// Takes input over (0, 0, w, h) and logs every kind it is handed.
class Target : public UiElement {
 public:
  Target(std::vector<std::string>* log, std::string name, bool takes) : log_(log), name_(std::move(name)), takes_(takes) {
    const float rect[4] = {0, 0, 100, 100};
    ui_element_set_hit_rect(this, rect);
    ui_element_set_pointer_target(this, 1);
  }
  bool handle_input(int32_t kind, const UiInputEvent*) override {
    log_->push_back(name_ + ":" + std::to_string(kind) + (ui_element_is_pointer_inside(this) ? "+" : "-"));
    return takes_;
  }

 private:
  std::vector<std::string>* log_;
  std::string name_;
  bool takes_;
};

class Fallback : public UiEventHandler {
 public:
  int32_t handle_event(UiElement* e, int32_t code, const void*) override {
    sources.push_back(e == nullptr ? code : -1);
    return answer;
  }
  std::vector<int32_t> sources;
  int32_t answer = 7;
};

// Logs the page notifications and its focus.
class Page : public UiLayer {
 public:
  explicit Page(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  ~Page() override { log_->push_back(name_ + ":destroyed"); }
  void focus_gained() override { log_->push_back(name_ + ":focus"); }
  void on_stage_enter_begin(UiStageRef*) override { log_->push_back(name_ + ":enter"); }
  void on_stage_enter_end(UiStageRef*) override { log_->push_back(name_ + ":activate"); }
  void on_stage_leave_begin(UiStageRef*) override { log_->push_back(name_ + ":deactivate"); }
  void on_stage_leave_end(UiStageRef*) override { log_->push_back(name_ + ":leave"); }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

UiInputEvent pointer(bool held, float x, float y, uint32_t key = 0) {
  UiInputEvent e;
  e.marker_count = held ? 1 : 0;
  e.last_marker_position[0] = x;
  e.last_marker_position[1] = y;
  e.reserved_word = key;
  return e;
}

class UiInputTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui_pointer_router_reset();
  }
  void TearDown() override {
    ui_manager_fallback_handler_set(nullptr);
    UiTest::TearDown();
  }
  // Two overlapping targets under the screen parent: b later in the tree.
  void two_targets(bool a_takes = false, bool b_takes = false) {
    a = new Target(&log, "a", a_takes);
    b = new Target(&log, "b", b_takes);
    ui_element_set_position(b, 50, 0, 0);
    ui_manager_screen_parent_get()->add_child(a);
    ui_manager_screen_parent_get()->add_child(b);
  }
  std::vector<std::string> log;
  Target* a = nullptr;
  Target* b = nullptr;
};

TEST_F(UiInputTest, PointerGesturesGiveTheCapturedElementItsKindsAndPressHighlight) {
  struct Case {
    const char* name;
    std::vector<UiInputEvent> events;
    std::vector<std::string> want;
  } cases[] = {
      // Each gesture's first held event only sets the last point (the
      // router compares the press with the previous gesture's last held
      // point); the second, at the same place, captures. Press on a and
      // b's overlap: b is later in the input list.
      {"press and release inside", {pointer(true, 60, 10), pointer(true, 60, 10), pointer(false, 0, 0)},
       {"b:3+", "b:5+"}},
      {"drag off and back",
       {pointer(true, 10, 10), pointer(true, 10, 10), pointer(true, 400, 10), pointer(true, 20, 10),
        pointer(false, 400, 10)},
       {"a:3+", "a:6+", "a:6-"}},
      {"released outside", {pointer(true, 10, 10), pointer(true, 10, 10), pointer(true, 400, 10), pointer(false, 10, 10)},
       {"a:3+", "a:6+", "a:4-"}},
      {"a press over nothing", {pointer(true, 600, 600), pointer(true, 600, 600), pointer(false, 600, 600)}, {}},
  };
  two_targets();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    ui_pointer_router_reset();
    for (UiInputEvent e : c.events) ui_pointer_route(&e);
    // The release of "drag off and back" is outside but tested at the last
    // held point, which was inside: the event's own position is not used.
    std::vector<std::string> want = c.want;
    if (std::string(c.name) == "drag off and back") want.push_back("a:5+");
    EXPECT_EQ(log, want);
    EXPECT_EQ(ui_element_is_pointer_inside(a), 0);
    EXPECT_EQ(ui_element_is_pointer_inside(b), 0);
    EXPECT_EQ(ui_manager_get()->captured, nullptr);
  }
}

TEST_F(UiInputTest, APressFarFromTheLastHeldPointIsADragAndCapturesNothing) {
  two_targets();
  Fallback fallback;
  ui_manager_fallback_handler_set(&fallback);
  // After start-up the last held point is (0, 0): a press at (5, 5) is
  // within the drag threshold and captures at once.
  UiInputEvent e = pointer(true, 5, 5);
  EXPECT_EQ(ui_pointer_route(&e), 1);
  e = pointer(false, 5, 5);
  ui_pointer_route(&e);
  log.clear();
  // The next gesture starts 300 units from where the last one was held.
  log.clear();
  e = pointer(true, 310, 10);
  EXPECT_EQ(ui_pointer_route(&e), 7) << "nothing captured: the fallback answers";
  e = pointer(true, 20, 10);  // its last point is now the press point
  EXPECT_EQ(ui_pointer_route(&e), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:3+"}));
  e = pointer(false, 20, 10);
  ui_pointer_route(&e);
  // Moving with the button up reaches only the fallback, with source 2.
  fallback.sources.clear();
  e = pointer(false, 30, 10);
  ui_pointer_route(&e);
  EXPECT_EQ(fallback.sources, (std::vector<int32_t>{2}));
}

TEST_F(UiInputTest, ListDispatchOffersTheLastListedFirstThenTheFallback) {
  struct Case {
    bool a_takes, b_takes, fallback;
    std::vector<std::string> want;
    int32_t result;
  } cases[] = {
      {false, true, true, {"b:1-"}, 1},
      {true, false, true, {"b:1-", "a:1-"}, 1},
      {false, false, true, {"b:1-", "a:1-"}, 7},
      {false, false, false, {"b:1-", "a:1-"}, 0},
  };
  for (const Case& c : cases) {
    ui_teardown();
    ui_setup();
    two_targets(c.a_takes, c.b_takes);
    Fallback fallback;
    ui_manager_fallback_handler_set(c.fallback ? &fallback : nullptr);
    log.clear();
    UiInputEvent e;
    EXPECT_EQ(ui_input_dispatch(&e), c.result);
    EXPECT_EQ(log, c.want);
    if (c.fallback && c.result == 7) { EXPECT_EQ(fallback.sources, (std::vector<int32_t>{1})); }
    ui_manager_fallback_handler_set(nullptr);
  }
}

TEST_F(UiInputTest, ModalPushesAndPopsSetLayersOrdersFocusAndTheChangedByte) {
  auto backdrop = [](UiElement* page) { return page->parent; };
  auto* pa = new Page(&log, "A");
  auto* pb = new Page(&log, "B");
  auto* pc = new Page(&log, "C");
  ui_manager_hub_flag_clear();
  ui_modal_push(pa, 1);
  EXPECT_EQ(ui_modal_changed_get(), 1);
  ui_modal_changed_clear();
  ui_modal_push(pb, 2);
  ui_modal_push(pc, 1);
  EXPECT_EQ(ui_modal_changed_get(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:activate", "B:enter", "B:activate", "C:enter", "C:activate"}));
  struct Want {
    UiElement* page;
    int32_t layer, order;
  };
  auto check = [&](std::vector<Want> wants) {
    ASSERT_EQ(ui_modal_count(), int32_t(wants.size()));
    for (size_t i = 0; i < wants.size(); ++i) {
      EXPECT_EQ(ui_manager_get()->modal_stack[i].page, wants[i].page) << i;
      EXPECT_EQ(backdrop(wants[i].page)->layer, wants[i].layer) << i;
      EXPECT_EQ(backdrop(wants[i].page)->depth_offset, wants[i].order) << i;
    }
  };
  check({{pa, 7, 0}, {pb, 7, 100}, {pc, 9, 200}});
  // The top page has the focus from the next flushing pass, and draws on 9.
  log.clear();
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"C:focus"}));
  EXPECT_EQ(ui_focus_get(), pc);
  EXPECT_EQ(entry_of(pc)->layer, 9);
  // Its blocker swallows a stray press that nothing of the page takes.
  UiElement* blocker = ui_manager_get()->modal_stack[2].blocker;
  UiInputEvent press = pointer(true, 900, 500);
  ui_pointer_route(&press);
  EXPECT_EQ(ui_pointer_route(&press), 1);
  EXPECT_EQ(ui_manager_get()->captured, blocker);
  press = pointer(false, 900, 500);
  ui_pointer_route(&press);
  UiInputEvent pad;
  pad.reserved_word = 0x08;
  EXPECT_EQ(ui_input_dispatch(&pad), 1);
  // Pop by page: B leaves; C moves down to order 100 and stays on 9.
  log.clear();
  ui_modal_pop_page(pb);
  EXPECT_EQ(log, (std::vector<std::string>{"B:deactivate", "B:leave"}));
  check({{pa, 7, 0}, {pc, 9, 100}});
  // Pop by serial: the serial's page only; then by tag.
  auto* pd = new Page(&log, "D");
  ui_modal_push(pd, 1);
  ui_modal_pop_by_serial(ui_element_get_serial(pc));
  check({{pa, 7, 0}, {pd, 9, 100}});
  ui_modal_pop_by_argument(1);
  EXPECT_EQ(ui_modal_count(), 0);
  EXPECT_EQ(ui_modal_any_open(), 0);
  // The popped pages go with the next flush.
  log.clear();
  step();
  for (const char* name : {"B:destroyed", "C:destroyed", "A:destroyed", "D:destroyed"})
    EXPECT_NE(std::find(log.begin(), log.end(), name), log.end()) << name;
}

TEST_F(UiInputTest, TheModalStackRefusesATwentyFirstPageAndAPageAlreadyOpen) {
  std::vector<Page*> pages;
  for (int i = 0; i < ui_constants::kModalCapacity; ++i) {
    pages.push_back(new Page(&log, "p" + std::to_string(i)));
    EXPECT_EQ(ui_modal_push(pages.back(), 0), 1);
  }
  EXPECT_EQ(ui_modal_push(pages[3], 0), 0) << "already open";
  auto* extra = new Page(&log, "extra");
  EXPECT_EQ(ui_modal_push(extra, 0), 0);
  EXPECT_EQ(ui_modal_count(), ui_constants::kModalCapacity);
  EXPECT_EQ(ui_modal_top(), pages.back());
  step();
  EXPECT_NE(std::find(log.begin(), log.end(), "extra:destroyed"), log.end()) << "a refused page is not leaked";
  ui_modal_clear();
}

// A target that logs its focus and may refuse it.
class Focusable : public UiFocusTarget {
 public:
  Focusable(std::vector<std::string>* log, std::string name, bool accepts)
      : log_(log), name_(std::move(name)), accepts_(accepts) {}
  void focus_gained() override { log_->push_back(name_ + "+"); }
  void focus_lost() override { log_->push_back(name_ + "-"); }
  bool accepts_focus() override { return accepts_; }
  UiFocusTarget* neighbour(int32_t) override { return next; }
  UiFocusTarget* next = nullptr;

 private:
  std::vector<std::string>* log_;
  std::string name_;
  bool accepts_;
};

TEST(UiFocusHolder, SwitchesGiveBacksMovesAndResets) {
  std::vector<std::string> log;
  UiFocusTarget none;
  Focusable a(&log, "a", true), b(&log, "b", true), refuses(&log, "r", false);
  UiFocusHolder h;
  ui_focus_holder_init(&h, &none);
  ui_focus_switch(&h, &refuses);
  EXPECT_EQ(h.current, &none);
  ui_focus_switch(&h, &a);
  ui_focus_switch(&h, &b);
  EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+"}));
  log.clear();
  ui_resource_ref_move(&h);
  EXPECT_EQ(h.current, &a);
  EXPECT_EQ(h.previous, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a+", "b-"}));
  log.clear();
  ui_resource_ref_move(&h);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(ui_focus_move(&h, 0)) << "no neighbour";
  a.next = &refuses;
  EXPECT_FALSE(ui_focus_move(&h, 1));
  a.next = &b;
  EXPECT_TRUE(ui_focus_move(&h, 1));
  EXPECT_EQ(h.current, &b);
  log.clear();
  ui_focus_reset(&h);
  EXPECT_EQ(h.current, &none);
  EXPECT_EQ(log, (std::vector<std::string>{"b-"}));
  log.clear();
  ui_focus_reset(&h);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(ui_focus_is_none());
}

}  // namespace
}  // namespace vantor
