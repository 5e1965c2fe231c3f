/*
 * Shows the records page for the item selected in the menu grid: three tier values with their
 * marks, the item's name, a turning preview model and two menu rows. build creates the widgets,
 * layout only places them, and update turns the preview, checks for completion and polls the
 * online request that build started. The item's data is copied from the grid into entry on
 * request; with no item selected the page still builds, with default tiers and without a name.
 * Input goes to the base first, and the hint and root list are then shown or hidden to match.
 */
#include "frontend/records/level_records_screen.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/bases/object_definition.h"
#include "core/text/action_queue.h"
#include "core/text/keyed_texts.h"
#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "data/records/player_record.h"
#include "data/records/player_record_profile.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/item_descriptor.h"
#include "frontend/model/menu_object.h"
#include "frontend/model_views/model_view.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/screen_pattern.h"
#include "game/flow/state_requests.h"
#include "platform/maths/vector_math.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/widgets/action_queue_views.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

MenuGridItem* grid_item_now() { return menu_object != nullptr ? grid_selected_item(menu_object) : nullptr; }

UiText* content_text(UiElement* parent, int32_t halign) {
  auto* text = new UiText;
  ui_text_set_halign(text, halign);
  if (parent != nullptr) parent->add_child(text);
  return text;
}

// The hint and the root list show while no list of the program is open.
void show_idle_parts(LevelRecordsScreen* s) {
  const uint8_t idle = global_list_empty() ? 1 : 0;
  if (s->hint_text != nullptr) ui_element_set_visible(s->hint_text, idle);
  if (s->root != nullptr) ui_element_set_visible(s->root, idle);
}

}  // namespace

// --- The preview ---

EntryPreview::EntryPreview() { ui_element_set_layer(this, fc::kEntryPreviewLayer); }

// Wraps by a single subtraction, which keeps the angle within one period as long as a step turns
// by less than a period. Carrying the excess over, instead of restarting at zero, keeps the motion
// even across the wrap.
float entry_preview_turn(float angle, float dt) {
  angle += fc::kEntryPreviewTurnSpeed * dt;
  if (angle > fc::kEntryPreviewPeriod) angle -= fc::kEntryPreviewPeriod;
  return angle;
}

// Measures the longest side of the axis-aligned box around the positions of all parts. Points
// spanning -2 to 3 in x, 0 to 1 in y and 0 to 4 in z give 5. A null definition or one without
// positions gives 0, which the caller must not divide by.
float entry_preview_extent(const ObjectDefinition* definition) {
  if (definition == nullptr) return 0.0f;
  float low[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::max()};
  float high[3] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                   std::numeric_limits<float>::lowest()};
  bool any = false;
  for (const DefinitionPart& part : definition->parts)
    for (uint32_t i = 0; i < part.position_count; ++i)
      for (int a = 0; a < 3; ++a) {
        low[a] = std::min(low[a], part.positions[i][a]);
        high[a] = std::max(high[a], part.positions[i][a]);
        any = true;
      }
  // With no position read, the box is still inverted and its sides would overflow to minus
  // infinity.
  if (!any) return 0.0f;
  return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
}

// Combines a fixed tilt about x and the current spin about y with the world matrix. The scale is
// applied to the first three rows of world only; the fourth is carried over unchanged. The third
// row takes -s, which flips the handedness: s of 0.5 gives row factors 0.5, 0.5 and -0.5.
Mat44 entry_preview_transform(const Mat44& world, float spin, float s) {
  const Vec4 up{0.0f, 1.0f, 0.0f, 0.0f};
  const Vec4 side{1.0f, 0.0f, 0.0f, 0.0f};
  Mat44 turn, tilt, rotation;
  rotation_from_axis_angle(&turn, &up, spin);
  rotation_from_axis_angle(&tilt, &side, fc::kEntryPreviewTilt);
  matrix_multiply(&rotation, &tilt, &turn);
  Mat44 scaled = world;
  for (int c = 0; c < 4; ++c) {
    scaled.m[0][c] *= s;
    scaled.m[1][c] *= s;
    scaled.m[2][c] *= -s;
  }
  Mat44 out;
  matrix_multiply(&out, &rotation, &scaled);
  return out;
}

void EntryPreview::update(float dt) {
  UiModelView::update(dt);
  // The angle advances before the instance test, so the spin goes on even while there is no model
  // to show.
  spin_angle = entry_preview_turn(spin_angle, dt);
  if (instance == nullptr) return;
  const float extent = entry_preview_extent(instance->definition);
  // Brings models of different sizes to the same longest side: an extent of 4 gives a quarter of
  // kEntryPreviewSize. An extent of 0 falls back to a factor of 1, which avoids the division by
  // zero.
  const float s = extent > 0.0f ? fc::kEntryPreviewSize / extent : 1.0f;
  // The matrix is kept in a member because its address is passed on below; a local would be gone
  // once update returns.
  shown = entry_preview_transform(*ui_element_world_matrix(this), spin_angle, s);
  ui_game_services().model_view_configure(instance, &shown, ui_element_shows_instance(this),
                                          ui_draw_group_for_layer(ui_element_effective_layer(this)));
}

