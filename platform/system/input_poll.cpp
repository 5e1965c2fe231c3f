/*
 * Polls the pads once a step and runs the modal page for missing controllers. input_and_user_step
 * scans the user slots, decides whether a page is wanted, opens it through the registered host and
 * closes it by a short countdown. Page serial, kind, countdown and acknowledgement mask carry over
 * between steps. The registered pointers are kept as they are, so what they point to must outlive
 * their use.
 */
#include "platform/system/input_poll.h"

#include "platform/system/layer_constants.h"
#include "platform/system/user_slot.h"

#include <iterator>

namespace vantor {

uint32_t missing_pad_ack_mask = 0;
uint8_t all_controllers_required = 0;
uint32_t missing_pad_page_serial = kNoPageSerial;
uint8_t missing_pad_page_kind = 0;
int32_t missing_pad_close_countdown = -1;

namespace {
MissingPadPageHost* g_page_host = nullptr;
const uint8_t* g_option = nullptr;
MessageTextSource g_texts = nullptr;

const char* message_text(uint32_t id) {
  // Without a source, or when it gives null, the empty text stands in, so callers never get null.
  const char* text = g_texts ? g_texts(int32_t(id)) : nullptr;
  return text ? text : kUnusedText;
}

// A user outside 0 to 31 gets no bit, since such a shift is undefined, and so is never
// acknowledged.
uint32_t user_bit(int32_t i) { return (i >= 0 && i < 32) ? (1u << i) : 0u; }

void close_page() {
  if (g_page_host) g_page_host->ui_modal_pop_by_serial(missing_pad_page_serial);
  missing_pad_page_serial = kNoPageSerial;
  missing_pad_close_countdown = -1;
}
}  // namespace

void missing_pad_page_host_set(MissingPadPageHost* host) { g_page_host = host; }
void message_text_source_set(MessageTextSource source) { g_texts = source; }
void missing_pad_option_byte_set(const uint8_t* option) { g_option = option; }

void input_poll_reset() {
  missing_pad_ack_mask = 0;
  all_controllers_required = 0;
  missing_pad_page_serial = kNoPageSerial;
  missing_pad_page_kind = 0;
  missing_pad_close_countdown = -1;
}

void input_and_user_step() {
  UserSlotSource* source = user_slot_source();
  if (!source) return;
  source->pad_poll_all();
  if (g_option && *g_option) return;

  bool pressed = false;
  bool further_user = false;
  bool wanted = false;
  bool last_missing_is_primary = false;
  uint32_t newly_missing = 0;
  for (int32_t i = 0; i < source->user_index_end(); ++i) {
    const uint32_t bit = user_bit(i);
    const PadSlot* entry = source->get_user_slot_entry(i);
    if (!entry) continue;
    if (pad_slot_connected(*entry)) {
      if (source->gamepad_control_value(*entry, kControlButtonA) > 0.0f) pressed = true;
      // A reconnected pad loses its acknowledgement, so its next disconnection asks again.
      missing_pad_ack_mask &= ~bit;
    } else if ((missing_pad_ack_mask & bit) == 0) {
      last_missing_is_primary = i == 0;
      if (i > 0) {
        further_user = true;
        newly_missing |= bit;
      }
      // With users 0 and 2 missing, newly_missing is 4, the kind becomes 1 and wanted follows
      // all_controllers_required; with user 0 alone, wanted is true.
      wanted = all_controllers_required != 0 || !further_user;
    }
  }
  uint8_t kind = last_missing_is_primary ? 0 : 1;

  const uint32_t engagement = source->platform_engagement_state();
  // Outside states 6 and 7 no page opens, and an open one begins to close.
  if (engagement != 6 && engagement != 7) wanted = false;

  if (missing_pad_page_serial == kNoPageSerial) {
    if (wanted && g_page_host) {
      const uint32_t serial = g_page_host->missing_pad_page_open(kind);
      if (serial != kNoPageSerial) {
        missing_pad_page_serial = serial;
        missing_pad_page_kind = kind;
      }
    }
  } else {
    // An open page keeps the kind it was opened with, so button A dismisses kind 1 only.
    kind = missing_pad_page_kind;
  }

  if (missing_pad_page_serial != kNoPageSerial && (!wanted || (pressed && kind == 1))) {
    if (pressed) missing_pad_ack_mask |= newly_missing;
    if (missing_pad_close_countdown == -1) {
      missing_pad_close_countdown = 1;
      // Returning here leaves the count at 1, so the page is popped by a later step, not this one.
      return;
    }
  }

  if (missing_pad_close_countdown > 0) {
    if (--missing_pad_close_countdown == 0) close_page();
  } else if (missing_pad_close_countdown == 0) {
    close_page();
  }
}

void set_all_controllers_required(uint8_t value) { all_controllers_required = value; }

uint8_t missing_pad_acknowledged(int32_t user) {
  return (missing_pad_ack_mask & user_bit(user)) != 0 ? 1 : 0;
}

const char* message_text_from_id_table(int32_t row, int32_t column) {
  // Row and column come from menu data: stay inside the table.
  if (row < 0 || size_t(row) >= std::size(kMessageIdTable) || column < 0 || column > 1) return kUnusedText;
  return message_text(kMessageIdTable[row][column]);
}

const char* default_user_name_text(int32_t slot) {
  uint32_t id = kDefaultUserNameText;
  // Slot 2 reads index 1 and gives id 412.
  if (slot >= 1 && slot <= 3) id = kDefaultUserNameTextSlot[slot - 1];
  return message_text(id);
}

std::tm* time_to_tm_adapter(const std::time_t* time, std::tm* out) {
  return (time && out) ? localtime_r(time, out) : nullptr;
}

}  // namespace vantor
