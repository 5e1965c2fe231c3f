// The notice over a play whose script failed (its file did not load or its
// main function ended in an error): a message notice saying so, with an OK
// that ends the play back to the grid as the pause list's quit does. Pad A
// presses the OK while the play has the input; START still pauses.
#pragma once

#include <cstdint>

#include "ui/notices/message_notice.h"

namespace vantor {

class ScriptFailureNotice : public UiMessageNoticePage {
 public:
  ~ScriptFailureNotice() override;
};

// Opens the notice; nothing while one is open.
void script_failure_notice_open();
// Closes the open notice (the play ended another way).
void script_failure_notice_close();
// The open notice, or null.
ScriptFailureNotice* script_failure_notice();

}  // namespace vantor
