/*
 * Fills the information dialog's record for the two game kinds that have one, choosing between two
 * parallel sets of message ids and pictures.
 */
#include "frontend/online_screens/info_dialog.h"

#include "core/text/message_texts.h"
#include "frontend/online_screens/constants.h"

namespace vantor {

namespace osc = online_screen_constants;

bool info_dialog_record_for_kind(InfoDialogRecord* record, uint32_t kind) {
  const bool a = kind == osc::kGameKindA;
  // Other kinds return before the record is touched, so whatever it held stays.
  if (!a && kind != osc::kGameKindB) return false;
  record->title = get_message_text(a ? osc::kMsgKindATitle : osc::kMsgKindBTitle);
  for (int i = 0; i < 4; ++i) {
    record->lines[i] = get_message_text(a ? osc::kKindALines[i] : osc::kKindBLines[i]);
    record->pictures[i] = a ? osc::kKindAPictures[i] : osc::kKindBPictures[i];
  }
  record->buttons[0] = get_message_text(a ? osc::kKindAButton : osc::kKindBButton);
  record->buttons[1] = get_message_text(osc::kKindCloseButton);
  return true;
}

}  // namespace vantor
