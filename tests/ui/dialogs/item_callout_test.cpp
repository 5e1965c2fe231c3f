// The item callout beside the menu grid's selected item: its body goes to
// the side with room, its marks show the earned count, and its content
// modes run from the wait after a selection through the online services'
// states to the entries taken from the record table, which its two rows
// then show in their parity colours; the message box widens the body to its
// title and shows the awards, or the locked line and the requirement.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "ui/constants.h"
#include "ui/dialogs/item_callout.h"
#include "ui/elements/ui_animated_icon.h"
#include "ui/records/record_table.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_image.h"
#include "../ui_content_support.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

// The grid, the online services and the network clock as the callout reads
// them.
class CalloutGame : public FakeUiGame {
 public:
  bool grid_selected_item(UiGridItem* out) override {
    if (selected < 0) return false;
    *out = item;
    out->index = selected;
    return true;
  }
  bool menu_grid_item_anchor(Mat44* out) override {
    mat44_identity(out);
    out->m[3][0] = anchor_x;
    return true;
  }
  bool online_member_ready() override { return member_ready; }
  bool online_member_list_not_empty() override { return members; }
  int64_t own_item_score(int32_t) override { return own_score; }
  uint64_t net_time_now() override { return 1; }
  float net_time_elapsed(uint64_t) override { return elapsed; }
  void catalogue_request_friends(int32_t, int32_t, int32_t b) override { friends_asked.push_back(b); }

  int32_t selected = 3;
  UiGridItem item;
  float anchor_x = 0.0f;
  bool member_ready = false;
  bool members = false;
  int64_t own_score = 1234;
  float elapsed = 0.0f;
  std::vector<int32_t> friends_asked;
};

CatalogueRecord entry(int32_t position, bool own = false) {
  CatalogueRecord r;
  r.position = uint64_t(position);
  r.value = uint64_t(100 * position);
  r.is_own_entry = own ? 1 : 0;
  return r;
}

class UiItemCalloutTest : public UiTest {
 protected:
  static constexpr int32_t kTexts[] = {uc::kCalloutPlaceholder, uc::kCalloutPlaceholderAlternate,
                                       uc::kCalloutScoreMessage, uc::kCalloutLockedMessage};
  void SetUp() override {
    UiTest::SetUp();
    // The rows' three texts, told apart.
    for (int32_t id : kTexts)
      std::snprintf(message_texts[id].text, sizeof message_texts[id].text, "text %d", id);
    ui_game_services_set(&game);
    ui_table_columns_init(get_static_table_columns());
    callout = new UiItemCallout("callout");
    ui_dialog_build(callout, 0, 1, 1);
    ui_element_add_child(ui_manager_root_get(), callout);
  }
  void TearDown() override {
    ui_element_release(callout);
    ui_table_columns_init(get_static_table_columns());
    for (int32_t id : kTexts) message_texts[id].text[0] = '\0';
    UiTest::TearDown();
  }
  // The record table answers with these friends' entries.
  static void answer(std::vector<CatalogueRecord> items) {
    UiRecordTable* table = get_static_table_columns();
    table->views[2].items = std::move(items);
    table->pending = 0;
    table->clock = table->last_call_time + 1.0f;
  }
  void track() { ui_callout_track(callout, 0, 0, 0, 0.0f); }
  UiCalloutRow* row(int i) { return static_cast<UiCalloutRow*>(callout->list->rows[size_t(i)]); }
  // What a row shows: its placeholder or score line, else its entry's rank
  // or its number.
  std::string shows(int i) {
    UiCalloutRow* r = row(i);
    if (r->label != nullptr) return ui_text_get_string(r->label);
    if (r->entry.position != 0) return "entry " + std::to_string(r->entry.position);
    return r->value_text != nullptr ? std::string("number ") + ui_text_get_string(r->value_text) : "";
  }
  static std::string score_line(const char* value) {
    char line[256];
    std::snprintf(line, sizeof line, uc::kCalloutScoreFormat, get_message_text(uc::kCalloutScoreMessage), value);
    return line;
  }
  static std::string grouped(int64_t value) {
    char out[64];
    return format_number_grouped(out, sizeof out, value);
  }
  bool busy() const { return ui_element_get_visible_flag(callout->busy_icon) != 0; }
  int32_t earned_shown() const {
    int32_t n = 0;
    for (auto& mark : callout->marks) n += ui_element_get_visible_flag(mark[0]);
    return n;
  }
  int32_t marks_shown() const {
    int32_t n = 0;
    for (auto& mark : callout->marks) n += ui_element_get_visible_flag(mark[0]) + ui_element_get_visible_flag(mark[1]);
    return n;
  }

