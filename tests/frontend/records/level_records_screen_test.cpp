// The level records page: its tiers and name from the grid's selected
// entry (the fixed tiers without one), the records of the entry asked for
// and shown or reported empty, its rows and buttons, the grid's records
// button that opens it, and the turning preview's step and fit.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <array>
#include <vector>

#include "core/bases/object_definition.h"
#include "core/text/action_queue.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/item_descriptor.h"
#include "frontend/constants.h"
#include "frontend/records/level_records_screen.h"
#include "frontend/screens/item_screens.h"
#include "game/flow/state_requests.h"
#include "online/services/online_services.h"
#include "ui/records/record_table.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_image_box.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/elements/ui_animated_icon.h"
#include "ui/toolkit/ui_focus_holder.h"
#include "core/text/message_texts.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "../front_fixture.h"
#include "../screen_band.h"
#include "../../ui/ui_test_support.h"

namespace vantor::testing {
namespace {


class LevelRecordsTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    ui_game_services_set(&game_);
    ui_setup();
    ui_table_columns_init(get_static_table_columns());
    grid_->table = catalogue({{}, {}});
    grid_->menu_grid_set_mode(3, 13);
    descriptors().clear();
    for (int i = 0; i < 2; ++i) {
      GridItemDescriptor d;
      d.name_key = "item";
      d.value_word = 40 + uint32_t(i);
      d.thresholds[0] = 300000;
      d.thresholds[1] = 20000;
      d.thresholds[2] = 1000;
      descriptors()[catalogue_entry_data(grid_.get(), i)] = d;
    }
    grid_item_descriptor_source_set(&from_table);
    action_table_destroy(&action_state);
    action_table_construct(&action_state);
    action_queue_clear(action_queue_get());
    action_queue_set_flag(action_queue_get(), 0);
    // Every row only records that it opened.
    for (int32_t i = 0; i < int32_t(rows_.size()); ++i)
      rows_[size_t(i)] = {i, 0, [](int32_t action, int32_t) { opened().push_back(action); }};
    action_table_install(rows_.data(), rows_.size());
    opened().clear();
  }
  static std::vector<int32_t>& opened() {
    static std::vector<int32_t> list;
    return list;
  }
  void TearDown() override {
    action_table_install(nullptr, 0);
    grid_item_descriptor_source_set(nullptr);
    action_table_destroy(&action_state);
    action_table_construct(&action_state);
    menu_object = nullptr;
    grid_.reset();
    ui_table_columns_init(get_static_table_columns());
    ui_teardown();
    ui_modal_clear();
    ui_game_services_set(nullptr);
  }
  static std::string text(UiText* t) { return t != nullptr ? ui_text_get_string(t) : "(none)"; }

  FakeUiGame game_;
  std::unique_ptr<CatalogueGrid> grid_ = std::make_unique<CatalogueGrid>();
  SoundRecorder sounds_;
  std::array<ActionRecord, frontend_constants::kActionCount> rows_{};
};

TEST_F(LevelRecordsTest, TheTiersAndNameComeFromTheSelectedEntryElseTheFixedTiersWithoutAName) {
  const struct {
    bool selected;
    const char* tiers[3];
    bool named;
  } cases[] = {
      {true, {"300,000", "20,000", "1,000"}, true},
      {false, {"1,000", "2,000", "3,000"}, false},
  };
  for (const auto& c : cases) {
    menu_object = c.selected ? grid_.get() : nullptr;
    LevelRecordsScreen* s = level_records_create(frontend_constants::kActionLevelRecords);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(text(s->tier_texts[i]), c.tiers[i]) << c.selected;
    EXPECT_EQ(s->name_text != nullptr, c.named);
    // Six marks, each the mark shape in its own holder on the content panel.
    for (int i = 0; i < 6; ++i) {
      ASSERT_NE(s->marks[i], nullptr);
      EXPECT_EQ(ui_element_get_parent(s->marks[i]), s->mark_holders[i]);
      EXPECT_EQ(ui_element_get_parent(s->mark_holders[i]), s->content);
    }
    ASSERT_NE(s->preview, nullptr);
    // Offline: no request, the status says why.
    EXPECT_EQ(s->status_mode(), 3);
    EXPECT_EQ(s->request_running, 0);
    // The dialog button needs a selected entry.
    UiInputEvent dialog{};
    dialog.reserved_word = frontend_constants::kLevelRecordsDialogBit;
    EXPECT_EQ(s->handle_input(1, &dialog), c.selected);
    EXPECT_EQ(ui_modal_count(), c.selected ? 1 : 0);
    ui_modal_clear();
    s->destroy(1);
  }
}

