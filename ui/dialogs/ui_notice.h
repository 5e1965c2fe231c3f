// Notices: small elements shown in a screen corner for background work
// (saving, loading): an icon or picture with a text that slides in from the
// right edge. Each has a stage of its own under the UI manager's top root;
// the notice queue shows them one at a time. A notice stays for at least
// its display time; a close request then installs an empty layer on its
// stage (sliding it out or at once), and when it has left its stage it
// leaves the queue and is released with the layer that held it.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

struct UiStageRef;

// The states of a notice.
inline constexpr int32_t kNoticeCreated = 0;
inline constexpr int32_t kNoticeEntering = 1;
inline constexpr int32_t kNoticeShown = 2;
inline constexpr int32_t kNoticeLeaving = 3;

class UiNotice : public UiElement {
 public:
  UiNotice(int32_t kind, float time);  // ui_notice_construct
  ~UiNotice() override;                // the stage given back; out of the queue
  void update(float dt) override;      // ui_notice_update
  void on_stage_enter_begin(UiStageRef* stage) override;  // state 1
  void on_stage_enter_end(UiStageRef* stage) override;    // state 2
  void on_stage_leave_begin(UiStageRef* stage) override;
  void on_stage_leave_end(UiStageRef* stage) override;  // out of the queue

  UiStageRef* stage;  // owned
  int32_t state = kNoticeCreated;
  uint8_t close_requested = 0;
  float display_time;
  float remaining_time;
  uint8_t slide_out = 1;
  int32_t kind;
  UiElement* body = nullptr;  // the placed child: the icon-text column or the frame
};

// An icon over a text in font 1, at the safe area's top right; null when
// it cannot be allocated.
UiNotice* ui_notice_new(int32_t kind, const char* text, float time);
void ui_notice_build_icon_text(UiNotice* notice, const char* text);
// A framed row of a picture and its own message text (kind 3, time 1.0).
UiNotice* ui_notice_framed_new();
void ui_notice_build_framed(UiNotice* notice);
inline int32_t ui_notice_kind(const UiNotice* notice) { return notice->kind; }
void ui_notice_request_close(UiNotice* notice, uint8_t slide_out);
// 0 for a leaving notice; else the display time starts again and 1.
int32_t ui_notice_extend(UiNotice* notice);
// The body arranged again and put at the safe area's top right: a notice
// made before the fonts were loaded measures its text when it starts.
void ui_notice_place(UiNotice* notice);
// Where notices slide from and to: the safe area's right edge plus half the
// screen's width.
Vec4 ui_notice_slide_offset();

}  // namespace vantor
