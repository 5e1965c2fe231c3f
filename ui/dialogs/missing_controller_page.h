// The modal page that asks for a missing controller: a row with message
// text 360 and a label naming whose controller is missing.
#pragma once

#include <cstdint>

#include "platform/system/input_poll.h"
#include "ui/widgets/ui_list_row.h"

namespace vantor {

class MissingControllerPage : public UiListRow {
 public:
  // Kind 0 asks for the primary user's controller, 1 for another user's.
  explicit MissingControllerPage(uint8_t kind);
  uint8_t kind() const { return kind_; }

 private:
  uint8_t kind_;
};

// The page host the input poll calls: builds, prepares and pushes the page
// with tag 2.
MissingPadPageHost& ui_missing_pad_pages();

}  // namespace vantor
