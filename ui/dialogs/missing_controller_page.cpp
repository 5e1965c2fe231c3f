/*
 * Builds the missing-controller page and gives the input poll a host that opens it and closes it
 * by serial.
 */
#include "ui/dialogs/missing_controller_page.h"

#include "core/text/message_texts.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor {

namespace uc = ui_constants;

MissingControllerPage::MissingControllerPage(uint8_t kind)
    : UiListRow(0, kind == 0 ? 1 : 0, get_message_text(uc::kMissingPadText), uc::kMissingPadElementId,
                uc::kMissingPadRowY),
      kind_(kind) {
  ui_list_row_set_label(this, get_message_text(kind != 0 ? uc::kMissingPadOtherLabel : uc::kMissingPadPrimaryLabel));
}

namespace {
class UiMissingPadPages : public MissingPadPageHost {
 public:
  uint32_t missing_pad_page_open(uint8_t kind) override {
    auto* page = new MissingControllerPage(kind);
    page->prepare();
    const uint32_t serial = ui_element_get_serial(page);
    // The serial is read before the page is handed to the modal stack; a push that answers 0 is
    // reported as kNoPageSerial.
    return ui_modal_push(page, uc::kMissingPadModalTag) != 0 ? serial : kNoPageSerial;
  }
  // The namespace prefix is needed: the member hides the free function of the same name and would
  // otherwise call itself.
  void ui_modal_pop_by_serial(uint32_t serial) override { vantor::ui_modal_pop_by_serial(serial); }
};
}  // namespace

MissingPadPageHost& ui_missing_pad_pages() {
  static UiMissingPadPages pages;
  return pages;
}

}  // namespace vantor
