// The per-step input poll: every controller read once, and the modal page
// that asks for a taking-part user's missing controller.
#pragma once

#include <cstdint>
#include <ctime>

namespace vantor {

// The UI side of the missing-controller page, registered by the UI toolkit.
class MissingPadPageHost {
 public:
  virtual ~MissingPadPageHost() = default;
  // Builds, prepares and pushes the page (kind 0: the primary user's
  // controller; 1: another user's); answers its serial, or 0xFFFFFFFF.
  virtual uint32_t missing_pad_page_open(uint8_t kind) = 0;
  virtual void ui_modal_pop_by_serial(uint32_t serial) = 0;
};

void missing_pad_page_host_set(MissingPadPageHost* host);

// The message-text lookup of the layer above, registered at start-up; with
// none registered every text is empty.
using MessageTextSource = const char* (*)(int32_t id);
void message_text_source_set(MessageTextSource source);
// The byte that turns the missing-controller handling off (null: on).
void missing_pad_option_byte_set(const uint8_t* option);

inline constexpr uint32_t kNoPageSerial = 0xFFFFFFFFu;
inline constexpr int kControlButtonA = 12;

extern uint32_t missing_pad_ack_mask;
extern uint8_t all_controllers_required;
extern uint32_t missing_pad_page_serial;
extern uint8_t missing_pad_page_kind;
extern int32_t missing_pad_close_countdown;

// Back to the state at start: no page, idle countdown, nothing acknowledged.
void input_poll_reset();

void input_and_user_step();
void set_all_controllers_required(uint8_t value);
uint8_t missing_pad_acknowledged(int32_t user);
// Message text of the id at (row, column) of the title's two-column id
// table; the empty text outside the table.
const char* message_text_from_id_table(int32_t row, int32_t column);
// The name shown for a user slot that has no signed-in name.
const char* default_user_name_text(int32_t slot);
std::tm* time_to_tm_adapter(const std::time_t* time, std::tm* out);

}  // namespace vantor
