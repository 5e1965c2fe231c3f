/*
 * Lets the input poll open the missing controller page through a host interface and remove it
 * later by the serial returned on opening.
 */
#include "ui/missing_controller_page.h"

#include "core/message_texts.h"

#include <memory>

namespace vantor {

MissingControllerPage::MissingControllerPage(uint8_t kind)
    : kind_(kind), text_(get_message_text(360)), label_(get_message_text(kind ? 361 : 362)) {}

namespace {
class UiMissingPadPages : public MissingPadPageHost {
 public:
  uint32_t missing_pad_page_open(uint8_t kind) override {
    auto page = std::make_unique<MissingControllerPage>(kind);
    page->prepare();
    // The serial is read before the push, because the push takes over the page.
    const uint32_t serial = ui_element_get_serial(*page);
    ui_modal_push(std::move(page), 2);
    return serial;
  }
  void ui_modal_pop_by_serial(uint32_t serial) override { vantor::ui_modal_pop_by_serial(serial); }
};
}  // namespace

MissingPadPageHost& ui_missing_pad_pages() {
  static UiMissingPadPages pages;
  return pages;
}

}  // namespace vantor
