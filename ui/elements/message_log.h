// The message log: a framed, clipped list of the most recent text lines,
// newest last, at most 20, each kept with the log clock when it was added.
// The log is its scrolling list's item source: the list places one element
// per line, newest at the bottom, and shows other lines on the elements it
// recycles when the lines change.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "ui/widgets/ui_scroll_list.h"

namespace vantor {

class UiFramedWidgetA;

struct LogLine {
  char text[256] = {};
  double time = 0.0;
};

class UiMessageLog : public UiElement, public UiScrollListSource {
 public:
  UiMessageLog();  // ui_message_log_construct
  ~UiMessageLog() override;
  void update(float dt) override;  // the clock, then the list
  void update_bounds() override;   // the frame's bounds

  int32_t item_count() override;                             // ui_message_log_line_count
  UiElement* create_item(int32_t index) override;             // ui_message_log_make_line
  uint8_t reuse_item(int32_t index, UiElement* item) override;  // ui_message_log_refresh_line

  UiFramedWidgetA* frame = nullptr;  // child
  UiScrollList* list = nullptr;      // child
  std::deque<std::unique_ptr<LogLine>> lines;  // oldest first
  double clock;
  float line_spacing = 0.0f;
  float width = 0.0f;
  int32_t font = 0;
};

// The frame and the clipped list, then the size; 1.
int32_t ui_message_log_setup(UiMessageLog* log, float line_spacing, float width, float height, int32_t font);
void ui_message_log_set_size(UiMessageLog* log, float width, float height);
void ui_message_log_set_clip(UiMessageLog* log, const float* corner_a, const float* corner_b);
// The line (cut to 255 characters) at the end, the oldest dropped past 20,
// the list refreshed.
void ui_message_log_add_line(UiMessageLog* log, const char* text);
// Every line released and the list refreshed, so it shows none.
void ui_message_log_clear(UiMessageLog* log);
int32_t ui_message_log_line_count(const UiMessageLog* log);

}  // namespace vantor