// --- The page ---

LevelRecordsScreen::LevelRecordsScreen(int32_t page_id)
    : RecordsScreenBase(page_id, fc::kLevelRecordsName, ScreenRecord(1, fc::kPlainPageOpenSound).get()) {
  // The screen itself takes the pads' view buttons.
  ui_element_set_pointer_target(this, 1);
}

// The result points to the entry member, so the next successful call overwrites what an earlier
// caller still holds. On failure null is returned and entry keeps its old contents; has_entry
// tells the two cases apart.
const RecordsEntryRecord* LevelRecordsScreen::entry_record() {
  MenuGridItem* item = grid_item_now();
  GridItemDescriptor d;
  has_entry = item != nullptr && grid_item_descriptor(item->record, &d);
  if (!has_entry) return nullptr;
  entry.text_key = d.name_key;
  entry.slot = d.kind;
  for (int i = 0; i < 3; ++i) entry.tiers[i] = d.thresholds[i];
  return &entry;
}

int32_t LevelRecordsScreen::records_kind() { return fc::kLevelRecordsKind; }

UiElement* LevelRecordsScreen::create_content() {
  const RecordsEntryRecord* e = entry_record();
  char title[256];
  // With no item selected the title uses the name of kind 0.
  std::snprintf(title, 255, fc::kLevelRecordsTitleFormat, get_message_text(fc::kLevelRecordsTitleMessage),
                item_kind_name(e != nullptr ? e->slot : 0));
  title[255] = '\0';
  auto* label = new UiFramedLabel(title, 3, fc::kLevelRecordsFrameName, 2);
  label->set_size(fc::kLevelRecordsPanelWidth, fc::kLevelRecordsPanelHeight);
  label->refresh();
  return label;
}

void LevelRecordsScreen::build() {
  RecordsScreenBase::build();
  UiMenuColumn* list = ui_list_widget_create(this);
  row_89 = ui_list_widget_add_text_item(list, get_message_text(89));
  row_87 = ui_list_widget_add_text_item(list, get_message_text(fc::kRankingRowMessage));
  ui_screen_attach_root(this, list);
  UiElement* panel = content != nullptr ? content : this;
  for (int i = 0; i < 6; ++i) {
    // Each mark hangs in a holder of its own, and layout moves the holder: update sets the mark's
    // own matrix to identity every frame, so a position stored there would be lost.
    mark_holders[i] = new UiElement(fc::kLevelRecordsHolderName);
    panel->add_child(mark_holders[i]);
    marks[i] = new UiModelView;
    ui_model_view_create_instance(marks[i], fc::kLevelRecordsMarkShape, 1);
    ui_element_set_visible(marks[i], 1);
    mark_holders[i]->add_child(marks[i]);
  }
  const RecordsEntryRecord* e = entry_record();
  for (int i = 0; i < 3; ++i) {
    const uint64_t tier = e != nullptr ? e->tiers[i] : fc::kLevelRecordsDefaultTiers[i];
    tier_texts[i] = content_text(panel, 0);
    ui_text_set_font(tier_texts[i], 3);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, fc::kLevelRecordsTierFormat, format_number_grouped(tier));
    ui_text_set_string(tier_texts[i], buffer);
  }
  char hint[256];
  std::snprintf(hint, 256, fc::kLevelRecordsHintFormat, get_message_text(fc::kLevelRecordsHintMessage));
  hint[255] = '\0';
  hint_text = content_text(panel, 1);
  ui_text_set_valign(hint_text, 1);
  ui_text_set_string(hint_text, hint);
  // The name text exists only when an item was selected at build time, hence the null test in
  // layout.
  if (e != nullptr) {
    name_text = content_text(panel, 2);
    ui_text_set_string(name_text, text_lookup_by_key(e->text_key.c_str()));
  }
  preview = new EntryPreview;
  panel->add_child(preview);
  ui_model_view_create_instance(preview, fc::kEntryPreviewModel, 1);
  start_online();
}