  CalloutGame game;
  UiItemCallout* callout = nullptr;
};

// Over the sample's fonts, which draw no line feed: the message's two lines
// stand one under the other, the marks under both.
class UiItemCalloutFontTest : public UiItemCalloutTest {
 protected:
  void SetUp() override {
    UiItemCalloutTest::SetUp();
    ui_setup_fonts_and_persistent_element();
  }
  UiServicesScope services_{sample_game_root()};
};

struct Extent {
  float top, bottom;
};
Extent extent_of(UiElement* e) {
  float b[4];
  ui_element_get_bounds(b, e);
  const float y = ui_element_world_matrix(e)->m[3][1];
  return {b[1] + y, b[3] + y};
}

TEST_F(UiItemCalloutFontTest, TheMessagesLinesStandOneUnderTheOtherAboveTheMarks) {
  ui_message_box_layout(callout, "1. SAMPLE PLAY", "MODE: TIMED", 2, 0, "100");
  ui_callout_track(callout, 0, 2, 0, 0.0f);
  // The text that shows each line.
  std::vector<UiText*> texts;
  std::vector<UiElement*> open = {callout};
  while (!open.empty()) {
    UiElement* e = open.back();
    open.pop_back();
    if (auto* t = dynamic_cast<UiText*>(e)) texts.push_back(t);
    open.insert(open.end(), e->children.begin(), e->children.end());
  }
  const auto showing = [&](const std::string& line) -> UiText* {
    for (UiText* t : texts)
      if (std::string(ui_text_get_string(t)).find(line) != std::string::npos) return t;
    return nullptr;
  };
  UiText* name = showing("1. SAMPLE PLAY");
  UiText* kind = showing("MODE: TIMED");
  ASSERT_NE(name, nullptr);
  ASSERT_NE(kind, nullptr);
  ASSERT_NE(name, kind) << "both lines in one text run together on one line";
  EXPECT_LE(extent_of(name).bottom, extent_of(kind).top);
  for (auto& mark : callout->marks) {
    for (UiImage* image : mark) {
      if (ui_element_get_visible_flag(image) == 0) continue;
      EXPECT_LE(extent_of(kind).bottom, extent_of(image).top);
    }
  }
}

// The body is never narrower than its least width and widens to a title
// that would pass its frame; it keeps that width from frame to frame.
TEST_F(UiItemCalloutFontTest, TheBodyWidensToALongTitle) {
  ui_message_box_layout(callout, "1. RUN", "MODE: TIMED", 0, 0, nullptr);
  ui_callout_track(callout, 0, 0, 0, 0.0f);
  EXPECT_FLOAT_EQ(ui_callout_body_width(callout), uc::kCalloutWidth);
  ui_message_box_layout(callout, "12. THE LONGEST RUN ACROSS THE WHOLE NORTHERN FIELD AND BACK AGAIN", "MODE: TIMED",
                        0, 0, nullptr);
  callout->update(0.0f);
  ui_callout_track(callout, 0, 0, 0, 0.0f);
  const float title = ui_element_bounds_width(callout->body->title);
  ASSERT_GT(title + uc::kCalloutCaptionMargin, uc::kCalloutWidth);
  EXPECT_FLOAT_EQ(ui_callout_body_width(callout), title + uc::kCalloutCaptionMargin);
}

