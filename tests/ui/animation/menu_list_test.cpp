// The menu column, the text panel's input pump and the page base: the
// list's input rules and deferred delivery, the panel's keys and pad moves,
// the page's sound, listener and the panel host it fills.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/text/action_queue.h"
#include "ui/animation/stage_transitions.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/constants.h"
#include "ui/widgets/ui_item.h"
#include "ui/toolkit/ui_screen.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

// A screen whose back answer is set by the test and that logs the items it
// gets.
class Screen : public UiScreen {
 public:
  explicit Screen(ElementParams* p) : UiScreen(nullptr, "screen", p) {}
  bool on_back() override { return back_answer; }
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override {
    got.push_back(item);
    kinds.push_back(kind);
    // Copied by value, so a test can compare the event after the call that delivered it has
    // returned.
    events.push_back(*event);
    return true;
  }
  bool back_answer = false;
  std::vector<UiElement*> got;
  std::vector<int32_t> kinds;
  std::vector<UiInputEvent> events;
};

// The game's input: the held buttons the test scripts.
class ScriptedGame : public FakeUiGame {
 public:
  void input_event_read(FrontEndInput* e) override {
    *e = FrontEndInput{};
    // Everything but the button mask stays at its default, so no other input can move the menu.
    e->mask = buttons;
  }
  uint32_t buttons = 0;
};

UiInputEvent key(uint32_t k) {
  UiInputEvent e;
  // The list reads its key bits from this word: 0x02 accepts, 0x04 is previous, 0x08 is next and
  // 0x40 is back.
  e.reserved_word = k;
  e.axis_left_vertical = 0.25f;  // a word the list must hand over unchanged
  return e;
}

class MenuListTest : public UiTest {
 protected:
  // Builds a shown screen holding a three-entry menu. The page is created silent and the recorder
  // is cleared last, so a test starts with no sounds from the set-up.
  void SetUp() override {
    UiTest::SetUp();
    ElementParams p;
    element_params_init(&p, 0, ui_constants::kPageSilent);
    screen = new Screen(&p);
    list = ui_list_widget_create(screen);
    for (const char* t : {"one", "two", "three"}) items.push_back(ui_list_widget_add_text_item(list, t));
    ui_screen_attach_root(screen, list);
    ui_stage_show(screen, ui_new_element_c());
    step();
    SoundRecorder::clear();
  }
  std::vector<uint32_t> sounds() { return SoundRecorder::take(); }
  SoundRecorder recorder;
  Screen* screen = nullptr;
  UiMenuColumn* list = nullptr;
  std::vector<UiListTextEntry*> items;
};

