// The titled panel: the background of dialogs and many screens, a frame that
// fills it (a plain soft box, or a titled label when it has a title) with an
// optional close marker on the title line whose events go to the handler it
// was given. The titled icon panel: a header band and a body, each a rim, a
// fill and a tinted picture, on a background frame, with a button icon left
// of the title that fades in and out.
#pragma once

#include <cstdint>

#include "ui/widgets/ui_item.h"

namespace vantor {

class UiAnimatedIcon;
class UiBuiltinImage;
class UiFrame;
class UiImage;
class UiImageBox;
class UiText;

class UiTitledPanel : public UiItem {
 public:
  // ui_titled_panel_construct: marker_kind 1 makes the close marker with
  // marker_handler (owned by the marker); title null the plain frame.
  UiTitledPanel(int32_t marker_kind, const char* title, UiEventHandler* marker_handler);

  void update_bounds() override;  // the frame's bounds
  // ui_titled_panel_set_size: the frame sized, measured, given its measured
  // height plus the extra height and laid out; the marker on the title line
  // at the panel's left edge.
  void set_size(float width, float height) override;
  // A release inside the enabled marker reaches the close callback; 1.
  virtual int32_t on_child_event(UiElement* element, int32_t code, const void* param);

  UiItem* frame;                      // child: a framed widget or a label
  UiBuiltinImage* marker = nullptr;   // child
  float extra_height = 0.0f;
};

// The class the screens and the message dialog make.
class UiTitledPanelB : public UiTitledPanel {
 public:
  UiTitledPanelB(int32_t marker_kind, const char* title, UiEventHandler* marker_handler)
      : UiTitledPanel(marker_kind, title, marker_handler) {}
};

UiTitledPanelB* ui_titled_panel_b_construct(int32_t marker_kind, const char* title, UiEventHandler* marker_handler);
inline UiBuiltinImage* ui_titled_panel_get_marker(UiTitledPanel* panel) { return panel->marker; }
void ui_titled_panel_set_marker_handler(UiTitledPanel* panel, UiEventHandler* handler);
inline void ui_titled_panel_set_extra_height(UiTitledPanel* panel, float value) { panel->extra_height = value; }

class UiTitledIconPanel : public UiItem {
 public:
  // icon_kind 0: no icon box.
  UiTitledIconPanel(uint8_t band_flag, const char* title_text, int32_t font, int32_t icon_kind, const char* name);

  float top_offset() override;       // the header's height
  float vertical_centre() override;  // under the header, half the body
  float content_height() override;   // the body's height
  void layout() override;            // ui_titled_icon_panel_layout
  void refresh() override;
  void update(float dt) override;  // ui_titled_icon_panel_update
  virtual void set_title(const char* text);

  UiFrame* header_rim = nullptr;
  UiFrame* header_fill = nullptr;
  UiImage* header_image = nullptr;
  UiFrame* body_rim = nullptr;
  UiFrame* body_fill = nullptr;
  UiImage* body_image = nullptr;
  float unread = 1.0f;
  uint8_t icon_fade_in = 0;
  float icon_alpha = 0.0f;
  UiImageBox* icon_box = nullptr;  // the title's child
  UiAnimatedIcon* icon = nullptr;  // the title's child, made on first show
  UiText* title = nullptr;
  UiFrame* background = nullptr;
  uint8_t band_flag;
  uint8_t show_icon = 0;
  float background_flat = 0.0f;
};

inline void ui_titled_icon_panel_set_show_icon(UiTitledIconPanel* panel, uint32_t flag) {
  panel->show_icon = uint8_t(flag);
}
inline void ui_titled_icon_panel_set_background_flat(UiTitledIconPanel* panel, float value) {
  panel->background_flat = value;
}
void ui_titled_icon_panel_layout(UiTitledIconPanel* panel);
void ui_titled_icon_panel_update(UiTitledIconPanel* panel, float dt);

}  // namespace vantor
