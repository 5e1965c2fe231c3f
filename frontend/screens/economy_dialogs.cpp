/*
 * Builds and runs two modal notices, one for waiting on or buying a refill of charges and one for
 * a balance too small to pay with. The allowance dialog recomputes the time left from the active
 * player record at each update and closes itself when none remains. Its refill button goes through
 * on_accept to allowance_refill_now, which either pays, saves and closes, or opens the shortfall
 * dialog on top. Two pieces of state reach beyond a single dialog: g_allowance, the allowance
 * dialog made last, and radial_wipe_suppressed, which shortfall dialogs hold at 1.
 */
#include "frontend/screens/economy_dialogs.h"

#include <cstdio>

#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/player_record_constants.h"
#include "data/records/player_record_services.h"
#include "data/records/player_record_wallet.h"
#include "frontend/constants.h"
#include "frontend/screens/profile_entry_screen.h"
#include "frontend/selection/selection_dialogs.h"
#include "game/data/data_lookup.h"
#include "ui/controls/ui_progress_bar.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/item_cells.h"
#include "ui/widgets/ui_stack.h"
#include "ui/elements/ui_radial_wipe.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_titled_panel.h"

namespace vantor {

namespace ec = frontend_constants;

void (*allowance_friends_page_open)() = &friend_dialog_page_open;

namespace {
AllowanceDialog* g_allowance = nullptr;

template <class Dialog>
Dialog* push(Dialog* dialog) {
  // A refused dialog comes back as null, so no caller goes on using a pointer the modal stack did
  // not take.
  return ui_modal_push(dialog, 0) != 0 ? dialog : nullptr;
}

UiText* centred_text(const char* string) {
  UiText* text = ui_dialog_text_create(string);
  return text;
}

UiText* plain_text(const char* string) {
  auto* text = new UiText(ec::kEconomyTextName);
  ui_text_set_string(text, string);
  ui_text_set_halign(text, 0);
  return text;
}

void set_number(UiText* text, const char* format, int32_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  ui_text_set_string(text, buffer);
}
}  // namespace

// ---- The allowance dialog.

int32_t allowance_seconds_left() {
  const PlayerRecord* record = active_player_record_get();
  if (record == nullptr) return 0;
  const uint64_t refill = record->u64(rec::charge_refill_time);
  const uint64_t now = record_services().time_now();
  if (refill == now) return 0;
  // The unsigned difference wraps when the refill time has passed, and the cast to signed turns it
  // into a negative count: refill 1000 and now 1010 give -10. This holds while the two times are
  // less than 2^31 seconds apart.
  return int32_t(uint32_t(refill - now));
}

void allowance_time_split(int32_t seconds, int32_t* minutes, int32_t* rest) {
  // Truncating division: the remainder has the sign of the seconds.
  int32_t m = seconds / 60;
  // With 125 seconds this gives 2 and 5; with -75 it gives -1 and -15, which both become 0 below.
  int32_t s = seconds - 60 * m;
  *minutes = m < 0 ? 0 : m;
  *rest = s < 0 ? 0 : s;
}

AllowanceDialog::AllowanceDialog(const char*) : UiMessageDialog(0, 1, get_message_text(ec::kAllowanceTitleMessage)) {
  const EconomyParams params = economy_params_get();
  auto* column = ui_vstack_construct();
  ui_vstack_set_align(column, 2);
  picture_frame = ui_framed_widget_a_plain_construct(ec::kAllowancePictureFrameName);
  picture = new UiImage(ec::kAllowancePictureName);
  ui_image_set_texture(picture, ec::kAllowancePicture, 0);
  picture_frame->add_child(picture);
  float size[4] = {};
  ui_element_get_bounds(size, picture);
  // Bounds are left, top, right, bottom, so the frame is the picture's own size plus the padding
  // on both sides.
  const float frame_w = size[2] - size[0] + 2.0f * ec::kAllowancePicturePadding;
  const float frame_h = size[3] - size[1] + 2.0f * ec::kAllowancePicturePadding;
  picture_frame->set_size(frame_w, frame_h);
  ui_element_set_centre(picture, frame_w * 0.5f, frame_h * 0.5f);
  column->add_child(picture_frame);
  column->add_child(ui_spacer_create(0.0f, ec::kAllowanceGap));
  header_text = centred_text(get_message_text(ec::kAllowanceHeaderMessage));
  column->add_child(header_text);
  column->add_child(ui_spacer_create(0.0f, ec::kAllowanceGap));
  auto* time_row = ui_hstack_construct();
  minutes_text = plain_text("");
  seconds_text = plain_text("");
  time_row->add_child(minutes_text);
  time_row->add_child(seconds_text);
  column->add_child(time_row);
  wait_gauge = new UiProgressBar(0.0f, float(record_const::kChargeRefillDelaySeconds), ec::kAllowanceGaugeWidth,
                                 ec::kAllowanceGaugeHeight);
  column->add_child(ui_spacer_create(0.0f, ec::kAllowanceGap));
  column->add_child(wait_gauge);
  column->add_child(ui_spacer_create(0.0f, ec::kAllowanceGap));
  offer_text = centred_text(get_message_text(ec::kAllowanceOfferMessage));
  column->add_child(offer_text);
  ui_message_dialog_set_extra(this, column);
  char price[64];
  std::snprintf(price, sizeof price, ec::kAllowancePriceFormat, params.refill_rush_price);
  ui_message_dialog_add_accept_cancel_buttons(this, price, get_message_text(ec::kAllowanceFriendsMessage));
  // The two buttons exist only after the call above; on_child_event tells them apart by these
  // pointers.
  refill_button = accept_button;
  friends_button = cancel_button;
  g_allowance = this;
  // Fills in the minutes, the seconds and the gauge before the row and column are arranged, so
  // that they are laid out with real texts and not the empty ones. It needs all three widgets to
  // exist already.
  update(0.0f);
  ui_hstack_arrange(time_row);
  ui_vstack_arrange(column);
  ui_message_dialog_finish(this);
}

AllowanceDialog::~AllowanceDialog() {
  // A dialog made later may have taken the global over, and its pointer must survive the end of
  // this one.
  if (g_allowance == this) g_allowance = nullptr;
}

// Without an active record the time left is 0, so the dialog closes in that case as well. The pop
// is tied to kDialogBuilt because the constructor also runs this update, before the dialog has
// been pushed.
void AllowanceDialog::update(float dt) {
  UiMessageDialog::update(dt);
  const int32_t left = allowance_seconds_left();
  ui_progress_bar_set_value(wait_gauge, float(double(left)));
  int32_t minutes = 0;
  int32_t seconds = 0;
  allowance_time_split(left, &minutes, &seconds);
  set_number(minutes_text, ec::kAllowanceMinutesFormat, minutes);
  set_number(seconds_text, ec::kAllowanceSecondsFormat, seconds);
  // The refill is due: the record service refills by itself.
  if (minutes <= 0 && seconds <= 0 && (state & kDialogBuilt) != 0) ui_modal_pop(this);
}

int32_t AllowanceDialog::on_child_event(UiElement* element, int32_t code, const void*) {
  if (code != kUiPointerReleaseInside || element == nullptr) return 1;
  if (element == refill_button) {
    on_accept();
  } else if (element == friends_button) {
    if (allowance_friends_page_open != nullptr) allowance_friends_page_open();
  } else if (element == ui_titled_panel_get_marker(panel)) {
    ui_modal_pop(this);
  }
  return 1;
}

// Returns 1 whether or not the refill was paid; allowance_refill_now itself deals with both
// outcomes.
int32_t AllowanceDialog::on_accept() {
  allowance_refill_now(this);
  return 1;
}

bool allowance_refill_now(AllowanceDialog* dialog) {
  PlayerRecord* record = active_player_record_get();
  const EconomyParams params = economy_params_get();
  // The deduction is both the test and the payment, so it comes before any other change to the
  // record. When it fails, the allowance dialog stays open under the notice. A missing record
  // takes the same path.
  if (record == nullptr || tokens_try_deduct(*record, uint32_t(params.refill_rush_price)) == 0) {
    shortfall_dialog_open(1, nullptr, -1);
    return false;
  }
  // The charges are set, not added to: 2 charges and a refill amount of 5 leave 5. The one save
  // after this covers both the payment and the charges.
  record->set_i32(rec::charges, params.refill_amount);
  active_record_save();
  ui_modal_pop(dialog);
  return true;
}

AllowanceDialog* allowance_dialog_current() { return g_allowance; }

AllowanceDialog* allowance_dialog_open(const char* text) { return push(allowance_dialog_create(text)); }

AllowanceDialog* allowance_dialog_create(const char* text) { return new AllowanceDialog(text); }

// ---- The shortfall dialog.

namespace {
const char* shortfall_title(uint8_t kind, const EntryData* data, int32_t consumable) {
  // The remainder keeps the index inside the six names: picture 7 uses entry 1. The constructor
  // picks the picture the same way, so name and image agree.
  if (data != nullptr) return get_message_text(ec::kEntryNameMessages[data->picture % 6]);
  if (consumable == -1) return get_message_text(kind != 0 ? ec::kShortfallRushTitleMessage : ec::kShortfallCoinTitleMessage);
  return get_message_text(ec::kShortfallConsumableTitleMessage);
}
}  // namespace

// Inside the body, kind and entry_data mean the parameters, so entry_data is the caller's pointer
// there and not the copied member. The copy is shallow: its texts and levels still point at the
// caller's data.
ShortfallDialog::ShortfallDialog(uint8_t kind, const EntryData* entry_data, int32_t consumable)
    : UiMessageDialog(0, 1, shortfall_title(kind, entry_data, consumable)),
      kind(kind),
      has_entry_data(entry_data != nullptr ? 1 : 0),
      entry_data(entry_data != nullptr ? *entry_data : EntryData{}),
      consumable(consumable) {
  radial_wipe_suppressed = 1;
  char body[128];
  if (entry_data != nullptr) {
    picture = ec::kEntryPictures[entry_data->picture % 6];
    std::snprintf(body, sizeof body, ec::kShortfallEntryFormat, entry_data->unlock_price);
  } else if (consumable >= 0 && consumable < 6) {
    picture = ec::kConsumableImages[consumable];
    std::snprintf(body, sizeof body, ec::kShortfallConsumableFormat,
                  params_six_word(global_params_get(), consumable));
  } else {
    // The message is passed as an argument and not as the format, so a percent sign in it is shown
    // as it stands. Text beyond 127 bytes is cut.
    std::snprintf(body, sizeof body, "%s",
                  get_message_text(kind != 0 ? ec::kShortfallRushMessage : ec::kShortfallCoinMessage));
  }
  if (picture != nullptr) ui_message_dialog_set_image(this, picture);
  ui_message_dialog_fill(this, body, get_message_text(ec::kShortfallCloseMessage), nullptr);
}

ShortfallDialog::~ShortfallDialog() { radial_wipe_suppressed = 0; }

void ShortfallDialog::update(float dt) {
  UiMessageDialog::update(dt);
  // The flag is a plain value and not a count, so the end of one shortfall dialog clears it even
  // while another lives. Setting it at each update lets the remaining dialog bring it back.
  radial_wipe_suppressed = 1;
}

ShortfallDialog* shortfall_dialog_open(uint8_t kind, const EntryData* entry_data, int32_t consumable) {
  return push(new ShortfallDialog(kind, entry_data, consumable));
}

}  // namespace vantor
