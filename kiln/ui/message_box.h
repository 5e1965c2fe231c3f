#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kiln {

enum class SimpleMessageBoxType : int {
  kHelp = 0,
  kWarning = 1,
  kError = 2,
};

enum class MessageBoxMode {
  kAuto,        // show when there is a display, else only record
  kRecordOnly,  // tests and automated runs: never block
  kShow,
};

// Blocks until the user closes the box. Every call is recorded; without a
// display (or in record-only mode) nothing is shown and the call returns at
// once.
void ShowSimpleMessageBox(SimpleMessageBoxType type, std::string_view text);

void SetMessageBoxMode(MessageBoxMode mode);
MessageBoxMode GetMessageBoxMode();

struct RecordedMessageBox {
  SimpleMessageBoxType type;
  std::string text;
  bool shown;  // a box was put on screen
};
std::vector<RecordedMessageBox> GetRecordedMessageBoxes();
void ClearRecordedMessageBoxes();

// True when a box would be put on screen now.
bool MessageBoxesWouldShow();

}  // namespace kiln
