#include "ui/dialogs/notice_dialog.h"

#include <utility>

#include "core/text/message_texts.h"
#include "sound/sound_layer.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor {

namespace uc = ui_constants;

NoticeDialog::NoticeDialog(std::string label, std::shared_ptr<uint8_t> closed)
    : UiListRow(0, 0, get_message_text(kNoticeDialogTitleText), 0, uc::kMissingPadRowY),
      title_(get_message_text(kNoticeDialogTitleText)),
      label_(std::move(label)),
      row_(get_message_text(kNoticeDialogRowText)),
      closed_(std::move(closed)) {
  ui_list_row_set_label(this, label_.c_str());
}

// A dialog removed without a close event must still end its job, or the job
// would poll forever and hold back every later job.
NoticeDialog::~NoticeDialog() { mark_closed(); }

void NoticeDialog::mark_closed() {
  if (closed_) *closed_ = 1;
}

int32_t NoticeDialog::close_first() {
  mark_closed();
  return ui_modal_close_with_sound(this);
}

int32_t NoticeDialog::close_second() {
  mark_closed();
  sound_trigger(kSoundNoticeClose);
  ui_modal_pop_page(this);
  return 1;
}

void notice_dialog_open(const std::string& label, std::shared_ptr<uint8_t> closed) {
  auto* dialog = new NoticeDialog(label, std::move(closed));
  dialog->prepare();
  ui_modal_push(dialog, kNoticeDialogModalArgument);
}

}  // namespace vantor
