/*
 * Assembles roster entries and lines them up in the bottom row. Constructing an entry builds it
 * completely: the record is copied, the row panel made, and the marker and card are then placed
 * from the row positions. Later calls change the card through the entry, which remembers the last
 * number so that it can return once the message goes. The bottom row takes finished entries, since
 * it measures them while it is being constructed.
 */
#include "ui/hud/hud_roster.h"

#include <algorithm>

#include "core/text/message_texts.h"
#include "ui/hud/hud_cards.h"
#include "ui/hud/hud_counters.h"
#include "ui/hud/hud_rows.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace hc = hud_constants;

UiHudRosterEntry::UiHudRosterEntry(const UiObjectRecord* source) : UiElement(hc::kRosterEntryName) {
  ui_hud_roster_entry_build(this, source);
}

// Bounds come from the row panel alone, so the extent of the card does not alter the size of the
// entry.
void UiHudRosterEntry::update_bounds() { ui_element_bounds_from(this, rows); }

UiHudRosterEntry* ui_hud_roster_entry_create(const UiObjectRecord* record) { return new UiHudRosterEntry(record); }

namespace {

// The y of row n's centre line in the row panel's space.
float row_centre_y(const UiHudRowPanel* rows, int32_t n) {
  // A missing row counts as y 0. Otherwise a row at y 46 with an anchor of 20 gives 66.
  if (rows->rows[n] == nullptr) return 0.0f;
  Vec4 at;
  ui_element_get_position(&at, rows->rows[n]);
  return at.y + ui_hud_row_anchor_y(rows, n);
}

}  // namespace

void ui_hud_roster_entry_build(UiHudRosterEntry* entry, const UiObjectRecord* record) {
  // Copied first, because the card below is created from the entry's own copy and the caller's
  // record may be a local, as in UiHudParticipants::build.
  entry->record = *record;
  entry->message_mode = 0;
  entry->build_flag = 1;
  entry->marker_shown = 0;
  entry->rows = new UiHudRowPanel;
  ui_element_add_child(entry, entry->rows);
  // Variant 2 for both icon rows: the second icon family on row 0, the first on row 1, and the
  // hidden element as row 2.
  ui_hud_row_panel_set_rows(entry->rows, 2, 1, 0, 4);
  // The marker stands just before the name line.
  entry->marker = new UiImage;
  ui_image_set_texture(entry->marker, hc::kRosterMarkerImage, 1);
  ui_element_set_visible(entry->marker, 0);
  float b[4];
  // Measured after the texture is set, since the x below subtracts the marker's width: with
  // kRosterEntryX at 60 and a marker 16 wide it stands at 44.
  ui_element_get_bounds(b, entry->marker);
  UiElement* row0 = entry->rows->rows[0];
  (row0 != nullptr ? row0 : entry->rows)->add_child(entry->marker);
  ui_element_set_position_vcentred(entry->marker, hc::kRosterEntryX - (b[2] - b[0]),
                                   ui_hud_row_anchor_y(entry->rows, 0));
  // The card's name line on row 0, its total and count on row 1.
  entry->card = ui_participant_card_create(&entry->record);
  ui_element_set_depth_offset(entry->card, 1);
  ui_element_add_child(entry, entry->card);
  ui_element_set_position(entry->card, hc::kRosterEntryX, 0.0f, 0.0f);
  // Needs the rows laid out already, which ui_hud_row_panel_set_rows does before it returns.
  ui_participant_card_place_lines(entry->card, row_centre_y(entry->rows, 0), row_centre_y(entry->rows, 1));
  entry->last_number = 0;
}

void ui_hud_roster_entry_set_record(UiHudRosterEntry* entry, const UiObjectRecord* record) {
  entry->record = *record;
  ui_participant_card_set_record(entry->card, &entry->record);
}

void ui_hud_roster_entry_show_marker(UiHudRosterEntry* entry, uint8_t shown) {
  if (shown == entry->marker_shown) return;
  ui_element_set_visible(entry->marker, shown);
  entry->marker_shown = shown;
}

void ui_hud_roster_entry_set_score(UiHudRosterEntry* entry, int64_t score) {
  ui_participant_card_set_value(entry->card, score);
}

void ui_hud_roster_entry_set_number(UiHudRosterEntry* entry, int32_t n) {
  // Stored even while the message shows, so that leaving message mode brings back the newest
  // number, not the one from before the message.
  entry->last_number = n;
  if (!entry->message_mode) ui_participant_card_set_count(entry->card, n);
}

void ui_hud_roster_entry_set_numbers(UiHudRosterEntry* entry, int64_t a, int32_t b) {
  entry->last_number = b;
  ui_hud_counter_pair_set_values(entry->card->numbers, a, b);
}

void ui_hud_roster_entry_set_message_mode(UiHudRosterEntry* entry, uint8_t on) {
  // Repeated calls with the same value do nothing, so callers may pass the state on every update.
  if (on == entry->message_mode) return;
  entry->message_mode = on;
  if (!on) ui_participant_card_set_count(entry->card, entry->last_number);
  ui_participant_card_set_alert(entry->card, on);
}

UiHudBottomRow::UiHudBottomRow(UiElement* const* list, int32_t count) : UiElement(hc::kBottomRowName) {
  // A negative count becomes 0, and entries beyond the array's size are neither stored nor
  // attached to the stack.
  entry_count = std::clamp(count, 0, hc::kBottomRowEntries);
  std::copy(list, list + entry_count, entries);
  stack = ui_hstack_construct();
  ui_element_add_child(this, stack);
  for (int32_t i = 0; i < entry_count; ++i) {
    stack->add_child(entries[i]);
    // Gaps go only between entries: three entries get two spacers, a single one gets none.
    if (i + 1 < entry_count) stack->add_child(ui_spacer_create(hc::kBottomRowGap, 0.0f));
  }
  // Arranged before measuring, as the centre's y is worked out from the height of the finished
  // stack.
  ui_hstack_arrange(stack);
  float b[4], safe[4];
  ui_element_get_bounds(b, stack);
  ui_game_services().screen_rect(2, safe);
  ui_element_set_centre(stack, hc::kScreenCentreX, safe[3] - (b[3] - b[1]) * hc::kCentring);
}

void UiHudBottomRow::update_bounds() { ui_element_bounds_from(this, stack); }

UiHudBottomRow* ui_hud_bottom_row_create(UiElement* const* list, int32_t count) {
  return new UiHudBottomRow(list, count);
}

}  // namespace vantor
