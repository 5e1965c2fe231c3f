/*
 * Stores the recent lines in a deque and acts as the item source of its own scroll list. Adding or
 * clearing lines changes the deque and then refills the list, which asks back for the count and
 * for row elements, new or reused. Setup has to come first, because it makes the frame and the
 * list that adding, resizing and clipping use without a check.
 */
#include "ui/elements/message_log.h"

#include <algorithm>
#include <new>

#include "core/text/text_copy.h"
#include "ui/constants.h"
#include "ui/elements/ui_fit_box.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_toolkit.h"
#include "ui/widgets/framed_widgets.h"

namespace vantor {

namespace uc = ui_constants;

UiMessageLog::UiMessageLog() : UiElement(uc::kMessageLogName), clock(uc::kLogClockStart) {}

UiMessageLog::~UiMessageLog() { lines.clear(); }

void UiMessageLog::update(float dt) {
  // Kept in double, so small steps still add up exactly enough after a long run.
  clock += double(dt);
  if (list != nullptr) list->update(dt);
}

void UiMessageLog::update_bounds() {
  if (frame == nullptr) return;
  ui_element_bounds_from(this, frame);
}

int32_t UiMessageLog::item_count() { return ui_message_log_line_count(this); }

UiElement* UiMessageLog::create_item(int32_t index) {
  // The line's container is as tall as its text, so lines stand one under
  // the other.
  UiFitBox* row = ui_element_h_construct();
  auto* text = new UiText(uc::kMessageLogTextName);
  ui_text_set_font(text, font);
  // An index outside the deque gives a row with the empty text, not a read past the end.
  ui_text_set_string(text, index >= 0 && index < int32_t(lines.size()) ? lines[size_t(index)]->text : uc::kLogEmptyText);
  ui_text_set_valign(text, 0);
  float m[2];
  ui_float_pair_init(m);
  // One kPairDefault narrower than the list: with a width of 400, m[0] at 10 and kPairDefault at
  // 2, the list is 380 wide and the text wraps at 378.
  ui_text_set_line_width(text, width - uc::kPairDefault - m[0] * uc::kPairDefault);
  row->add_child(text);
  return row;
}

uint8_t UiMessageLog::reuse_item(int32_t index, UiElement* row) {
  // Relies on create_item having added the text as the row's first child. Only the string changes
  // here; font and line width stay as they were made.
  auto* text = static_cast<UiText*>(ui_element_get_child(row, 0));
  if (text == nullptr) return 1;
  ui_text_set_string(text, index < item_count() ? lines[size_t(index)]->text : uc::kLogEmptyText);
  return 1;
}

int32_t ui_message_log_setup(UiMessageLog* log, float line_spacing, float width, float height, int32_t font) {
  log->line_spacing = line_spacing;
  log->frame = new UiFramedWidgetA(uc::kMessageLogFrameName, uc::kStyleFirstBackground);
  log->add_child(log->frame);
  log->list = new UiScrollList(log);
  // Every line placed, the newest at the window's bottom, the margin after
  // each.
  log->list->measure_all = 1;
  log->list->spacing = uc::kPairDefault;
  float m[2], p[2];
  ui_float_pair_init(m);
  ui_preset_pair_select(p);
  ui_element_set_position(log->list, m[0], p[1], 0.0f);
  log->add_child(log->list);
  // The lines stay inside the frame.
  const float a[2] = {0.0f, 0.0f};
  const float b[2] = {width, height};
  ui_scroll_list_set_clip(log->list, a, b);
  // Needs both children in place, as it sizes the frame and the list; it also stores the width
  // that new rows wrap by.
  ui_message_log_set_size(log, width, height);
  log->font = font;
  return 1;
}

void ui_message_log_set_size(UiMessageLog* log, float width, float height) {
  log->frame->set_size(width, height);
  log->frame->layout();
  float m[2];
  ui_float_pair_init(m);
  ui_scroll_list_set_size(log->list, width - m[0] * uc::kPairDefault, height);
  // Rows made after this use the new width; a reused row keeps its old line width.
  log->width = width;
}

void ui_message_log_set_clip(UiMessageLog* log, const float* corner_a, const float* corner_b) {
  ui_scroll_list_set_clip(log->list, corner_a, corner_b);
}

void ui_message_log_add_line(UiMessageLog* log, const char* text) {
  auto line = std::unique_ptr<LogLine>(new (std::nothrow) LogLine);
  // When memory runs out the line is dropped and the log stays unchanged.
  if (!line) return;
  // The text goes in as an argument of a fixed format, so a percent sign in it is not read as a
  // format.
  format_one_string(line->text, sizeof line->text, uc::kLogLineFormat, text);
  line->text[sizeof line->text - 1] = '\0';
  line->time = log->clock;
  log->lines.push_back(std::move(line));
  // One line is added per call, so dropping one is enough: the 21st line pushes out the first.
  if (log->lines.size() > size_t(uc::kLogLines)) log->lines.pop_front();
  ui_scroll_list_refill(log->list);
}

void ui_message_log_clear(UiMessageLog* log) {
  // The lines go before the refill, so the list already counts 0 when it asks.
  log->lines.clear();
  // The list must not go on showing the lines it was built from.
  if (log->list != nullptr) ui_scroll_list_refill(log->list);
}

int32_t ui_message_log_line_count(const UiMessageLog* log) { return int32_t(log->lines.size()); }

}  // namespace vantor
