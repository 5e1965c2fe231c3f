/*
 * Shows the grid's selected item in a details panel and on a play page, and turns presses there
 * into play requests, purchases and shop visits. Both take the selection from menu_object and
 * progress from the active player record. The panel works by polling: its step refreshes it when
 * the selection changes, lays it out and attaches or detaches its content. The play page is built
 * in its constructor; its event handler then tells presses apart by widget pointer. A play start
 * runs from item_play_start through item_play_request, either of which can stop it, to
 * grid_item_play_request.
 */
#include "frontend/screens/item_screens.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/text/action_queue.h"
#include "core/text/keyed_texts.h"
#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "data/records/player_record_play.h"
#include "data/records/player_record_profile.h"
#include "data/records/player_record_statistics.h"
#include "data/records/player_record_wallet.h"
#include "data/records/progress_tables.h"
#include "frontend/constants.h"
#include "frontend/economy/choice_tile.h"
#include "frontend/economy/consumable_screen.h"
#include "frontend/economy/entry_shop_screen.h"
#include "frontend/flow/action_table.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/model/menu_object.h"
#include "frontend/model/play_item_handle.h"
#include "frontend/screens/economy_dialogs.h"
#include "frontend/screens/profile_entry_screen.h"
#include "game/data/data_lookup.h"
#include "game/data/data_records.h"
#include "game/flow/state_requests.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/widgets/action_queue_views.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/dialogs/item_callout.h"
#include "ui/toolkit/popup_layers.h"
#include "ui/animation/stage_transitions.h"
#include "ui/text/text_panel.h"
#include "ui/constants.h"
#include "ui/dialogs/message_dialogs.h"
#include "online/catalogue/record_catalogue.h"
#include "online/services/online_services.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_image_box.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/widgets/ui_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/ui_titled_panel.h"
#include "ui/records/record_table.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_input_handler.h"