// Sound 25 marks a move or a back the screen did not handle, 26 a refused accept or a handled
// back, and 27 an accept. Combined keys show the precedence: 0x0C is 0x04 with 0x08, and from
// entry 1 it goes to 0, so previous wins; 0x42 is 0x40 with 0x02, and it accepts.
TEST_F(MenuListTest, InputMovesAcceptsAndBacksByTheRules) {
  struct Case {
    const char* name;
    int32_t selected_before;
    uint32_t key;
    int32_t kind_of_event;
    bool disable_selected, lock_selected, back_answer;
    bool handled;
    int32_t selected_after;
    std::vector<uint32_t> sounds;
    bool pending;
  } cases[] = {
      {"next", 0, 0x08, 1, false, false, false, true, 1, {25}, false},
      {"next at the end", 2, 0x08, 1, false, false, false, true, 2, {}, false},
      {"previous at the first", 0, 0x04, 1, false, false, false, true, 0, {}, false},
      {"previous wins over next", 1, 0x0C, 1, false, false, false, true, 0, {25}, false},
      {"no selection, accept", -1, 0x02, 1, false, false, false, false, -1, {}, false},
      {"accept a disabled entry", 1, 0x02, 1, true, false, false, true, 1, {26}, false},
      {"accept a locked entry", 1, 0x02, 1, false, true, false, true, 1, {26}, false},
      {"accept", 1, 0x02, 1, false, false, false, true, 1, {27}, true},
      {"accept wins over back", 1, 0x42, 1, false, false, true, true, 1, {27}, true},
      {"back, handled", 1, 0x40, 1, false, false, true, true, 1, {26}, false},
      {"back, not handled", 1, 0x40, 1, false, false, false, true, 1, {25}, false},
      {"a pointer kind", 1, 0x08, 3, false, false, false, false, 1, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An accepting case leaves an entry pending and the flash running, and the list swallows input
    // during the flash. Both are reset here, or the next case would fail for the wrong reason.
    list->pending = -1;
    ui_colour_blink_stop(&list->blink0);
    list->select_index(c.selected_before);
    for (UiListTextEntry* e : items) {
      ui_element_set_enabled(e, 1);
      e->kind = 0;
    }
    if (c.selected_before >= 0) {
      ui_element_set_enabled(items[size_t(c.selected_before)], c.disable_selected ? 0 : 1);
      // Kind 2 makes the entry locked: it stays enabled, yet accepting it is refused just like a
      // disabled one.
      items[size_t(c.selected_before)]->kind = c.lock_selected ? 2 : 0;
    }
    screen->back_answer = c.back_answer;
    // Cleared after the selection is prepared, so only sounds made by handle_input are compared.
    SoundRecorder::clear();
    const UiInputEvent e = key(c.key);
    EXPECT_EQ(list->handle_input(c.kind_of_event, &e), c.handled);
    EXPECT_EQ(list->selected, c.selected_after);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(list->pending != -1, c.pending);
  }
}

// Accepting only starts the flash and marks the entry as pending. The screen gets its item event
// from a later step, together with the event that accepted it, and pending then returns to -1.
TEST_F(MenuListTest, AnAcceptedItemReachesTheScreenOnlyAfterTheFlash) {
  list->select_index(2);
  UiInputEvent e = key(0x02);
  e.axis_right_vertical = 0.5f;
  ASSERT_EQ(ui_input_dispatch(&e), 1);
  EXPECT_TRUE(ui_colour_blink_is_active(&list->blink0));
  int steps = 0;
  // The limit of 200 steps ends the loop if the item never arrives; the size check below then
  // fails instead of the test hanging.
  while (screen->got.empty() && steps < 200) {
    // Every event is swallowed while the flash runs.
    const UiInputEvent down = key(0x08);
    EXPECT_TRUE(list->handle_input(1, &down));
    EXPECT_EQ(list->selected, 2);
    step();
    ++steps;
  }
  ASSERT_EQ(screen->got.size(), 1u);
  EXPECT_EQ(screen->got[0], items[2]);
  EXPECT_EQ(screen->kinds[0], 1);
  EXPECT_EQ(std::memcmp(&screen->events[0], &e, sizeof e), 0) << "an exact copy of the accepting event";
  EXPECT_GE(steps, 6 * 6) << "six phases of the blink";
  EXPECT_EQ(list->pending, -1);
}

TEST_F(MenuListTest, AppendsSelectTheFirstEntryAndAThirtyFirstIsRefused) {
  list->select_index(2);
  ui_list_widget_add_text_item(list, "four");
  // Entry 2 was selected, so this shows that an append moves the selection back to the first
  // entry.
  EXPECT_EQ(list->selected, 0);
  while (list->count < ui_constants::kListEntryCapacity) ui_list_widget_add_text_item(list, "more");
  EXPECT_EQ(ui_list_widget_add_text_item(list, "too many"), nullptr);
  EXPECT_EQ(list->count, ui_constants::kListEntryCapacity);
  step();  // the refused entry goes with the flush
}

TEST_F(MenuListTest, ASelectionChangeIsAnnouncedOnceOnTheNextUpdate) {
  ActionQueue* q = action_queue_get();
  action_queue_clear(q);
  // The announcement is written into the newest queue entry's extra word, so the queue needs an
  // entry before the selection changes.
  action_queue_append(q, 3, 0);
  list->select_index(1);
  list->select_index(2);
  step();
  // Two changes fell between updates, 1 and then 2, and only the final selection is seen.
  EXPECT_EQ(q->entries[q->count - 1].extra, 2);
  // A planted value: if the next update announced again, it would overwrite the 9 with 2.
  q->entries[q->count - 1].extra = 9;
  step();
  EXPECT_EQ(q->entries[q->count - 1].extra, 9) << "no change, no announcement";
  action_queue_clear(q);
}

TEST_F(MenuListTest, ATextPanelBeingCurrentStillLetsThePadReachTheMenu) {
  ScriptedGame game;
  ui_game_services_set(&game);
  ASSERT_NE(ui_text_panel_current(), nullptr) << "attaching the root made one";
  game.buttons = 0x08;
  step();
  EXPECT_EQ(list->selected, 1);
  step();
  EXPECT_EQ(list->selected, 1) << "a held button gives its key once";
  // A step with nothing held is needed first. The earlier 0x08 was still down, and a held button
  // gives no second key.
  game.buttons = 0;
  step();
  game.buttons = 0x08 | 0x02;  // two keys at once: the first mask that matches
  step();
  // Still 1 because only the confirm key was delivered; the down key pressed with it was dropped.
  EXPECT_EQ(list->selected, 1);
  EXPECT_NE(list->pending, -1) << "confirm comes first in the masks";
  // The scripted game is a local object, so the fixture's own game must be put back before it goes
  // out of scope.
  ui_game_services_set(&game_);
}

// With three items, up from 0 gives 2 and down from 2 gives 0. With two or fewer the ends hold,
// and a move that changes nothing is silent. A selection outside the items, such as -1 or 5, still
// ends on a valid index: up from -1 among three gives 1.
TEST(TextPanelPad, MovesWrapAboveTwoItemsAndPlayTheirSound) {
  SoundRecorder recorder;
  struct Case {
    int32_t items, before;
    uint32_t key;
    int32_t after;
    std::vector<uint32_t> sounds;
  } cases[] = {
      {3, 0, kUiKeyUp, 2, {25}},     {3, 2, kUiKeyDown, 0, {25}}, {2, 0, kUiKeyUp, 0, {}},
      {2, 1, kUiKeyDown, 1, {}},     {1, 0, kUiKeyDown, 0, {}},   {3, -1, kUiKeyUp, 1, {25}},
      {3, -1, kUiKeyDown, 0, {25}},  {2, -1, kUiKeyUp, 0, {25}},  {2, -1, kUiKeyDown, 1, {25}},
      {3, 5, kUiKeyDown, 1, {25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items from " << c.before);
    ui_text_panel_reset();
    UiTextPanel* panel = ui_text_panel_create(3, nullptr, nullptr, 0, nullptr, 0);
    for (int i = 0; i < c.items; ++i) ui_text_panel_add_item(panel, "x", nullptr, nullptr, 0);
    // The selection lives outside the panel, in an array indexed by the number the panel was
    // created with, here 3. It is set after the items are added so that the case's value is the
    // one the key acts on.
    text_panel_selection[3] = c.before;
    // A non-zero phase makes the restart visible: a move that plays its sound must bring the
    // highlight back to 0.
    panel->highlight_phase = 0.7f;
    SoundRecorder::clear();
    UiInputEvent e;
    e.reserved_word = c.key;
    ui_text_panel_pad_input(panel, &e);
    EXPECT_EQ(text_panel_selection[3], c.after);
    EXPECT_EQ(SoundRecorder::take(), c.sounds);
    if (!c.sounds.empty()) { EXPECT_EQ(panel->highlight_phase, 0.0f); }
  }
  ui_text_panel_reset();
  UiTextPanel* panel = ui_text_panel_create(0, nullptr, nullptr, 0, nullptr, 0);
  // Adding returns the new item's index. Once the panel is full it returns -1 and the count stays
  // as it was.
  for (int i = 0; i < kTextPanelItems; ++i) EXPECT_EQ(ui_text_panel_add_item(panel, "x", nullptr, nullptr, 0), i);
  EXPECT_EQ(ui_text_panel_add_item(panel, "x", nullptr, nullptr, 0), -1);
  EXPECT_EQ(panel->item_count, kTextPanelItems);
  ui_text_panel_reset();
}

TEST_F(MenuListTest, APageDestroyedStopsBeingTheQueuesListener) {
  ActionQueue* q = action_queue_get();
  ElementParams p;
  element_params_init(&p, 0, 0);  // sound 0 plays: only 201 is silent
  SoundRecorder::clear();
  auto* page = new UiPage(nullptr, "page", &p);
  EXPECT_EQ(SoundRecorder::take(), (std::vector<uint32_t>{0}));
  EXPECT_EQ(q->current_page, page);
  ui_element_release(page);
  // The queue's pointer is checked after a step, since a released element goes with the flush that
  // the step runs.
  step();
  EXPECT_EQ(q->current_page, nullptr);
}

// Whatever its size, the content's middle is the content point after a
// layout; without content, a recentre only clears the pending bit.
TEST_F(MenuListTest, AContentPageKeepsItsContentOnTheContentPoint) {
  ElementParams p;
  element_params_init(&p, 0, ui_constants::kPageSilent);
  auto* page = new UiContentPage(nullptr, "page", &p);
  // Set by hand so the recentre has a bit to clear while the page still has no content.
  page->page_flags |= kPageCentrePending;
  ui_content_page_recentre(page);
  EXPECT_EQ(page->page_flags & kPageCentrePending, 0);
  EXPECT_EQ(page->content, nullptr);

  auto* item = new UiItem;
  ui_content_page_set_content(page, item, 400.0f, 300.0f);
  EXPECT_EQ(item->parent, page);
  EXPECT_EQ(item->width, 400.0f);
  EXPECT_EQ(item->height, 300.0f);
  for (const auto [w, h] : {std::pair{400.0f, 300.0f}, std::pair{120.0f, 50.0f}, std::pair{900.0f, 610.0f}}) {
    item->set_size(w, h);
    // The new size alone is not enough for this check; the layout places the content again. At 120
    // by 50 its corner must lie 60 left of and 25 above the content point, and at 900 by 610 it
    // must lie 450 and 305 away.
    page->layout();
    Vec4 at;
    ui_element_get_position(&at, item);
    EXPECT_EQ(at.x + w / 2, ui_constants::kScreenCentreX) << w;
    EXPECT_EQ(at.y + h / 2, ui_constants::kContentCentreY) << h;
  }
  // The page itself covers the screen, so the pointer reaches it anywhere.
  float b[4];
  ui_element_get_bounds(b, page);
  EXPECT_EQ(b[2] - b[0], ui_constants::kScreenWidth);
  EXPECT_EQ(b[3] - b[1], ui_constants::kScreenHeight);
  ui_element_release(page);
  step();
}

TEST(PanelHostBars, ATitleOrSubtitleReplacingAnotherIsStored) {
  UiPanelHost host;
  host.content_root = nullptr;
  UiHeaderBar bar(&host);
  ui_header_bar_set_subtitle(&bar, "first", 0);
  ui_header_bar_set_subtitle(&bar, "second", 0);
  EXPECT_STREQ(bar.subtitle, "second");
  ui_header_bar_set_title(&bar, "a title", 0);
  ui_header_bar_set_title(&bar, "another", 0);
  EXPECT_STREQ(bar.title, "another");
  const std::string longer(200, 'x');
  ui_header_bar_set_title(&bar, longer.c_str(), 0);
  // The 200 characters are cut to 127, and the stored title is still zero-terminated, as strlen
  // requires.
  EXPECT_EQ(std::strlen(bar.title), 127u);
}

}  // namespace
}  // namespace vantor