TEST_F(UiItemCalloutTest, TheBodyGoesToTheSideWithRoomNearEitherScreenEdge) {
  const float w = ui_callout_body_width(callout);
  ASSERT_GT(w, 0.0f);
  // The anchor's x in clip space where the body just fits on the left.
  const float fits = (uc::kCalloutLeftLimit + w + uc::kCalloutAnchorGap) / 640.0f - 1.0f;
  const struct {
    const char* name;
    float anchor_x;  // in clip space, -1 the left screen edge
    int32_t side;
  } cases[] = {
      {"near the left edge", -0.95f, 2},
      {"just too little room on the left", fits - 1.0f / 640.0f, 2},
      {"just enough room on the left", fits + 1.0f / 640.0f, 1},
      {"the middle", 0.0f, 1},
      {"near the right edge", 0.95f, 1},
  };
  for (const auto& c : cases) {
    game.anchor_x = c.anchor_x;
    track();
    Vec4 at, panel;
    ui_element_get_position(&at, callout);
    ui_element_get_position(&panel, callout->panel);
    EXPECT_NEAR(at.x, 640.0f * (1.0f + c.anchor_x), 1e-3f) << c.name;
    EXPECT_EQ(callout->side, c.side) << c.name;
    // Side 1 lays the body left of the anchor, side 2 right of it; either
    // way it stays on the screen.
    const float left = at.x + panel.x;
    EXPECT_FLOAT_EQ(panel.x, c.side == 1 ? -uc::kCalloutAnchorGap - w : uc::kCalloutAnchorGap) << c.name;
    EXPECT_GE(left, 0.0f) << c.name;
    EXPECT_LE(left + w, 1280.0f) << c.name;
  }
  // A side given is kept; 4 and above change nothing.
  ui_callout_place(callout, 3);
  EXPECT_EQ(callout->side, 3);
  ui_callout_place(callout, 7);
  EXPECT_EQ(callout->side, 3);
}

TEST_F(UiItemCalloutTest, TheMarksShowTheEarnedCount) {
  for (int32_t count = -1; count <= 4; ++count) {
    ui_callout_layout_marks(callout, 0, count);
    const int32_t earned = count < 0 ? 0 : count > 3 ? 3 : count;
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(ui_element_get_visible_flag(callout->marks[i][0]), i < earned ? 1 : 0) << count << " " << i;
      EXPECT_EQ(ui_element_get_visible_flag(callout->marks[i][1]), i < earned ? 0 : 1) << count << " " << i;
    }
    EXPECT_EQ(ui_element_get_visible_flag(callout->mark_icon), 0) << count;
  }
  // With the icon: no marks, the icon and its text either side of the
  // centre line.
  ui_callout_layout_marks(callout, 1, 2);
  for (auto& mark : callout->marks)
    for (UiImage* image : mark) EXPECT_EQ(ui_element_get_visible_flag(image), 0);
  EXPECT_EQ(ui_element_get_visible_flag(callout->mark_icon), 1);
  EXPECT_EQ(ui_element_get_visible_flag(callout->mark_text), 1);
}

// The message box's awards are the earned marks; an item below its
// requirement shows the locked line under its title and the requirement
// beside the mark icon instead.
TEST_F(UiItemCalloutTest, TheMessageBoxShowsTheAwardsOrTheLockedLineAndTheRequirement) {
  const std::string locked = get_message_text(uc::kCalloutLockedMessage);
  const struct {
    const char* name;
    int32_t awards, below;
    const char* requirement;
    std::string line, mark_text;
    int32_t earned, marks;
    bool icon;
  } cases[] = {
      {"two awards", 2, 0, "100", "MODE: TIMED", uc::kCalloutMarkText, 2, 3, false},
      {"none yet", 0, 0, "100", "MODE: TIMED", uc::kCalloutMarkText, 0, 3, false},
      {"below the requirement", 0, 1, "100", locked, "100", 0, 0, true},
      {"below, no requirement line: the last kept", 3, 1, nullptr, locked, "100", 0, 0, true},
  };
  for (const auto& c : cases) {
    ui_message_box_layout(callout, "1. RUN", "MODE: TIMED", c.awards, c.below, c.requirement);
    EXPECT_EQ(ui_text_get_string(callout->title), c.line) << c.name;
    EXPECT_EQ(ui_text_get_string(callout->mark_text), c.mark_text) << c.name;
    EXPECT_EQ(earned_shown(), c.earned) << c.name;
    EXPECT_EQ(marks_shown(), c.marks) << c.name;
    EXPECT_EQ(ui_element_get_visible_flag(callout->mark_icon), c.icon ? 1 : 0) << c.name;
    EXPECT_EQ(callout->message_shown, 1) << c.name;
  }
}