namespace vantor {

namespace fc = frontend_constants;
namespace uc = ui_constants;

namespace {

ActionQueue* queue() { return action_queue_get(); }

// Gives null without a menu as well as without a selection, so one null test covers both. A
// non-null result also proves that menu_object is set.
MenuGridItem* grid_item_selected() { return menu_object != nullptr ? grid_selected_item(menu_object) : nullptr; }

// Without a menu this reads as mode 0, so tests for mode 2 fail.
int32_t menu_mode() { return menu_object != nullptr ? menu_object->mode : 0; }

// Progress queries of a table kind that may be -1 (none): every answer
// falls back as for a table out of range.
uint32_t table_of(int32_t kind) { return kind < 0 ? uint32_t(kProgressTables) : uint32_t(kind); }

// No record, or a kind outside the tables, counts as 0 points. An item that requires 12 points is
// then below its requirement, while one that requires 0 is still open.
uint32_t table_points(PlayerRecord* r, int32_t kind) {
  return r != nullptr && kind >= 0 && kind < kProgressTables ? progress_table_points(*r, uint32_t(kind)) : 0;
}

ElementParams params_with(int32_t header_mode, int32_t open_sound) {
  ElementParams params;
  element_params_init(&params, header_mode, open_sound);
  return params;
}
// The temporary lives to the end of the full expression that holds the call, so the pointer is
// good for a constructor argument there but must not be kept beyond it.
ElementParams* record_of(ElementParams&& params) { return &params; }

// The new text has no parent yet; the caller has to add it to a tree.
UiText* text_of(int32_t font, const char* string) {
  auto* text = new UiText;
  ui_text_set_font(text, font);
  ui_text_set_string(text, string);
  return text;
}

// The bounds are left, top, right and bottom, so a box from 20 to 140 across is 120 wide.
float width_of(UiElement* element) {
  float b[4];
  ui_element_get_bounds(b, element);
  return b[2] - b[0];
}

// The six values match the six images of a badge row. The index -1 for no badge falls outside, so
// this test must come before an index is used on the image arrays.
bool in_badge_range(int32_t index) { return index >= 0 && index <= 5; }

// The item's information: its name and description over a closing prompt.
class ItemInfoDialog : public UiMessageDialog {
 public:
  explicit ItemInfoDialog(const GridItemDescriptor& d) : UiMessageDialog(0, 0, get_message_text(fc::kItemInfoTitleMessage)) {
    ui_message_dialog_set_text(this, text_lookup_by_key(d.name_key));
    // A missing description becomes an empty text, so the dialog keeps the same parts. The finish
    // call comes after both texts are in place.
    ui_message_dialog_set_extra(
        this, ui_dialog_text_create(d.description_key != nullptr ? text_lookup_by_key(d.description_key) : ""));
    ui_message_dialog_finish(this);
  }
};

}  // namespace

void item_info_dialog_open(const GridItemDescriptor& d) { ui_modal_push(new ItemInfoDialog(d), 0); }

// One instance is shared for the life of the program. grid_details_start writes both badges just
// before it opens the records view.
RecordsViewBadges& records_view_badges() {
  static RecordsViewBadges badges;
  return badges;
}

// The messages of a row follow one another in index order: index 3 in row B gives the row's first
// message plus 3. An index of -1 gives the message for none, and another value out of range, such
// as 6, gives 0, at which grid_details_refresh leaves the old text standing.
int32_t grid_details_badge_message(int32_t index, bool row_b) {
  if (index == -1) return fc::kBadgeNoneMessage;
  if (!in_badge_range(index)) return 0;
  return (row_b ? fc::kBadgeRowBFirstMessage : fc::kBadgeRowAFirstMessage) + index;
}

// --- The grid's item details ---

GridItemDetailsScreen::GridItemDetailsScreen(int32_t, ElementParams* record)
    : UiScreen(nullptr, fc::kGridDetailsName, record), table_kind(selected_table_get()) {
  ui_screen_prepare(this);
  // It has no list: the screen itself takes the pads' input.
  ui_element_set_pointer_target(this, 1);

  // The details, badges and callout hang under this one root. It is not added to the screen here:
  // the step attaches it while the panel should show, so a single add or remove switches
  // everything together.
  content = new UiElement;
  details = new UiElement;
  ui_element_add_child(content, details);
  info_frame = new UiFramedWidgetA(fc::kDetailsFrameName, 2);
  info_frame->set_size(fc::kDetailsFrameWidth, fc::kDetailsFrameHeight);
  info_frame->refresh();
  info_frame->set_colour(&ui_colour_palette[fc::kDetailsFrameColour]);
  ui_element_add_child(details, info_frame);
  caption = text_of(3, get_message_text(fc::kDetailsCaptionMessage));
  ui_element_set_visible(caption, 1);
  ui_element_add_child(details, caption);
  image_box = new UiImageBox(fc::kDetailsIconKind, fc::kDetailsIconVariant);
  ui_element_set_position(image_box, fc::kDetailsIconX, fc::kDetailsIconY, 0.0f);
  ui_element_add_child(details, image_box);
  ui_element_set_depth_offset(image_box, fc::kDetailsIconState);

  badges = new UiElement;
  ui_element_add_child(content, badges);
  badge_label = new UiFramedWidgetA(fc::kBadgeLabelName, 2);
  badge_label_text = text_of(3, get_message_text(fc::kBadgeLabelMessage));
  ui_element_add_child(badge_label, badge_label_text);
  badge_label->set_size(fc::kBadgeLabelSize, fc::kBadgeLabelSize);
  badge_label->refresh();
  ui_element_add_child(badges, badge_label);
  badge_text_a = text_of(3, get_message_text(fc::kBadgeNoneMessage));
  ui_element_add_child(badges, badge_text_a);
  badge_text_b = text_of(3, get_message_text(fc::kBadgeNoneMessage));
  ui_element_add_child(badges, badge_text_b);
  // Both rows get their six images now, hidden. A refresh then needs only to hide the old index
  // and show the new one.
  for (int i = 0; i < 6; ++i) {
    badge_images_a[i] = new UiImage;
    ui_image_set_texture(badge_images_a[i], fc::kBadgeImagesA[i], 0);
    ui_element_set_visible(badge_images_a[i], 0);
    ui_element_add_child(badges, badge_images_a[i]);
  }
  for (int i = 0; i < 6; ++i) {
    badge_images_b[i] = new UiImage;
    ui_image_set_texture(badge_images_b[i], fc::kBadgeImagesB[i], 0);
    ui_element_set_visible(badge_images_b[i], 0);
    ui_element_add_child(badges, badge_images_b[i]);
  }

  // The callout with its award marks: part of the panel, so it shows only
  // while the panel is attached.
  dialog = new UiItemCallout(fc::kDetailsDialogName);
  ui_dialog_build(dialog, 0, 1, 1);
  ui_element_add_child(content, dialog);
  ui_screen_centre_elements(this);
  // Comes last because the refresh writes to the texts, images and callout created above.
  grid_details_refresh(this);
}

GridItemDetailsScreen::~GridItemDetailsScreen() {
  // Attached, the content goes with the screen's tree.
  if (content_attached == 0 && content != nullptr) ui_element_release(content);
}

void GridItemDetailsScreen::on_stage_enter_begin(UiStageRef* stage) {
  UiScreen::on_stage_enter_begin(stage);
  // The step shows the content only while this is set, that is, from the start of the stage's
  // enter to the start of its leave.
  active = 1;
}

void GridItemDetailsScreen::on_stage_leave_begin(UiStageRef* stage) {
  UiScreen::on_stage_leave_begin(stage);
  // With this cleared, the next step finds no reason to show the panel and detaches the content.
  active = 0;
}

// Fills the widgets from the selected item and the active record. Details and badges need the
// entry's extra flag and a menu mode other than 2, while the callout is laid out for a selected
// item even without them.
void grid_details_refresh(GridItemDetailsScreen* s) {
  PlayerRecord* r = menu_active_player_record();
  MenuGridItem* item = grid_item_selected();
  if (item == nullptr) {
    ui_element_set_visible(s->details, 0);
    ui_element_set_visible(s->badges, 0);
    return;
  }
  GridItemDescriptor d;
  grid_item_descriptor(item->record, &d);
  const uint32_t t = table_of(s->table_kind);
  const int32_t n = item->element_index;
  // A missing record counts as flag 0 and takes the hiding branch, so the other branch can
  // dereference r without a test of its own.
  const uint8_t recorded = r != nullptr ? progress_entry_extra_flag(*r, t, n) : 0;
  if (recorded == 0 || menu_mode() == 2) {
    ui_element_set_visible(s->details, 0);
    ui_element_set_visible(s->badges, 0);
  } else {
    // The old image has to be hidden before shown_badge_a is overwritten, since the index is the
    // only note of which image is lit.
    if (in_badge_range(s->shown_badge_a)) ui_element_set_visible(s->badge_images_a[s->shown_badge_a], 0);
    // Above 5 the row shows its limit text alone, with the image just hidden. At 5 or less the
    // badge comes from the player's progress entry.
    if (d.row_a_limit > 5) {
      ui_text_set_string(s->badge_text_a, get_message_text(fc::kBadgeRowALimitMessage));
    } else {
      s->shown_badge_a = progress_entry_ref_a(*r, t, n);
      if (const int32_t m = grid_details_badge_message(s->shown_badge_a, false))
        ui_text_set_string(s->badge_text_a, get_message_text(m));
      if (in_badge_range(s->shown_badge_a)) ui_element_set_visible(s->badge_images_a[s->shown_badge_a], 1);
    }
    if (in_badge_range(s->shown_badge_b)) ui_element_set_visible(s->badge_images_b[s->shown_badge_b], 0);
    // A set flag leaves row B with neither text nor image. The else branch must therefore make the
    // text visible again for the next item.
    if (d.row_b_flag != 0) {
      ui_element_set_visible(s->badge_text_b, 0);
    } else {
      s->shown_badge_b = progress_entry_ref_b(*r, t, n);
      if (const int32_t m = grid_details_badge_message(s->shown_badge_b, true))
        ui_text_set_string(s->badge_text_b, get_message_text(m));
      ui_element_set_visible(s->badge_text_b, 1);
      if (in_badge_range(s->shown_badge_b)) ui_element_set_visible(s->badge_images_b[s->shown_badge_b], 1);
    }
    ui_element_set_visible(s->details, 1);
    // The badges need one thing more than the details: a pending entry in the record, asked for
    // without an item context.
    ui_element_set_visible(s->badges, entries_any_pending(*r, nullptr) ? 1 : 0);
  }
  char title[128];
  // The index counts from 0 and the title from 1, so the first item reads as number 1.
  std::snprintf(title, sizeof title, fc::kItemNumberFormat, n + 1, text_lookup_by_key(d.name_key));
  char kind_line[128];
  std::snprintf(kind_line, sizeof kind_line, fc::kItemKindFormat, get_message_text(fc::kItemKindMessage),
                item_kind_name(d.kind));
  char requirement[64];
  std::snprintf(requirement, sizeof requirement, fc::kItemPointsFormat, d.required_points);
  // Each comparison adds 0 or 1, so the callout gets 0 to 3 marks. Tiers 3 and 1 reached without
  // tier 2 give 2.
  int32_t awards = 0;
  if (r != nullptr) {
    awards += progress_entry_tier3(*r, t, n) != 0;
    awards += progress_entry_tier2(*r, t, n) != 0;
    awards += progress_entry_tier1(*r, t, n) != 0;
  }
  // Exactly enough points pass: with 10 required, 10 points give 0 and 9 points give 1.
  const int32_t below = int32_t(table_points(r, s->table_kind)) < d.required_points ? 1 : 0;
  ui_message_box_layout(s->dialog, title, kind_line, awards, below, requirement);
}

// Brings the panel, the shared record table and the callout to a new selection. The refresh runs
// even with nothing selected, because that is what hides the old item's details.
void grid_details_select(GridItemDetailsScreen* s) {
  MenuGridItem* item = grid_item_selected();
  GridItemDescriptor d;
  const bool has = item != nullptr && grid_item_descriptor(item->record, &d);
  grid_details_refresh(s);
  if (!has) return;
  UiRecordTable* table = get_static_table_columns();
  // These lines only note the key and arguments in the shared table; no request is made here.
  table->request_key = d.value_word;
  table->request_arg_a = menu_object->mode_index;
  table->request_arg_b = item->element_index;
  // The step stores the new record after this call returns, so shown_descriptor still names the
  // previous selection here.
  ui_callout_show_for_selection(s->dialog, front_selected_item_unlocked(&action_state) ? 1 : 0, s->shown_descriptor);
}

bool GridItemDetailsScreen::on_back() {
  // grid_details_start sets this flag once a start has been invoked. From then on back is still
  // reported as handled but leaves the page as it is.
  if (!action_queue_flag(queue())) {
    uint8_t handled = 0;
    action_table_invoke(&action_state, fc::kActionMainMenuOpen, &handled);
    if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_close(host, 1);
  }
  return true;
}

namespace {

// Serves both the confirm and the records key. No selection, a locked item or too few points are
// refused with a sound, for records as for play. When both key bits are set, records win, as they
// are tested first.
bool grid_details_start(GridItemDetailsScreen* s, uint32_t key) {
  PlayerRecord* r = menu_active_player_record();
  MenuGridItem* item = grid_item_selected();
  if (item == nullptr) {
    sound_trigger(fc::kSoundRefused);
    return false;
  }
  GridItemDescriptor d;
  const bool has = grid_item_descriptor(item->record, &d);
  const bool below = has && int32_t(table_points(r, s->table_kind)) < d.required_points;
  if (!front_selected_item_unlocked(&action_state) || below) {
    sound_trigger(fc::kSoundRefused);
    return false;
  }
  if ((key & kUiKeyRecords) != 0) {
    const uint32_t t = table_of(s->table_kind);
    const int32_t n = item->element_index;
    // The null test stands first so that the progress query never sees a missing record. After
    // this branch r is known to be set, which the badge lines below rely on.
    if (r == nullptr || progress_entry_extra_flag(*r, t, n) == 0 || menu_mode() == 2) {
      // Without the badge start the button shows the entry's online records.
      action_queue_push(queue(), fc::kActionLevelRecords);
      return true;
    }
    if (has) {
      // The records view lists the item's record set with the player's friends.
      UiRecordTable* table = get_static_table_columns();
      table->request_key = d.value_word;
      table->request_arg_a = s->table_kind;
      table->request_arg_b = n;
      ui_record_table_request_friends(table, 0, int32_t(d.value_word), s->table_kind, n);
    }
    RecordsViewBadges& badges = records_view_badges();
    // A badge is handed on only where the record allows the choice; otherwise -1 says there is
    // none. Both must be written before the action below opens the view that reads them.
    badges.badge_a = entries_any_pending(*r, nullptr) ? progress_entry_ref_a(*r, t, n) : -1;
    badges.badge_b = player_record_choice_allowed(*r, d.row_b_flag) ? progress_entry_ref_b(*r, t, n) : -1;
    action_invoke_id10(&action_state);
    return true;
  }
  uint8_t dropped = 0;
  action_table_invoke(&action_state, fc::kActionStartItem, &dropped);
  // While the flag is set, input is turned away, back does nothing and the step detaches the
  // content, so a second press cannot start the item again.
  action_queue_set_flag(queue(), 1);
  if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_clear_text(host);
  return true;
}

}  // namespace

bool GridItemDetailsScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  // An attached handler gets the event before the page's own keys and can use it up. What remains
  // is ignored while the queue flag is set or when the kind is not 1.
  if (ui_element_notify_handler(this, kind, event) != 0) return true;
  if (action_queue_flag(queue()) || kind != 1) return false;
  const uint32_t key = event->reserved_word;
  if ((key & (kUiKeyConfirm | kUiKeyRecords)) != 0) return grid_details_start(this, key);
  if ((key & kUiKeyBack) != 0) {
    if (on_back()) sound_trigger(fc::kSoundRefused);
    return true;
  }
  if ((key & kUiKeyInfo) != 0) {
    MenuGridItem* item = grid_item_selected();
    GridItemDescriptor d;
    // A locked item gives no information dialog, and neither does a record without a descriptor.
    if (item != nullptr && grid_item_descriptor(item->record, &d) && front_selected_item_unlocked(&action_state)) {
      item_info_dialog_open(d);
    }
    // Not handled, even with the dialog pushed.
    return false;
  }
  return false;
}