void LevelRecordsScreen::layout() {
  RecordsScreenBase::layout();
  // A layout pass that comes before the content or the holders exist places nothing of this page.
  if (content == nullptr || mark_holders[0] == nullptr) return;
  const float r = content->top_offset();
  const float ya = r + fc::kLevelRecordsB - fc::kLevelRecordsA;
  const float yb = r + fc::kLevelRecordsB;
  const float yc = r + fc::kLevelRecordsC;
  const float* x = fc::kLevelRecordsMarkX;
  // The marks form a staircase aligned on the last column: 0 to 2 fill the first row, 3 and 4 the
  // second, and 5 stands alone in the third. tier_y below uses the same rows, so tier 0 goes with
  // three marks and tier 2 with one.
  const float at[6][2] = {{x[0], ya}, {x[1], ya}, {x[2], ya}, {x[1], yb}, {x[2], yb}, {x[2], yc}};
  for (int i = 0; i < 6; ++i) ui_element_set_centre(mark_holders[i], at[i][0], at[i][1]);
  const float tier_y[3] = {ya, yb, yc};
  for (int i = 0; i < 3; ++i)
    ui_element_set_position(tier_texts[i], fc::kLevelRecordsTierX, tier_y[i] + fc::kLevelRecordsTierDrop, 0.0f);
  if (preview != nullptr) ui_element_set_centre(preview, fc::kLevelRecordsPreviewX, r - fc::kLevelRecordsPreviewRise);
  float bounds[4] = {};
  ui_element_get_bounds(bounds, content);
  // Uses the width of the content, not its right edge, for the x position: bounds running from 100
  // to 500 give 400 less the inset.
  ui_element_set_position(hint_text, (bounds[2] - bounds[0]) - fc::kLevelRecordsHintInset, r + fc::kLevelRecordsHintRise,
                          0.0f);
  if (name_text != nullptr) {
    ui_element_set_scale_x(name_text, fc::kLevelRecordsNameScale);
    ui_element_set_scale_y(name_text, fc::kLevelRecordsNameScale);
    ui_element_set_position(name_text, r + fc::kLevelRecordsNameX, r - fc::kLevelRecordsNameRise, 0.0f);
  }
}

void LevelRecordsScreen::update(float dt) {
  RecordsScreenBase::update(dt);
  check_completion();
  static const Mat44 identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  for (UiModelView* mark : marks)
    if (mark != nullptr) ui_element_set_matrix(mark, &identity);
  poll_online();
}

bool LevelRecordsScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  if (RecordsScreenBase::handle_input(kind, event)) {
    // Input taken by the base may have opened or closed a list, so the visibility is brought up to
    // date at once; table_closed does the same for a closing table.
    show_idle_parts(this);
    return true;
  }
  // Only kind 1 input with the dialog bit set goes on to open the item's dialog; the null test has
  // to precede the read of the event's word.
  if (kind != 1 || event == nullptr || (event->reserved_word & fc::kLevelRecordsDialogBit) == 0) return false;
  MenuGridItem* item = grid_item_now();
  GridItemDescriptor d;
  if (item == nullptr || item->record == nullptr || !grid_item_descriptor(item->record, &d)) return false;
  item_info_dialog_open(d);
  return true;
}

void LevelRecordsScreen::table_closed() {
  RecordsScreenBase::table_closed();
  show_idle_parts(this);
}

bool LevelRecordsScreen::on_back() {
  // When the action queue refuses to go back, no event is dispatched and the call reports the
  // input as not handled.
  if (!action_queue_go_back()) return false;
  action_dispatch_event(&action_state, fc::kLevelRecordsBackEvent);
  return true;
}

bool LevelRecordsScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  // This calls UiScreen's handler directly, so any handling in RecordsScreenBase is bypassed.
  if (UiScreen::on_item_event(item, kind, event)) return true;
  if (item == nullptr) return false;
  if (item == row_87) {
    action_dispatch_event(&action_state, fc::kActionEntryRecords);
    return true;
  }
  if (item != row_89) return false;
  PlayerRecord* record = menu_active_player_record();
  // The entry becomes its table's choice in the player's record.
  grid_remember_chosen(menu_object, record);
  const bool pending = record != nullptr && entries_any_pending(*record, nullptr) != 0;
  // The play event needs a record with pending entries and a grid mode other than 2. Otherwise the
  // record's selected profile entry is reset to -1 and the id 10 action runs: pending entries in
  // mode 2 take this path, and so does a null record, with the reset left out.
  if (!pending || (menu_object != nullptr && menu_object->mode == 2)) {
    if (record != nullptr) record->set_i32(rec::selected_profile_entry, -1);
    action_invoke_id10(&action_state);
  } else {
    action_dispatch_event(&action_state, fc::kLevelRecordsPlayEvent);
  }
  return true;
}

LevelRecordsScreen* level_records_create(int32_t page_id) { return screen_create<LevelRecordsScreen>(page_id); }

// Passes the creating function instead of a finished page, leaving the creation to
// screen_open_swing.
void level_records_open(int32_t page_id) { screen_open_swing(&level_records_create, page_id); }

}  // namespace vantor