TEST_F(LevelRecordsTest, TheEntrysRecordsAreAskedForThenShownOrReportedEmpty) {
  menu_object = grid_.get();
  LevelRecordsScreen* s = level_records_create(frontend_constants::kActionLevelRecords);
  UiRecordTable* t = get_static_table_columns();
  const struct {
    int32_t view;
    int records;
    int32_t mode;
  } cases[] = {{2, 3, 1}, {2, 0, 2}, {0, 2, 1}};
  for (const auto& c : cases) {
    s->view = c.view;
    ASSERT_TRUE(s->request_records());
    EXPECT_EQ(t->current_view, c.view);
    EXPECT_EQ(t->request_key, 40);
    t->pending = 0;
    t->views[c.view].items.assign(size_t(c.records), CatalogueRecord{});
    s->check_completion();
    EXPECT_EQ(s->request_running, 1) << "the table waits its least age first";
    t->clock = t->last_call_time + 100.0f;
    s->check_completion();
    EXPECT_EQ(s->request_running, 0);
    EXPECT_EQ(s->status_mode(), c.mode) << c.view << "/" << c.records;
    EXPECT_EQ(s->row_count(), c.records);
    // The caption's status text goes with an empty table.
    ASSERT_NE(s->caption_frame->caption, nullptr);
    EXPECT_EQ(ui_element_get_visible_flag(s->caption_frame->caption), c.records > 0 ? 1 : 0) << c.records;
  }
  menu_object = nullptr;
  EXPECT_FALSE(s->request_records()) << "no selected entry, nothing asked";
  s->destroy(1);
}

// The table is the status panel on the caption frame, beside the content;
// the page takes the pads itself and keeps the services' notices quiet
// while it polls them; the table button hands the focus to the table and
// hides the caption's parts.
TEST_F(LevelRecordsTest, TheTableHangsOnTheCaptionFrameAndTakesTheFocusFromTheTableButton) {
  menu_object = grid_.get();
  OnlineServices* services = get_online_services();
  ASSERT_NE(services, nullptr);
  services->notifications_suspended = 0;
  LevelRecordsScreen* s = level_records_create(frontend_constants::kActionLevelRecords);
  EXPECT_EQ(services->notifications_suspended, 1);
  EXPECT_EQ(ui_element_is_pointer_target(s), 1);
  ASSERT_NE(s->status_panel, nullptr);
  EXPECT_EQ(ui_element_get_parent(s->status_panel), static_cast<UiElement*>(s->caption_frame));
  EXPECT_EQ(ui_element_get_parent(s->caption_frame), static_cast<UiElement*>(s));
  EXPECT_EQ(ui_element_get_parent(s->content), static_cast<UiElement*>(s));
  EXPECT_STREQ(ui_text_get_string(ui_framed_label_get_title(s->caption_frame)), get_message_text(86));
  EXPECT_LE(screen_rect_of(s->caption_frame).right, screen_rect_of(s->content).left)
      << "the table stands left of the content";
  // Rows in the table: the table button takes the focus.
  UiRecordTable* t = get_static_table_columns();
  ASSERT_TRUE(s->request_records());
  t->pending = 0;
  t->views[s->view].items.assign(3, CatalogueRecord{});
  t->clock = t->last_call_time + 100.0f;
  s->check_completion();
  ASSERT_EQ(s->status_mode(), 1);
  UiInputEvent table{};
  table.reserved_word = frontend_constants::kRankingFocusTableBit;
  EXPECT_TRUE(s->handle_input(1, &table));
  EXPECT_EQ(ui_element_get_visible_flag(s->caption_frame->caption), 0);
  EXPECT_EQ(ui_element_get_visible_flag(s->icon_group), 0);
  s->table_closed();
  EXPECT_EQ(ui_element_get_visible_flag(s->caption_frame->caption), 1);
  EXPECT_EQ(ui_element_get_visible_flag(s->icon_group), 1);
  ui_focus_reset(&ui_focus_holder);
  s->destroy(1);
}

TEST_F(LevelRecordsTest, TheRowsPostTheRankingOrStartPlayAndBackStepsTheQueue) {
  menu_object = grid_.get();
  LevelRecordsScreen* s = level_records_create(frontend_constants::kActionLevelRecords);
  EXPECT_TRUE(s->on_item_event(s->row_87, 1, nullptr));
  EXPECT_EQ(opened(), std::vector<int32_t>{frontend_constants::kActionEntryRecords});
  action_state.current_id = 3;
  const size_t chosen = PlayerRecord::cursor(uint32_t(grid_->mode_index)) + rec::cursor_selected_level;
  player().set_i32(chosen, -1);
  EXPECT_TRUE(s->on_item_event(s->row_89, 1, nullptr));
  EXPECT_EQ(action_state.current_id, 10) << "play starts for the entry";
  EXPECT_EQ(player().i32(chosen), grid_selected_item(grid_.get())->element_index) << "its table's choice";
  EXPECT_FALSE(s->on_item_event(nullptr, 1, nullptr));
  action_queue_clear(action_queue_get());
  EXPECT_FALSE(s->on_back()) << "nothing to step back to";
  s->destroy(1);
}