namespace {
// The element's place on the screen: its bounds moved by its world place.
void screen_rect_of(UiElement* e, float* r) {
  // Only the matrix's translation is added, not its scale or rotation. Bounds from 0 to 40 across
  // at world x 100 become 100 to 140.
  ui_element_get_bounds(r, e);
  const Mat44* w = ui_element_world_matrix(e);
  r[0] += w->m[3][0];
  r[1] += w->m[3][1];
  r[2] += w->m[3][0];
  r[3] += w->m[3][1];
}

// Keeps the unlock notice clear of the grid's callout: the callout shows and
// follows the selection after the notice opens, so the notice is placed
// again each frame: under the callout where the screen has room above the
// footer, else over it, else beside it.
class UnlockNoticePlacer : public UiElement {
 public:
  // Added as a child of the notice it places, so it is updated with the notice's tree and needs no
  // caller of its own.
  explicit UnlockNoticePlacer(UiMessageDialog* notice_) : UiElement(fc::kUnlockNoticePlacerName), notice(notice_) {}
  void update(float dt) override {
    UiElement::update(dt);
    UiStageRef* ref = ui_stage_current();
    // The cast gives null when the stage shows some other page; the notice then stays where it
    // was.
    auto* grid = ref != nullptr && ref->stage != nullptr ? dynamic_cast<GridItemDetailsScreen*>(ref->stage->root)
                                                         : nullptr;
    UiElement* callout = grid != nullptr ? grid->dialog : nullptr;
    // The test of grid is covered by the first one: a null grid makes callout null, and the
    // condition stops there.
    if (callout == nullptr || grid->content_attached == 0 || ui_element_is_visible(callout) == 0) return;
    float c[4], n[4];
    screen_rect_of(callout, c);
    // These local bounds serve only for the notice's size; its present place does not enter the
    // search.
    ui_element_get_bounds(n, notice);
    const float w = n[2] - n[0], h = n[3] - n[1];
    const float gap = fc::kUnlockNoticeGap;
    // This default place stands when none of the four sides has room.
    float x = uc::kScreenCentreX, y = fc::kUnlockNoticeCentreY;
    // The first side that fits wins, and the result is a centre, hence the half height. With a
    // callout bottom at 300, a gap of 10 and a notice 80 high, the notice needs room down to 390
    // and gets its centre at 350.
    if (c[3] + gap + h <= fc::kUnlockNoticeLowest)
      y = c[3] + gap + h * 0.5f;
    else if (c[1] - gap - h >= fc::kUnlockNoticeHighest)
      y = c[1] - gap - h * 0.5f;
    else if (c[0] - gap - w >= fc::kUnlockNoticeSideMargin)
      x = c[0] - gap - w * 0.5f;
    else if (c[2] + gap + w <= uc::kReferenceWidth - fc::kUnlockNoticeSideMargin)
      x = c[2] + gap + w * 0.5f;
    // An unchanged callout gives the same place again, and the arranging is skipped for that
    // frame.
    if (x == placed[0] && y == placed[1]) return;
    placed[0] = x;
    placed[1] = y;
    notice->centre_y = y;
    ui_message_dialog_arrange(notice);
    // The centre is set last so that this place holds after the arranging.
    ui_element_set_centre(notice, x, y);
  }