// The slots are released up to the last loaded one, and only those marked
// loaded; the others keep their entries.
TEST_F(UiItemCalloutTest, ReleasingTheEntriesFreesOnlyTheLoadedSlotsUpToTheLastLoaded) {
  const struct {
    const char* name;
    int32_t last_loaded;
    uint8_t loaded[2];
    bool kept[2];
  } cases[] = {
      {"none loaded yet", -1, {1, 1}, {true, true}},
      {"the first only", 0, {1, 1}, {false, true}},
      {"both", 1, {1, 1}, {false, false}},
      {"the first not marked loaded", 1, {0, 1}, {true, false}},
  };
  for (const auto& c : cases) {
    for (int k = 0; k < 2; ++k) {
      callout->slots[k].entries[0] = new CatalogueRecord(entry(k + 1));
      callout->slots[k].count = 1;
      callout->slots[k].loaded = c.loaded[k];
    }
    callout->last_loaded_slot = c.last_loaded;
    ui_callout_release_entries(callout);
    for (int k = 0; k < 2; ++k) {
      UiCalloutEntrySlot& slot = callout->slots[k];
      EXPECT_EQ(slot.entries[0] != nullptr, c.kept[k]) << c.name << " " << k;
      EXPECT_EQ(slot.count, c.kept[k] ? 1 : 0) << c.name << " " << k;
      delete slot.entries[0];
      slot.entries[0] = nullptr;
      slot.count = 0;
      slot.loaded = 0;
    }
  }
  callout->last_loaded_slot = 0;
}

TEST_F(UiItemCalloutTest, TheContentModesRunFromTheWaitToTheEntries) {
  EXPECT_EQ(callout->mode, 0);
  EXPECT_EQ(callout->row_count(), 0);
  // An item not loaded yet: the busy icon for the wait, nothing asked.
  ui_callout_show_for_selection(callout, 1, nullptr);
  EXPECT_EQ(callout->mode, 1);
  EXPECT_TRUE(busy());
  game.elapsed = uc::kCalloutWaitTime * 0.5f;
  track();
  EXPECT_EQ(callout->mode, 1);
  // The wait over with the members not ready: mode 2, still busy.
  game.members = true;
  game.elapsed = uc::kCalloutWaitTime * 2.0f;
  track();
  EXPECT_EQ(callout->mode, 2);
  EXPECT_TRUE(busy());
  EXPECT_TRUE(game.friends_asked.empty());
  // Ready: the friends are asked for the selected item.
  game.member_ready = true;
  track();
  EXPECT_EQ(callout->mode, 3);
  EXPECT_EQ(game.friends_asked, (std::vector<int32_t>{3}));
  // Pending, nothing is taken; answered, the two entries around the
  // player's own.
  track();
  EXPECT_EQ(callout->mode, 3);
  answer({entry(1), entry(2), entry(3), entry(4, true), entry(5)});
  track();
  EXPECT_EQ(callout->mode, 5);
  EXPECT_FALSE(busy());
  const UiCalloutEntrySlot& slot = callout->slots[3];
  EXPECT_EQ(slot.count, 2);
  EXPECT_EQ(slot.own_row, 1);
  EXPECT_EQ(slot.entries[0]->position, 3u);
  EXPECT_EQ(callout->list->shown_rows, 2);
  EXPECT_EQ(shows(0), "entry 3");
  EXPECT_EQ(shows(1), "entry 4");
  // Another item, no online service at all: the player's own score.
  game.selected = 4;
  game.member_ready = game.members = false;
  ui_callout_show_for_selection(callout, 1, nullptr);
  track();
  EXPECT_EQ(callout->mode, 4);
  // The score row without a score, then the player's best.
  EXPECT_EQ(shows(0), score_line(get_message_text(uc::kCalloutPlaceholder)));
  EXPECT_EQ(shows(1), score_line(grouped(1234).c_str()));
  // Back to the loaded item: its entries at once, no wait.
  game.selected = 3;
  ui_callout_show_for_selection(callout, 1, nullptr);
  EXPECT_EQ(callout->mode, 5);
  EXPECT_EQ(callout->wait_timer, 0u);
  EXPECT_FALSE(busy());
  // A refresh asks again even for a loaded item; it keeps two entries at
  // most, the own one first when it heads the list.
  game.member_ready = true;
  ui_callout_refresh(callout);
  EXPECT_EQ(callout->mode, 3);
  answer({entry(1, true), entry(2), entry(3)});
  track();
  EXPECT_EQ(callout->slots[3].count, 2);
  EXPECT_EQ(callout->slots[3].own_row, 0);
  EXPECT_EQ(callout->slots[3].entries[1]->position, 2u);
  // Closed: the wait stops.
  ui_callout_show_for_selection(callout, 0, nullptr);
  EXPECT_EQ(callout->wait_timer, 0u);
  EXPECT_EQ(callout->shown, 0);
}

