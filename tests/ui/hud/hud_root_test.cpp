// The in-play HUD: which panel each region holds by game flow and game mode,
// the rival panel's corner, the second flag byte, the score panel following
// the own score, the layer's markers over its stage notifications and the
// regions sliding their contents in from their kinds' start offsets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/text/message_texts.h"
#include "render/random/random_tables.h"
#include "ui/constants.h"
#include "ui/animation/easing.h"
#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_counters.h"
#include "ui/hud/hud_layer.h"
#include "ui/hud/hud_mode_panels.h"
#include "ui/hud/hud_panels.h"
#include "ui/hud/hud_root.h"
#include "ui/hud/hud_rows.h"
#include "ui/hud/hud_slot.h"
#include "ui/hud/hud_status.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/dialogs/missing_controller_page.h"
#include "ui/elements/user_row_element.h"
#include "ui/text/ui_text.h"
#include "ui/ui_content_support.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/ui_image.h"

namespace vantor {
namespace {

// An eighth of a second is exact in binary, so repeated steps add up without rounding: eight of
// them are exactly one second.
constexpr float kDt = 0.125f;

// The play as the HUD reads it: the flow, the mode, the own score and three
// award thresholds.
class FakeHudGame : public FakeUiGame {
 public:
  uint32_t flow_state_id() override { return flow; }
  int32_t script_game_mode() override { return mode; }
  int64_t own_score() override { return score; }
  int32_t own_team_count() override { return 2; }
  bool award_service_present() override { return true; }
  // Tiers outside the table are held at its ends: -1 gives 1000 and 3 gives 20000.
  uint32_t award_threshold(int32_t tier) override { return thresholds[tier < 0 ? 0 : tier > 2 ? 2 : tier]; }
  // Reaching is inclusive: a score of exactly 1000 has reached tier 0.
  uint8_t award_reached(int32_t tier) override { return score >= award_threshold(tier) ? 1 : 0; }

  // Finds the lowest record strictly above the given score, whatever order the records are in.
  // With records of 12000 and 1500, a score of 1500 gives 12000, because an equal score does not
  // count. Of two equal records the first is kept, and out is written only when one is found.
  bool rival_record_find(int64_t above, UiRivalRecord* out) override {
    const UiRivalRecord* best = nullptr;
    for (const UiRivalRecord& r : records)
      if (r.score > above && (best == nullptr || r.score < best->score)) best = &r;
    if (best != nullptr) *out = *best;
    return best != nullptr;
  }