 private:
  UiMessageDialog* notice;  // the parent
  float placed[2] = {-1.0f, -1.0f};
};
}  // namespace

// Announces the next item when the points have just reached its requirement. With 8 points stored,
// 10 required and 12 now, the notice opens; with 10 stored it does not, because the requirement
// was already met before.
bool grid_details_unlock_notice(GridItemDetailsScreen* s, uint32_t current) {
  PlayerRecord* r = menu_active_player_record();
  // The low 16 bits are read as a signed number, so a stored 0xFFFF becomes -1, which means there
  // is no earlier total to compare with.
  const int32_t stored = int16_t(action_queue_points_get(queue()) & 0xFFFF);
  bool shown = false;
  if (r != nullptr && int32_t(current) != stored && stored != -1 && menu_object != nullptr) {
    const uint32_t t = table_of(s->table_kind);
    // Stops at the first entry whose flag is not 1. If that lies at or past the catalogue's count,
    // there is no item to announce.
    int32_t n = 0;
    while (progress_entry_flag3(*r, t, n) == 1) ++n;
    GridItemDescriptor d;
    if (n < catalogue_entry_count(menu_object) && grid_item_descriptor(catalogue_entry_data(menu_object, n), &d)) {
      const uint32_t required = uint32_t(d.required_points);
      if (uint32_t(stored) < required && required <= current) {
        auto* notice = new UiMessageDialog(0, 0, get_message_text(fc::kUnlockNoticeMessage));
        char text[1024];
        std::snprintf(text, sizeof text, get_message_text(fc::kUnlockNoticeFormatMessage),
                      text_lookup_by_key(d.name_key));
        text[sizeof text - 1] = '\0';
        // The message reads under the title, the word that closes it on its
        // button below: as a text of its own it stood above the message.
        ui_message_dialog_set_extra(notice, ui_dialog_text_create(text));
        ui_message_dialog_add_accept_button(notice, get_message_text(fc::kUnlockNoticeButtonMessage));
        ui_message_dialog_finish(notice);
        notice->add_child(new UnlockNoticePlacer(notice));
        ui_modal_push(notice, 0);
        shown = true;
      }
    }
  }
  // Stored whether or not a notice opened, so the same step in points is not announced again at
  // the next visit.
  action_queue_points_set(queue(), int32_t(int16_t(current & 0xFFFF)));
  return shown;
}

