// The titled panel: a solid framed panel of a given extent with a caption
// text at its top; its content starts under the caption. The least the
// front end's item screens ask of it.
#pragma once

#include <cstdint>

#include "ui/widgets/framed_widgets.h"

namespace vantor {

class UiText;

class UiTitledPanel : public UiFramedWidgetB {
 public:
  UiTitledPanel(const char* caption, int32_t font, const char* name, float scale);

  void set_extent(float width, float height);
  float content_top();     // under the caption
  float content_middle();  // the middle of the room under the caption
  void relayout();         // the frames sized to the extent, the caption placed

  UiText* caption = nullptr;  // child
};

UiTitledPanel* ui_titled_panel_construct(const char* caption, int32_t font, const char* name, float scale);

}  // namespace vantor
