// The value row: the row a list view creates for each of its slots. Over a
// background frame whose colour follows the row's parity it shows an
// optional label, a composite row, an optional arrow pair and marker, an
// optional value text and an optional highlight box. The parts live in the
// content layer of the row's own stage, rebuilt by build(); the row places
// them itself every update, the label column as wide as the list's widest
// label.
#pragma once

#include <cstdint>

#include "ui/animation/ui_colour_fade.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiCustomElement;
class UiFrame;
class UiImage;
class UiImageBox;
class UiLayer;
class UiListView;
class UiText;
struct UiObjectRecord;
struct TimedState;
struct UiStageRef;

// Which parts a row has.
inline constexpr uint32_t kValueRowLabel = 0x01;
inline constexpr uint32_t kValueRowArrows = 0x04;
inline constexpr uint32_t kValueRowMarker = 0x08;
inline constexpr uint32_t kValueRowValue = 0x10;
inline constexpr uint32_t kValueRowHighlight = 0x20;
inline constexpr uint32_t kValueRowPulse = 0x40;  // only with the highlight box

class UiValueRow : public UiElement {
 public:
  // ui_view_construct: the mode (0 to 3), the parts, the size, the slot index
  // and the owning list (may be null); a stage of its own hosted by the row.
  UiValueRow(int32_t mode, uint32_t parts, float width, float height, int32_t index, UiListView* list);
  // ui_value_row_destruct: the stage released (its content goes with it).
  ~UiValueRow() override;

  void update_bounds() override;  // (0, 0, width, height)
  // ui_composite_g_build: a fresh content layer on the stage with the parts.
  virtual UiLayer* build();
  // ui_value_row_arrange: left end after label and composite row, right
  // start before the right-hand parts.
  virtual void arrange(float* left_end, float* right_start);
  virtual float edge_inset();
  virtual float content_centre_y();
  // ui_value_row_update, called by the list with selected = 1 for its
  // current row.
  virtual void row_update(float dt, uint8_t selected);
  virtual void style_frame(UiFrame* frame, uint8_t even);
  virtual void set_highlight(uint8_t on);
  virtual void even_row_colour(Vec4* out);
  virtual void odd_row_colour(Vec4* out);
  // The row shown as empty, and laid out again after a fill.
  virtual void clear_content();
  virtual void refresh_content();

  const TimedState* bound = nullptr;  // not owned
  uint8_t joined = 0;
  float width;
  float height;
  float time = 0.0f;
  int32_t index;
  UiFrame* frame = nullptr;
  int32_t blend_mode;
  UiFrame* divider = nullptr;
  uint32_t parts;
  UiText* label = nullptr;
  UiCustomElement* composite = nullptr;
  UiImage* arrow_a = nullptr;
  UiImage* arrow_b = nullptr;
  UiElement* arrow_group = nullptr;
  UiImage* marker = nullptr;
  UiImageBox* highlight_box = nullptr;
  UiElement* content = nullptr;
  UiElement* left_group = nullptr;
  UiElement* right_group = nullptr;
  UiText* value_text = nullptr;
  UiColourFade selection_fade;
  UiListView* list;  // not owned
  UiStageRef* stage;
  int32_t mode;
};

// Forgets every part (nothing released: they go with their content layer).
void ui_value_row_reset(UiValueRow* row);
inline UiLayer* ui_composite_g_build(UiValueRow* row) { return row->build(); }
// A list's new row, built before the list takes it (create_row).
inline UiValueRow* ui_value_row_built(UiValueRow* row) {
  row->build();
  return row;
}
// Hides the content; only the background frame stays.
void ui_value_row_clear(UiValueRow* row);
void ui_value_row_style_frame(UiValueRow* row, UiFrame* frame, uint8_t even);
// The integer label (part 0x01), widening the list's label column.
void ui_value_row_set_text(UiValueRow* row, int32_t value);
// The grouped number, at most 31 characters, where the mode shows it.
void ui_value_row_set_number(UiValueRow* row, int64_t value);
// The composite row built from the record for the mode.
void ui_value_row_rebuild(UiValueRow* row, const UiObjectRecord* content, int32_t extra);
// The rebuild, the number and the content shown.
void ui_value_row_show_number(UiValueRow* row, const UiObjectRecord* content, int64_t number);
// Places a part from x forwards (or ending at x backwards), vertically
// centred; the next x.
float ui_value_row_place_forward(UiValueRow* row, UiElement* part, float x, float minimum);
float ui_value_row_place_backward(UiValueRow* row, UiElement* part, float x, float minimum);
// The element's bounds with its children's right and bottom edges taken in.
void ui_element_extent_with_children(float* out, UiElement* element);
void ui_palette_colour_59(Vec4* out);
void ui_palette_colour_58(Vec4* out);
float ui_value_row_preset_float();

}  // namespace vantor