  std::vector<UiRivalRecord> records;  // the catalogue's records of the item
  uint32_t flow = 0;
  int32_t mode = 0;
  int64_t score = 0;
  uint32_t thresholds[3] = {1000, 5000, 20000};
};

class HudTest : public UiTest {
 protected:
  // The services and the frame counter are set before ui_setup, so the UI is built with this game
  // and frame 0 already in place.
  void SetUp() override {
    ui_game_services_set(&hud_game_);
    ui_frame_counter_set(0);
    ui_setup();
  }
  // The root hung under the screen parent, so the manager deletes it.
  UiHudRoot* make_root() {
    UiHudRoot* root = ui_hud_root_create();
    ui_manager_screen_parent_get()->add_child(root);
    return root;
  }
  // Left, top, right, bottom. The expected corners of the rival panel are worked out from these
  // numbers, so they must stay equal to what the fake returns.
  float frame_[4] = {64, 36, 1216, 684};  // the fake's third rectangle
  FakeHudGame hud_game_;
};

// An empty slot counts as not holding a T, since a dynamic_cast of a null pointer gives null.
template <typename T>
bool holds(const UiHudSlot* slot) {
  return dynamic_cast<T*>(ui_hud_slot_get_content(slot)) != nullptr;
}

TEST_F(HudTest, EachFlowAndModeFillsTheRegionsAndPlacesTheRivalPanel) {
  enum Slot1 { kGeneral, kMode5, kMode6 };
  enum Rival { kNone, kTopRight, kBottomLeft };
  // Three choices that do not depend on one another: the flow places the rival panel, the mode
  // picks slot 1's panel, and the flag is 0 for mode 2 alone. Flows 2 and 3 put the rival top
  // right, flow 6 leaves it out, and the other flows listed put it bottom left.
  struct Case {
    uint32_t flow;
    int32_t mode;
    Slot1 slot1;
    Rival rival;
    uint8_t flag;
  } cases[] = {
      {0, 0, kGeneral, kBottomLeft, 1}, {1, 2, kGeneral, kBottomLeft, 0}, {2, 5, kMode5, kTopRight, 1},
      {3, 6, kMode6, kTopRight, 1},     {3, 2, kGeneral, kTopRight, 0},   {6, 5, kMode5, kNone, 1},
      {6, 0, kGeneral, kNone, 1},       {7, 6, kMode6, kBottomLeft, 1},   {5, 4, kGeneral, kBottomLeft, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flow " << c.flow << " mode " << c.mode);
    // Flow and mode have to be set before the root is made: the panels are checked below before
    // any update has run.
    hud_game_.flow = c.flow;
    hud_game_.mode = c.mode;
    UiHudRoot* root = make_root();
    // Creating the root is enough to make it the current HUD.
    EXPECT_EQ(play_hud_current, root);
    EXPECT_TRUE(holds<UiHudScorePanel>(root->slots[0]));
    EXPECT_EQ(ui_hud_slot_get_content(root->slots[0]), root->main_panel);
    switch (c.slot1) {
      case kGeneral: EXPECT_TRUE(holds<UiHudGeneralPanel>(root->slots[1])); break;
      case kMode5: EXPECT_TRUE(holds<UiHudMode5Panel>(root->slots[1])); break;
      case kMode6: EXPECT_TRUE(holds<UiHudMode6Panel>(root->slots[1])); break;
    }
    // The local HUD leaves region 4 empty.
    EXPECT_EQ(ui_hud_slot_get_content(root->slots[4]), nullptr);
    float b[4] = {};
    switch (c.rival) {
      case kNone:
        EXPECT_EQ(root->rival_panel, nullptr);
        EXPECT_TRUE(holds<UiHudAwardPanel>(root->slots[2]));
        EXPECT_EQ(ui_hud_slot_get_content(root->slots[3]), nullptr);
        break;
      case kTopRight:
        ASSERT_NE(root->rival_panel, nullptr);
        // Slot 2 takes the rival panel; no award panel at all.
        EXPECT_EQ(ui_hud_slot_get_content(root->slots[2]), root->rival_panel);
        EXPECT_EQ(ui_hud_slot_get_content(root->slots[3]), nullptr);
        ui_element_get_bounds(b, root->rival_panel);
        // Row 3 of the matrix holds the translation. The panel's right edge meets the frame's, so
        // x is 1216 less the panel's width: a panel 200 wide would stand at 1016. Its top is the
        // frame's, 36.
        EXPECT_FLOAT_EQ(root->rival_panel->local_transform.m[3][0], frame_[2] - (b[2] - b[0]));
        EXPECT_FLOAT_EQ(root->rival_panel->local_transform.m[3][1], frame_[1]);
        break;
      case kBottomLeft:
        ASSERT_NE(root->rival_panel, nullptr);
        EXPECT_TRUE(holds<UiHudAwardPanel>(root->slots[2]));
        EXPECT_EQ(ui_hud_slot_get_content(root->slots[3]), root->rival_panel);
        ui_element_get_bounds(b, root->rival_panel);
        EXPECT_FLOAT_EQ(root->rival_panel->local_transform.m[3][0], frame_[0]);
        // Here the bottom edges meet: y is 684 less the panel's height, so a panel 100 high would
        // stand at 584.
        EXPECT_FLOAT_EQ(root->rival_panel->local_transform.m[3][1], frame_[3] - (b[3] - b[1]));
        break;
    }
    // The status panel hangs under slot 2's content.
    ASSERT_NE(root->status_panel, nullptr);
    // The parent is whatever slot 2 holds, the award panel or the rival panel, so slot 2 must be
    // filled before the status panel is hung.
    EXPECT_EQ(ui_element_get_parent(root->status_panel), ui_hud_slot_get_content(root->slots[2]));
    // The flag is read after an update, which is where the root takes it from the game mode.
    root->update(kDt);
    EXPECT_EQ(ui_hud_flag_get(root), c.flag);
    ui_element_release(root);
    step(kDt);
    // The global must not keep pointing at a released root; the next case makes a new one.
    EXPECT_EQ(play_hud_current, nullptr);
  }
}

TEST_F(HudTest, TheSecondFlagByteFollowsTheModeWordOnEveryUpdate) {
  UiHudRoot* root = make_root();
  // Goes into mode 2 twice, stays in it once and leaves it twice, so a flag that latched or merely
  // toggled would fail.
  for (int32_t mode : {0, 2, 5, 2, 2, 7}) {
    hud_game_.mode = mode;
    root->update(kDt);
    EXPECT_EQ(ui_hud_flag_get(root), mode == 2 ? 0 : 1) << mode;
  }
}

TEST_F(HudTest, TheScorePanelShowsTheOwnScoreAndFollowsIt) {
  UiHudRoot* root = make_root();
  auto* panel = static_cast<UiHudScorePanel*>(root->main_panel);
  root->on_stage_enter_begin(nullptr);  // the regions show their contents
  hud_game_.score = 0;
  step(kDt);
  EXPECT_STREQ(ui_text_get_string(panel->score_counter->number), "0");
  hud_game_.score = 1234567;
  // One step shows the whole new score; the counter does not run up to it.
  step(kDt);
  EXPECT_STREQ(ui_text_get_string(panel->score_counter->number), "1,234,567");
  // The counter keeps the plain number beside its text, which has the thousands separators.
  EXPECT_EQ(panel->score_counter->value, 1234567);
  // A falling score is followed too, so the panel cannot be holding on to the highest one seen.
  hud_game_.score = 42;
  step(kDt);
  EXPECT_STREQ(ui_text_get_string(panel->score_counter->number), "42");
}

// Builds a catalogue record. The copy takes the characters without the terminating zero, and
// name_length carries the count: 4 for "BETA".
UiRivalRecord rival(const char* name, int64_t score) {
  UiRivalRecord r;
  r.name_length = int32_t(std::strlen(name));
  std::memcpy(r.name, name, size_t(r.name_length));
  r.text = name;
  r.score = score;
  return r;
}

TEST_F(HudTest, TheRivalPanelShowsTheNextRecordAboveTheOwnScore) {
  // Flow 0 hides the panel when no record lies above the own score; in flow 2 the panel stands
  // without one. At 1500 the own score equals ALPHA's, so BETA's 12,000 is next, and at 12000
  // nothing is left above it.
  struct Case {
    uint32_t flow;
    bool records;
    int64_t score;
    bool panel_shown;
    const char* counter;  // null: the record's counter hidden
  } cases[] = {
      {0, false, 0, false, nullptr},  {0, true, 0, true, "1,500"},    {0, true, 1500, true, "12,000"},
      {0, true, 12000, false, nullptr}, {2, false, 0, true, nullptr}, {3, true, 2000, true, "12,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flow " << c.flow << " score " << c.score);
    hud_game_.flow = c.flow;
    hud_game_.score = c.score;
    hud_game_.records.clear();
    // The higher record comes first in the list, so taking the first match would show 12,000 at a
    // score of 0 instead of 1,500.
    if (c.records) hud_game_.records = {rival("BETA", 12000), rival("ALPHA", 1500)};
    UiHudRoot* root = make_root();
    root->on_stage_enter_begin(nullptr);
    step(kDt);
    UiHudRivalPanel* panel = root->rival_panel;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->visible, c.panel_shown ? 1 : 0);
    // An icon row of the first variant over the score row and the spare
    // third row; the score row stands with or without a record.
    UiHudRowPanel* rows = panel->row_panel;
    EXPECT_EQ(rows->variant, 0);
    EXPECT_EQ(rows->first_row_kind, 1);
    for (UiHudRowElement* row : rows->rows) ASSERT_NE(row, nullptr);
    EXPECT_EQ(rows->rows[1]->visible, 1);
    // With no record the panel, when it stands, says so in its name row.
    EXPECT_EQ(panel->empty_text->visible, c.counter != nullptr ? 0 : 1);
    if (c.counter != nullptr) {
      EXPECT_EQ(panel->record_counter->visible, 1);
      EXPECT_EQ(panel->rival_card->visible, 1);
      EXPECT_STREQ(ui_text_get_string(panel->record_counter->number), c.counter);
    } else {
      EXPECT_EQ(panel->record_counter->visible, 0);
      EXPECT_EQ(panel->rival_card->visible, 0);
      EXPECT_EQ(ui_text_get_string(panel->empty_text), std::string(get_message_text(hud_constants::kRivalNoneMessage)));
    }
    ui_element_release(root);
    step(kDt);
  }
}

TEST_F(HudTest, TheLayerHangsUnderTheScreenParentAndFollowsItsStageNotifications) {
  // Puts something into the random tables, so that the layer's leave has values to clear.
  random_tables().counters[0] = 5;
  random_tables().tables[1].push_back(9);
  auto* layer = new UiHudLayer;
  UiElement* parent = ui_manager_screen_parent_get();
  parent->add_child(layer);
  ASSERT_NE(layer->display_root, nullptr);
  EXPECT_EQ(ui_element_get_parent(layer->display_root), layer);
  EXPECT_NE(dynamic_cast<UiHudRoot*>(layer->display_root), nullptr);

  layer->on_stage_enter_begin(nullptr);
  // Entering: already current, not shown yet.
  EXPECT_EQ(hud_layer_current, layer);
  EXPECT_EQ(hud_shown, 0);
  // The two markers are set at different moments: hud_layer_current when the enter begins,
  // hud_shown when it ends.
  layer->on_stage_enter_end(nullptr);
  EXPECT_EQ(hud_shown, 1);

  // A second layer's enter replaces the marker; the first one's leave still
  // clears it.
  auto* second = new UiHudLayer;
  parent->add_child(second);
  second->on_stage_enter_begin(nullptr);
  EXPECT_EQ(hud_layer_current, second);

  // Leaving mirrors entering: hud_shown falls when the leave begins and hud_layer_current is
  // cleared when it ends. Neither step asks whether the leaving layer is the current one.
  layer->on_stage_leave_begin(nullptr);
  EXPECT_EQ(hud_shown, 0);
  EXPECT_EQ(hud_layer_current, second);
  // The beginning of the leave also resets the random tables: the entry and the count put in above
  // are gone and the setting is 8.
  EXPECT_TRUE(random_tables().tables[1].empty());
  EXPECT_EQ(random_tables().counters[0], 0);
  EXPECT_EQ(random_tables().setting, 8);
  layer->on_stage_leave_end(nullptr);
  EXPECT_EQ(hud_layer_current, nullptr);
  ui_element_release(layer);
  ui_element_release(second);
  step(kDt);
}

TEST_F(HudTest, EnteringSlidesEachContentInFromItsKindsStartOffset) {
  hud_game_.flow = 0;  // slots 0 to 3 hold contents
  auto* layer = new UiHudLayer;
  ui_manager_screen_parent_get()->add_child(layer);
  layer->on_stage_enter_begin(nullptr);
  PlayHud* hud = layer->display_root;
  step(kDt);
  // The share of the start offset still left after one step: 1 when the slide begins and 0 when it
  // is done.
  const float eased = 1.0f - ease_in_out_cubic(kDt / ui_constants::kTransitionDuration, 0, 1, 1);
  for (int32_t kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    UiElement* content = ui_hud_slot_get_content(hud->slots[kind]);
    ASSERT_NE(content, nullptr);
    // The slide moves a carrier element between the slot and its content. The content's own
    // transform stays free for its place in the region, such as the rival panel's corner.
    UiElement* carrier = ui_element_get_parent(content);
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(ui_element_get_parent(carrier), hud->slots[kind]);
    Vec4 start;
    // Slot index and kind are the same number for these four regions, so one loop variable serves
    // both.
    ASSERT_TRUE(ui_hud_slot_start_offset(kind, &start));
    EXPECT_NEAR(carrier->local_transform.m[3][0], start.x * eased, 1e-2f);
    EXPECT_NEAR(carrier->local_transform.m[3][1], start.y * eased, 1e-2f);
  }
  // With the first step this makes 0.625 seconds, by which time the transition must be over. The
  // checks then ask for exactly 0, so the slide has to end on its target and not just near it.
  for (int i = 0; i < 4; ++i) step(kDt);
  for (int32_t kind = 0; kind < 4; ++kind) {
    UiElement* carrier = ui_element_get_parent(ui_hud_slot_get_content(hud->slots[kind]));
    EXPECT_EQ(carrier->local_transform.m[3][0], 0.0f) << kind;
    EXPECT_EQ(carrier->local_transform.m[3][1], 0.0f) << kind;
  }
  // The leave clears the global layer marker before the layer it points at is released.
  layer->on_stage_leave_begin(nullptr);
  layer->on_stage_leave_end(nullptr);
  ui_element_release(layer);
  step(kDt);
}

TEST_F(HudTest, AKindWithoutARegionCutsItsContentIn) {
  auto* slot = new UiHudSlot(9);
  ui_manager_screen_parent_get()->add_child(slot);
  auto* content = new UiElement;
  ui_hud_slot_set_content(slot, content);
  Vec4 start;
  // Kind 9 has no start offset, and the false return is how a slot learns that there is nothing to
  // slide from.
  EXPECT_FALSE(ui_hud_slot_start_offset(9, &start));
  ui_hud_slot_show(slot);
  step(kDt);
  UiElement* carrier = ui_element_get_parent(content);
  ASSERT_NE(carrier, nullptr);
  // The slot still runs a stage with the carrier as its root; what is missing is the movement, so
  // the carrier is in place after the first step.
  EXPECT_EQ(slot->stage_ref->stage->root, carrier);
  EXPECT_EQ(carrier->local_transform.m[3][0], 0.0f);
  ui_element_release(slot);
  step(kDt);
}

TEST_F(HudTest, FocusOnTheLayerClosesTheFrontEndPanel) {
  UiPanelHost* host = ui_panel_host_get();
  ASSERT_NE(host, nullptr);
  // The initialiser zeroes the rest of the array, so what follows "Title" reads as empty text.
  char texts[3 * 128] = "Title";
  ui_panel_host_open(host, texts);
  // Fills the second text and the description as well, so that the checks after the close can tell
  // a reset field from one that was never set.
  ui_panel_host_set_text(host, "Second");
  UiHeaderDescription description{};
  std::strcpy(description.first, "About");
  description.kind = 2;
  ui_panel_host_show_description(host, &description);
  // Without this check the test could pass on a panel that had never opened.
  ASSERT_EQ(host->open, 1);
  auto* layer = new UiHudLayer;
  ui_manager_screen_parent_get()->add_child(layer);
  layer->focus_gained();
  // Closed, with the title's texts reset and no description left.
  EXPECT_EQ(host->open, 0);
  EXPECT_EQ(host->header_bar->title[0], '\0');
  EXPECT_EQ(host->header_bar->second_text[0], '\0');
  EXPECT_EQ(host->header_bar->subtitle[0], '\0');
  EXPECT_EQ(host->header_bar->description.kind, 0);
  EXPECT_EQ(host->header_bar->title_panel, nullptr);
  ui_element_release(layer);
  step(kDt);
}

// A controller going missing asks for it with a modal row; its focus brings
// the front end's bars up with its hint, over play as in the front end, and
// the HUD closes them again when the focus comes back to it.
TEST_F(HudTest, AMissingControllerPageShowsTheFrontEndPanelUntilTheHudHasTheFocus) {
  UiPanelHost* host = ui_panel_host_get();
  ASSERT_NE(host, nullptr);
  // The page is tried with and without a HUD layer under it; the layer stays null for the front
  // end.
  for (const bool in_play : {true, false}) {
    SCOPED_TRACE(in_play ? "in play" : "front end");
    UiHudLayer* layer = nullptr;
    if (in_play) {
      layer = new UiHudLayer;
      ui_manager_screen_parent_get()->add_child(layer);
      layer->on_stage_enter_begin(nullptr);
      layer->focus_gained();
    }
    // The panel must start closed, or the page could not be shown to be what opens it.
    ASSERT_EQ(host->open, 0);
    for (uint8_t kind : {uint8_t(0), uint8_t(1)}) {
      auto* page = new MissingControllerPage(kind);
      page->prepare();
      page->focus_gained();
      EXPECT_EQ(host->open, 1);
      // The page goes before the layer gets the focus back, in the order in which a player would
      // close it.
      ui_element_release(page);
      if (layer != nullptr) {
        layer->focus_gained();
        EXPECT_EQ(host->open, 0);
      }
      // In the front end no layer closes the panel, so the test does, and the next kind starts
      // from a closed one. In play it is closed already and the call changes nothing the test
      // reads.
      ui_panel_host_close(host, 0);
    }
    if (layer != nullptr) {
      layer->on_stage_leave_begin(nullptr);
      layer->on_stage_leave_end(nullptr);
      ui_element_release(layer);
    }
    step(kDt);
  }
}

// Side by side in one row: only the columns count (the glyphs reach past
// the text's measured height).
bool overlap(const Box& a, const Box& b) { return a.l < b.r && b.l < a.r; }

// With the sample's fonts and images, so texts and marks have their sizes.
class HudContentTest : public UiContentTest {
 protected:
  // The game is set after the base set-up, not before it as in HudTest, so that hud_game_ is the
  // last one installed.
  void SetUp() override {
    UiContentTest::SetUp();
    ui_game_services_set(&hud_game_);
  }
  FakeHudGame hud_game_;
};

TEST_F(HudContentTest, TheAwardRowsBarMarksAndCaptionDoNotCoverEachOther) {
  hud_game_.flow = 6;  // no rival panel: the award panel takes slot 2
  // message_texts is global, so the whole slot is copied here and put back at the end; other tests
  // read the same caption.
  const MessageTextSlot kept = message_texts[hud_constants::kGoalCaptionMessage];
  std::strcpy(message_texts[hud_constants::kGoalCaptionMessage].text, "TARGET:");
  UiHudRoot* root = ui_hud_root_create();
  ui_manager_screen_parent_get()->add_child(root);
  auto* panel = dynamic_cast<UiHudAwardPanel*>(ui_hud_slot_get_content(root->slots[2]));
  ASSERT_NE(panel, nullptr);
  root->on_stage_enter_begin(nullptr);
  // One score below the first threshold, one between the first and second, and one above the last:
  // none, one and all three of the marks are reached.
  for (int64_t score : {int64_t(0), int64_t(1500), int64_t(25000)}) {
    SCOPED_TRACE(testing::Message() << "score " << score);
    hud_game_.score = score;
    // One second of steps, so the slide in is over before the boxes are measured.
    for (int i = 0; i < 8; ++i) step(kDt);
    const Box caption = screen_box(panel->upper_text);
    const Box bar = screen_box(panel->bar_body[0]);
    EXPECT_FALSE(overlap(bar, caption));
    for (int i = 0; i < 3; ++i) {
      // Each tier has two images, one for reached and one for pending, so the one that counts for
      // the overlap is chosen by what is visible.
      UiImage* mark = ui_element_is_visible(panel->reached_marks[i]) ? panel->reached_marks[i] : panel->pending_marks[i];
      const Box m = screen_box(mark);
      EXPECT_FALSE(overlap(m, caption)) << "mark " << i;
      EXPECT_FALSE(overlap(m, bar)) << "mark " << i;
    }
  }
  message_texts[hud_constants::kGoalCaptionMessage] = kept;
}

// Nothing is entered or stepped here: the counters must hang in the right place as soon as the
// root is built.
TEST_F(HudContentTest, TheStatusCountersHangBelowTheAwardRows) {
  hud_game_.flow = 6;
  UiHudRoot* root = ui_hud_root_create();
  ui_manager_screen_parent_get()->add_child(root);
  auto* panel = dynamic_cast<UiHudAwardPanel*>(ui_hud_slot_get_content(root->slots[2]));
  auto* status = dynamic_cast<UiHudStatusPanel*>(root->status_panel);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(status, nullptr);
  const Box rows = screen_box(panel);
  // Makes sure the panel has a height, since an empty box would make the next comparison say
  // little.
  EXPECT_GT(rows.b, rows.t);
  // Compares the counter's origin, taken from the translation row of its world matrix, with the
  // bottom of the rows, so the counter needs no measured size.
  EXPECT_GE(ui_element_world_matrix(status->counter_a)->m[3][1], rows.b);
}

}  // namespace
}  // namespace vantor