// The caption's icon is the next view's; ready services start the request
// the page waits for, failing ones show why and stop it; the table letting
// the focus go brings the caption's parts back.
TEST_F(LevelRecordsTest, TheServicesNoticesStartOrStopTheRequestAndTheIconsFollow) {
  menu_object = grid_.get();
  LevelRecordsScreen* s = level_records_create(frontend_constants::kActionLevelRecords);
  auto shown = [](UiElement* e) { return e != nullptr && ui_element_get_visible_flag(e) != 0; };
  for (int32_t view : {2, 0, 1}) {
    s->view = view;
    s->update_caption();
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(shown(s->view_icons[i]), i == (view + 1) % 3) << view << "/" << i;
  }
  // Offline the status hides the icons.
  EXPECT_EQ(s->status_mode(), 3);
  EXPECT_FALSE(shown(s->icon_group));
  s->on_refresh();
  EXPECT_EQ(s->request_running, 0) << "not waiting: nothing asked";
  s->waiting_for_services = 1;
  s->on_refresh();
  EXPECT_EQ(s->request_running, 1);
  EXPECT_EQ(s->status_mode(), 0);
  EXPECT_TRUE(shown(s->busy_icon));
  EXPECT_EQ(s->waiting_for_services, 1);
  s->on_reset(0);
  EXPECT_EQ(s->request_running, 0);
  EXPECT_EQ(s->status_mode(), 3);
  EXPECT_FALSE(shown(s->busy_icon));
  ui_element_set_visible(s->hint_text, 0);
  s->table_closed();
  EXPECT_TRUE(shown(s->icon_group));
  EXPECT_TRUE(shown(s->image_box));
  EXPECT_TRUE(shown(s->hint_text));
  s->destroy(1);
}

TEST_F(LevelRecordsTest, TheGridsRecordsButtonOpensThePageForAnEntryWithoutItsBadgeStart) {
  menu_object = grid_.get();
  selected_table_set(grid_->mode_index);
  action_state.current_id = 3;
  GridItemDetailsScreen* g = grid_details_create(0);
  UiInputEvent records{};
  records.reserved_word = kUiKeyRecords;
  EXPECT_TRUE(g->handle_input(1, &records));
  EXPECT_EQ(opened(), std::vector<int32_t>{frontend_constants::kActionLevelRecords});
  ui_element_release(g);
}

TEST(EntryPreview, TheTurnWrapsByOnePeriodAndTheFitTakesTheLargestExtent) {
  const float period = frontend_constants::kEntryPreviewPeriod;
  const float speed = frontend_constants::kEntryPreviewTurnSpeed;
  EXPECT_FLOAT_EQ(entry_preview_turn(0.0f, 1.0f), speed);
  EXPECT_NEAR(entry_preview_turn(period - 0.1f, 0.5f), speed * 0.5f - 0.1f, 1e-5f);
  EXPECT_LE(entry_preview_turn(period, 0.0f), period);

  float first_largest[2][3] = {{-4.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 2.0f}};
  float third_largest[2][3] = {{0.0f, 0.0f, -1.0f}, {1.0f, 1.0f, 5.0f}};
  const struct {
    float (*positions)[3];
    float extent;
  } cases[] = {{first_largest, 8.0f}, {third_largest, 6.0f}};
  for (const auto& c : cases) {
    ObjectDefinition d;
    DefinitionPart part;
    part.positions = c.positions;
    part.position_count = 2;
    d.parts.push_back(part);
    EXPECT_FLOAT_EQ(entry_preview_extent(&d), c.extent);
    d.parts.front().positions = nullptr;
  }
  EXPECT_EQ(entry_preview_extent(nullptr), 0.0f);
  ObjectDefinition empty;
  EXPECT_EQ(entry_preview_extent(&empty), 0.0f);

  // No turn: the world rows scaled by s, s and -s, the translation kept.
  Mat44 world = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, 6, 7, 1}}};
  const Mat44 m = entry_preview_transform(world, 0.0f, 2.0f);
  EXPECT_FLOAT_EQ(m.m[3][0], 5.0f);
  EXPECT_FLOAT_EQ(m.m[3][1], 6.0f);
  EXPECT_FLOAT_EQ(m.m[0][0], 2.0f);
}

}  // namespace
}  // namespace vantor::testing