namespace {

// Places the parts of the panel by the texts they now hold. Without a record, a selection or the
// entry's extra flag it returns early, as refresh hides details and badges in those cases.
void details_layout(GridItemDetailsScreen* s, uint32_t total) {
  PlayerRecord* r = menu_active_player_record();
  MenuGridItem* item = grid_item_selected();
  if (r == nullptr || item == nullptr) return;
  if (progress_entry_extra_flag(*r, table_of(s->table_kind), item->element_index) == 0) return;
  (void)total;
  // The frame follows the caption, whose width depends on the message text.
  s->info_frame->set_size(width_of(s->caption) + fc::kDetailsFrameMargin, fc::kDetailsFrameHeight);
  s->info_frame->refresh();
  ui_element_set_position(s->image_box, fc::kDetailsIconX, fc::kDetailsIconY, 0.0f);
  ui_element_set_position(s->caption, fc::kDetailsCaptionX, fc::kDetailsCaptionY, 0.0f);
  ui_element_set_position(s->details, fc::kDetailsX, fc::kDetailsY, 0.0f);
  if (in_badge_range(s->shown_badge_a))
    ui_element_set_position(s->badge_images_a[s->shown_badge_a], fc::kBadgeImageX, fc::kBadgeImageAY, 0.0f);
  ui_element_set_position(s->badge_text_a, fc::kBadgeTextX, fc::kBadgeTextAY, 0.0f);
  if (in_badge_range(s->shown_badge_b))
    ui_element_set_position(s->badge_images_b[s->shown_badge_b], fc::kBadgeImageX, fc::kBadgeImageBY, 0.0f);
  ui_element_set_position(s->badge_text_b, fc::kBadgeTextX, fc::kBadgeTextBY, 0.0f);
  // The label widens to the longer badge text.
  Vec4 pa, pb;
  ui_element_get_position(&pa, s->badge_text_a);
  ui_element_get_position(&pb, s->badge_text_b);
  const float right_a = pa.x + width_of(s->badge_text_a);
  const float right_b = pb.x + width_of(s->badge_text_b);
  // Takes the right edge that lies further out. Edges at 120 and 150 with a margin of 10 need 160;
  // a label text 90 wide asks for just 100, so 160 stands unless the minimum width is larger.
  const float r_edge = right_a + fc::kBadgeRowMargin > right_b + fc::kBadgeRowMargin ? right_a : right_b;
  float needed = r_edge + fc::kBadgeRowMargin;
  const float label = width_of(s->badge_label_text);
  if (!(needed > label + fc::kBadgeRowMargin)) needed = label + fc::kBadgeRowMargin;
  const float w = needed > fc::kBadgeLabelMinWidth ? needed : fc::kBadgeLabelMinWidth;
  s->badge_label->set_size(w, fc::kBadgeLabelHeight);
  s->badge_label->refresh();
  // The group is anchored on its right: a wider label moves its left edge further left and leaves
  // the right edge in place.
  ui_element_set_position(s->badges, fc::kBadgesRight - w - fc::kBadgesInset, fc::kBadgesY, 0.0f);
}

}  // namespace

void GridItemDetailsScreen::update(float dt) {
  UiScreen::update(dt);
  step();
}