TEST_F(UiItemCalloutTest, TheRowsOfTheLoadedModeShowEntriesPlaceholdersOrTheItemsRecord) {
  const std::string none = get_message_text(uc::kCalloutPlaceholder);
  const std::string no_own = get_message_text(uc::kCalloutPlaceholderAlternate);
  const struct {
    const char* name;
    std::vector<CatalogueRecord> entries;
    bool item_record;
    std::string row0, row1;
  } cases[] = {
      {"only the player's own", {entry(7, true)}, false, none, "entry 7"},
      {"two, none the player's", {entry(1), entry(2)}, false, "entry 1", no_own},
      {"two, none the player's, the item's record", {entry(1), entry(2)}, true, "number " + grouped(55), no_own},
      {"the player's second, the item's record", {entry(1), entry(2, true)}, true, "number " + grouped(55), "entry 2"},
      {"none", {}, false, none, no_own},
  };
  for (const auto& c : cases) {
    UiCalloutEntrySlot& slot = callout->slots[3];
    ui_callout_release_entries(callout);
    slot.own_row = -1;
    for (size_t k = 0; k < c.entries.size(); ++k) {
      slot.entries[k] = new CatalogueRecord(c.entries[k]);
      slot.count += 1;
      if (c.entries[k].is_own_entry != 0) slot.own_row = int32_t(k);
    }
    slot.loaded = 1;
    callout->last_loaded_slot = 3;
    callout->has_item_name = c.item_record ? 1 : 0;
    callout->item_value = 55;
    callout->mode = 5;
    for (int i = 0; i < 2; ++i) row(i)->entry = CatalogueRecord{};
    ui_list_view_fill_rows(callout->list);
    EXPECT_EQ(shows(0), c.row0) << c.name;
    EXPECT_EQ(shows(1), c.row1) << c.name;
    // Even rows and odd rows in their two colours, whatever they show.
    for (int i = 0; i < 2; ++i) {
      ASSERT_NE(row(i)->frame, nullptr);
      const Vec4 want = ui_colour_palette[i == 0 ? uc::kCalloutFrameColour : uc::kCalloutRowOddColour];
      const Vec4& got = row(i)->frame->colour;
      EXPECT_TRUE(got.x == want.x && got.y == want.y && got.z == want.z && got.w == want.w) << c.name << " " << i;
    }
  }
}

}  // namespace
}  // namespace vantor
