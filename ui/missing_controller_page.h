// The modal page that asks for a missing controller.
#pragma once

#include "platform/input_poll.h"
#include "ui/ui_modal_stack.h"

#include <cstdint>

namespace vantor {

class MissingControllerPage : public UiModalPage {
 public:
  // Kind 0 asks for the primary user's controller, 1 for another user's.
  explicit MissingControllerPage(uint8_t kind);
  uint8_t kind() const { return kind_; }
  const char* text() const { return text_; }
  const char* label() const { return label_; }
  uint32_t element_id() const { return 44; }

 private:
  uint8_t kind_;
  const char* text_;
  const char* label_;
};

// The page host the input poll calls.
MissingPadPageHost& ui_missing_pad_pages();

}  // namespace vantor