// Decides each frame whether the panel shows. It starts as hidden and is shown only with a
// readable selection, a clear queue flag, an active page and the details mode; every other path
// ends in the detaching below.
void GridItemDetailsScreen::step() {
  ui_screen_centre_elements(this);
  MenuGridItem* item = grid_item_selected();
  GridItemDescriptor d;
  bool hidden = true;
  if (item == nullptr || !grid_item_descriptor(item->record, &d)) {
    if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_clear_text(host);
  } else if (!action_queue_flag(queue()) && active != 0) {
    // The panel is filled again only when the selected record changes. A change in the player's
    // progress under the same selection does not refresh it from here.
    if (item->record != shown_descriptor) {
      grid_details_select(this);
      shown_descriptor = item->record;
    }
    if (front_end_mode() == uint32_t(fc::kDetailsMode)) {
      const uint32_t total = table_points(menu_active_player_record(), table_kind);
      // Marked before the call, so the notice is tried once in the life of the screen, in the
      // first frame that shows the panel. The selection tested above ensures that menu_object is
      // set.
      if (notice_done == 0) {
        notice_done = 1;
        if (menu_object->mode_index != 1) grid_details_unlock_notice(this, total);
      }
      details_layout(this, total);
      const uint8_t below = int32_t(total) < d.required_points ? 1 : 0;
      // Runs every frame, unlike the refresh, so the callout keeps up with the grid and with the
      // current points.
      ui_callout_track(dialog, below, grid_selected_item_tier(menu_object), 0, fc::kDetailsCalloutLift);
      hidden = false;
    }
  }
  // The parent tests make the switch happen once per change. content_attached has to change along
  // with it, because the destructor decides by it whether to release the content itself.
  if (hidden && ui_element_get_parent(content) != nullptr) {
    ui_element_remove_child(this, content);
    content_attached = 0;
  } else if (!hidden && ui_element_get_parent(content) == nullptr) {
    add_child(content);
    content_attached = 1;
  }
}

GridItemDetailsScreen* grid_details_create(int32_t argument) {
  auto* screen = new GridItemDetailsScreen(
      argument, record_of(params_with(fc::kBarsPageHeaderMode, fc::kGridDetailsOpenSound)));
  screen->layout();
  return screen;
}

void grid_details_open(int32_t argument) {
  // Tested before the screen is created, so that no screen is built without a stage to take it.
  if (ui_stage_current() == nullptr) return;
  ui_stage_show(grid_details_create(argument), ui_new_element_b());
}

void level_detail_open(int32_t argument) {
  if (ui_stage_current() == nullptr) return;
  const Vec4 start{fc::kSlideStart, 0.0f, 0.0f, 0.0f};
  // The same screen as in grid_details_open, brought in by a slide from the given start.
  UiSlideTransition* transition = ui_new_element_d(&start, 0);
  ui_stage_show(grid_details_create(argument), transition);
}

// --- The item play screen ---

uint32_t item_awards_earned() {
  MenuGridItem* item = grid_item_selected();
  PlayerRecord* r = menu_active_player_record();
  GridItemDescriptor d;
  if (item == nullptr || !grid_item_descriptor(item->record, &d)) return 0;
  // The score is read from table 0 whatever table the grid lists, and a missing record counts as a
  // score of 0.
  const uint64_t best = r != nullptr ? progress_entry_score(*r, 0, item->element_index) : 0;
  // Counts the thresholds reached. With awards at 1000, 2000 and 3000, a best score of 2500 gives
  // 2, and exactly 3000 gives 3.
  return uint32_t(best >= uint64_t(item_first_award(d))) + uint32_t(best >= uint64_t(item_second_award(d))) +
         uint32_t(best >= uint64_t(item_third_award(d)));
}

namespace {
// Without a selection in the grid, the item chosen earlier is used. It can be negative, which
// item_play_request checks.
uint32_t selected_item_id() {
  MenuGridItem* item = grid_item_selected();
  return item != nullptr ? uint32_t(item->element_index) : uint32_t(selected_item_get());
}
}  // namespace

// The setting is kept in the player record, so without one the consumables stay hidden and the
// setter below does nothing.
uint8_t item_play_consumables_shown() {
  const PlayerRecord* r = menu_active_player_record();
  return r != nullptr ? r->u8(rec::consumables_shown) : 0;
}
void item_play_consumables_shown_set(uint8_t shown) {
  if (PlayerRecord* r = menu_active_player_record()) r->set_u8(rec::consumables_shown, shown);
}

