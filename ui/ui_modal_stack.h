// The UI manager's modal page stack.
#pragma once

#include <cstdint>
#include <memory>

namespace vantor {

// The least of a page the modal stack needs: a serial and the preparation
// every page gets before it is pushed.
class UiModalPage {
 public:
  UiModalPage();
  virtual ~UiModalPage() = default;
  virtual void prepare() {}
  uint32_t serial() const { return serial_; }

 private:
  uint32_t serial_;
};

uint32_t ui_element_get_serial(const UiModalPage& page);
void ui_modal_push(std::unique_ptr<UiModalPage> page, int32_t argument);
// Removes every entry whose page has the serial.
void ui_modal_pop_by_serial(uint32_t serial);
// Removes every entry pushed with the argument.
void ui_modal_close_by_argument(int32_t argument);
// Plays UI sound 27 and pops the page; returns 1. The page may be gone
// when this returns.
int32_t ui_modal_close_with_sound_b(UiModalPage* page);
UiModalPage* ui_modal_top();
// 1 while the stack holds a page.
uint8_t ui_modal_any_open();
int32_t ui_modal_count();
void ui_modal_clear();

}  // namespace vantor