ItemPlayScreen::ItemPlayScreen(int32_t page_id, ElementParams* record)
    : ItemRankingScreen(page_id, 1, selected_item_id(), item_awards_earned(), fc::kItemPlayName, record) {
  MenuGridItem* item = grid_item_selected();
  // The descriptor is kept for the life of the screen. The tiles, buy buttons and update find
  // their consumable in it by slot number.
  grid_item_descriptor(item != nullptr ? item->record : nullptr, &play_data);
  // The table's cursor keeps the item last chosen for play.
  grid_remember_chosen(menu_object, menu_active_player_record());

  ui_element_add_child(main_stack, ui_spacer_create(0.0f, fc::kPlayButtonGap));
  play_button = item_ranking_screen_add_button(this, ui_button_b_create(get_message_text(fc::kPlayButtonMessage)),
                                               &item_play_screen_on_event);

  float title_bounds[4];
  // Measured before the panel is resized further down; the consumable frame takes the same width.
  ui_element_get_bounds(title_bounds, title_panel);
  const float title_width = title_bounds[2] - title_bounds[0];
  ui_element_add_child(right_column, ui_spacer_create(0.0f, fc::kConsumableGapAbove));
  consumable_frame = new UiFramedWidgetB(fc::kConsumableFrameName, 0);
  consumable_frame->set_size(title_width, fc::kConsumableFrameHeight);
  consumable_frame->refresh();
  ui_element_add_child(right_column, consumable_frame);

  if (item_play_consumables_shown() != 0) {
    // The count comes from the item's data and is held to the number of slots, because k also
    // indexes the tile, label and button arrays.
    const int32_t count = std::clamp(play_data.consumable_count, 0, kItemConsumableSlots);
    for (int32_t k = 0; k < count; ++k) {
      const int32_t id = play_data.consumables[k];
      // An empty slot leaves its pointers null, and later slots keep their own number. The loops
      // over these arrays therefore test for null.
      if (id == -1) continue;
      const float x = (title_width / (float(count) * fc::kConsumableColumnFactor)) * fc::kCentring;
      UiStack* column = new UiStack(0);
      column->align = 2;
      ui_element_set_centre(column, x, consumable_frame->top_offset());
      ui_element_add_child(consumable_frame, column);
      auto* tile = new PressableImage(fc::kConsumableTileName);
      // The picture of the consumable the place lists, not of the place.
      ui_image_set_texture(tile, fc::kConsumableImages[id >= 0 && id < 6 ? id : 0], 0);
      ui_image_set_size(tile, fc::kConsumableTileSize, fc::kConsumableTileSize);
      ui_element_set_scale(tile, 1.0f);
      consumable_tiles[k] = tile;
      // A press on the tile buys the consumable at once.
      ui_element_set_pointer_target(tile, 1);
      // Sends the tile's events to the handler that the buttons use, with this screen as the
      // target.
      ui_element_set_handler(tile, new MemberHandlerAdaptor(this, &item_play_screen_on_event));
      char price[128];
      std::snprintf(price, sizeof price, fc::kConsumablePriceFormat, params_six_word(global_params_get(), id));
      consumable_labels[k] = text_of(3, price);
      ui_text_set_halign(consumable_labels[k], 2);
      buy_buttons[k] = ui_button_a_create(get_message_text(fc::kBuyButtonMessage));
      ui_button_b_resize(buy_buttons[k], fc::kConsumableTileSize, fc::kBuyButtonHeight);
      ui_element_add_child(column, tile);
      ui_element_add_child(column, consumable_labels[k]);
      item_ranking_screen_add_button(this, buy_buttons[k], &item_play_screen_on_event, column);
      ui_element_add_child(main_stack, ui_spacer_create(0.0f, fc::kConsumableGapBelow));
      // The column is arranged once its tile, label and button are all in it.
      ui_vstack_arrange(column);
    }
    tip_popup_show_once(fc::kConsumableTip);
  }
  entries_button = item_ranking_screen_add_button(
      this, ui_button_a_create(get_message_text(fc::kEntryShopRowMessage)), &item_play_screen_on_event);
  items_button = item_ranking_screen_add_button(this, ui_button_a_create(get_message_text(fc::kItemShopRowMessage)),
                                                &item_play_screen_on_event);

  // The title panel gives up the height that the gap and the consumable frame take in the column:
  // with 300 measured, a gap of 10 and a frame of 90, it keeps 200. This happens even when the
  // consumables are not shown.
  title_panel->set_size(title_width, (title_bounds[3] - title_bounds[1]) - fc::kConsumableGapAbove -
                                         fc::kConsumableFrameHeight);
  ui_vstack_arrange(title_content);
  description_row = new UiStack(1);
  description_row->align = 1;
  ui_element_add_child(title_content, description_row);
  description_text = new UiText(fc::kItemTextElement);
  ui_text_set_halign(description_text, 2);
  ui_text_set_string(description_text,
                     play_data.description_key != nullptr ? text_lookup_by_key(play_data.description_key) : "");
  ui_element_add_child(description_row, description_text);
  ui_element_add_child(title_content, ui_spacer_create(0.0f, gap_height));

  target_text = new UiText(fc::kItemTextElement);
  ui_text_set_halign(target_text, 2);
  ui_text_set_font(target_text, 0);
  // Names the score of the next award: one award earned shows the second threshold. With three
  // earned no target is left and the text stays empty, though it keeps its place in the column.
  if (awards_earned < 3) {
    const uint32_t threshold = awards_earned == 0   ? item_first_award(play_data)
                               : awards_earned == 1 ? item_second_award(play_data)
                                                    : item_third_award(play_data);
    char target[128];
    std::snprintf(target, sizeof target, fc::kTargetFormat, get_message_text(fc::kTargetMessage),
                  format_number_grouped(uint64_t(threshold)));
    ui_text_set_string(target_text, target);
  }
  ui_element_add_child(title_content, target_text);
  ui_element_add_child(title_content, ui_spacer_create(0.0f, gap_height));
  // The inner row is arranged before the columns that hold it, so they stack it at its final size.
  ui_hstack_arrange(description_row);
  ui_vstack_arrange(title_content);
  ui_vstack_arrange(title_content);
  ui_vstack_arrange(main_stack);
  ui_vstack_arrange(right_column);

  // The pads start on the play button.
  item_ranking_screen_focus(this, signin_button != nullptr ? 1 : 0);
  // Comes last because it places the play, entries and items buttons, which must all exist by now.
  ItemPlayScreen::place_buttons();
}

void ItemPlayScreen::place_buttons() {
  item_ranking_screen_stack_buttons({play_button, entries_button, items_button}, fc::kScreenCentreX,
                                    fc::kItemButtonsTop, fc::kItemButtonsStep);
}

bool play_allowance_permits(int32_t allowance) { return allowance > 0; }

void grid_item_play_request(int32_t id) {
  // The grid of a local join (menu state 2) lists table 1: its joined users
  // play the item together, the flow its restart plays again.
  if (menu_object != nullptr && menu_object->mode == 2)
    play_request_table1(id);
  else
    play_request_item(id);
}

// Returns true only when a play request has been issued. Too small an allowance is refused with a
// sound, a negative item id silently.
bool item_play_request(int32_t allowance) {
  if (!play_allowance_permits(allowance)) {
    sound_trigger(fc::kSoundRefused);
    return false;
  }
  const int32_t id = int32_t(selected_item_id());
  if (id < 0) return false;
  spdlog::info("item play: play requested for item {}", id);
  grid_item_play_request(id);
  return true;
}

// Checks in order: a record, pending entries, then the allowance. True means that the press was
// answered, perhaps by the entry list or the allowance dialog, not that play has begun. Without a
// record the allowance of 0 leads to the refusal sound.
bool item_play_start(PlayerRecord* record) {
  if (record == nullptr) return item_play_request(0);
  // Entries the player can play with are chosen first; those the item
  // leaves out do not count.
  const ProfileContext context = play_item_entry_context();
  if (entries_any_pending(*record, &context) != 0) {
    action_dispatch_event(&action_state, fc::kActionProfileEntryList);
    return true;
  }
  if (!play_allowance_permits(play_allowance(*record))) {
    allowance_dialog_open("");
    return true;
  }
  // Reached only with no entry pending for this item, so an earlier choice is cleared before play
  // is requested.
  record->set_i32(rec::selected_profile_entry, -1);
  return item_play_request(play_allowance(*record));
}

// Start, as it pauses a play, opens the play's settings before it: the
// short pause list. The row list has no room for a sixth row.
bool ItemPlayScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  // Taken only with no press pending and the queue flag clear; otherwise the event goes on to the
  // base like other input.
  if (kind == kUiInputList && event != nullptr && (event->reserved_word & fc::kItemPlaySettingsKey) != 0 &&
      pending_press == nullptr && !action_queue_flag(queue())) {
    action_dispatch_event(&action_state, fc::kActionShortPauseMenu);
    return true;
  }
  return ItemRankingScreen::handle_input(kind, event);
}

// Serves the buttons and tiles, with the screen passed as target. A press counts on release inside
// the widget; other kinds of event are taken without effect. A release on a widget not known here
// goes to the ranking screen's handler.
int32_t item_play_screen_on_event(void* target, UiElement* item, int32_t kind, const UiInputEvent* event) {
  auto* screen = static_cast<ItemPlayScreen*>(target);
  if (item == nullptr) return 1;
  for (int32_t k = 0; k < kItemConsumableSlots; ++k) {
    if (screen->consumable_tiles[k] == nullptr || item != screen->consumable_tiles[k]) continue;
    // A press buys an unowned consumable directly; short, the notice names it.
    if (kind != kUiPointerReleaseInside || ui_element_is_enabled(item) == 0) return 1;
    PlayerRecord* r = menu_active_player_record();
    const int32_t id = screen->play_data.consumables[k];
    // The change is announced and the record saved only after a successful purchase. A missing
    // record ends in the shortfall dialog, like a purchase that fails.
    if (r != nullptr && consumable_buy(*r, id) != 0) {
      stats_changed_raise();
      active_record_save();
    } else {
      shortfall_dialog_open(1, nullptr, id);
    }
    return 1;
  }
  if (kind != kUiPointerReleaseInside) return 1;
  if (item == screen->play_button) {
    item_play_start(menu_active_player_record());
    return 1;
  }
  if (item == screen->entries_button) {
    action_dispatch_event(&action_state, fc::kActionEntryShop);
    return 1;
  }
  if (item == screen->items_button) {
    // The items are shown for the chosen entry: without one, the entry the
    // entry shop would open on is chosen, as paging there chooses it.
    PlayerRecord* r = menu_active_player_record();
    if (r != nullptr && profile_selected_entry32(*r) == nullptr)
      r->set_i32(rec::selected_profile_entry, entry_shop_opening_entry());
    action_dispatch_event(&action_state, fc::kActionItemShop);
    return 1;
  }
  for (int32_t k = 0; k < kItemConsumableSlots; ++k) {
    // Unlike the tile above, the button asks first: it opens a dialog for the slot's consumable.
    if (screen->buy_buttons[k] == nullptr || item != screen->buy_buttons[k]) continue;
    // The dialog offers the consumable the place lists; a shortfall names it.
    if (ConsumableBuyDialog* dialog = consumable_buy_dialog_create(screen->play_data.consumables[k]))
      ui_modal_push(dialog, 0);
    else
      sound_trigger(fc::kSoundRefused);
    return 1;
  }
  return item_ranking_screen_on_event(screen, item, kind, event);
}

// Ownership is read from the record every frame, so a purchase made in the dialog shows here as
// well as one made on the tile.
void ItemPlayScreen::update(float dt) {
  ItemRankingScreen::update(dt);
  // An owned consumable's tile takes no more presses and says it is owned.
  const PlayerRecord* r = menu_active_player_record();
  for (int32_t k = 0; k < kItemConsumableSlots; ++k) {
    if (consumable_tiles[k] == nullptr) continue;
    const int32_t id = play_data.consumables[k];
    const bool owned = r != nullptr && consumable_count(*r, id) != 0;
    // The event handler tests this enabled state before it buys, which stops a second purchase of
    // an owned consumable.
    ui_element_set_enabled(consumable_tiles[k], owned ? 0 : 1);
    if (owned && consumable_labels[k] != nullptr)
      ui_text_set_string(consumable_labels[k], get_message_text(fc::kConsumableOwnedMessage));
  }
}

bool ItemPlayScreen::on_back() {
  action_queue_clear(queue());
  // The back action is dispatched before the queue goes back, and the key is reported as handled
  // in every case.
  action_dispatch_event(&action_state, fc::kActionItemPlayBack);
  action_queue_go_back();
  return true;
}

ItemPlayScreen* item_play_screen_create(int32_t page_id) {
  auto* screen =
      new ItemPlayScreen(page_id, record_of(params_with(fc::kBarsPageHeaderMode, fc::kItemPlayOpenSound)));
  // The constructor makes neither of these two calls, so code that builds the screen directly has
  // to make them itself.
  screen->refresh();
  screen->layout();
  return screen;
}

void item_play_screen_open(int32_t page_id) {
  if (ui_stage_current() == nullptr) return;
  ui_stage_show(item_play_screen_create(page_id), ui_new_element_c());
}

}  // namespace vantor
