// The list view: a fixed number of row slots stacked inside its viewport,
// filled through an adapter that its owner implements. Navigation input
// reaches it as the input target (the focus holder's target, UiInputTarget)
// that it carries as a sub-object: the selection moves with the action bits
// and sounds, the highlight follows it while the list holds the focus, and
// accept, back and the focus leaving go to its listener. In place of its rows
// it can show a status block: an image above a text, centred in the viewport.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/animation/ui_colour_fade.h"
#include "ui/toolkit/ui_element.h"
#include "ui/toolkit/ui_focus_holder.h"

namespace vantor {

class UiFrame;
class UiImage;
class UiListView;
class UiSpacer;
class UiStack;
class UiText;
class UiValueRow;

// What the list asks its owner: binding a slot's row to the item of the
// same index (every slot, also past the count), the item count, a new row
// for a slot, and the side inputs (whether the second group applies, then
// the first and the second group's answers).
class UiListAdapter {
 public:
  virtual ~UiListAdapter() = default;
  virtual void bind_row(UiValueRow* row, int32_t index) = 0;
  virtual int32_t row_count() = 0;
  virtual UiValueRow* create_row(float width, float height, int32_t index) = 0;
  virtual int32_t side_input_applies(const UiInputEvent* event) { return 0; }
  virtual int32_t side_input_first(const UiInputEvent* event) { return 0; }
  virtual int32_t side_input_second(const UiInputEvent* event) { return 0; }
};

// What the list tells its owner.
class UiListListener {
 public:
  virtual ~UiListListener() = default;
  virtual void row_chosen(UiValueRow* row) {}
  virtual void back(const UiInputEvent* event) {}
  virtual void focus_left() {}
};

// The list's input target: the focus holder points at it.
class UiListInputTarget : public UiFocusTarget {
 public:
  explicit UiListInputTarget(UiListView* list) : list(list) {}
  int32_t handle_event(UiInputEvent* event) override;  // ui_list_view_handle_input
  void focus_gained() override;                       // ui_list_view_focus_gained
  void focus_lost() override;                         // ui_list_view_focus_lost
  bool accepts_focus() override;                      // ui_list_view_can_focus
  UiFocusTarget* neighbour(int32_t direction) override;  // ui_list_view_neighbour

  UiListView* list;
};

// Action bits of the list's input.
inline constexpr uint32_t kListAccept = 0x02;
inline constexpr uint32_t kListPrevious = 0x04;
inline constexpr uint32_t kListNext = 0x08;
inline constexpr uint32_t kListFocusBefore = 0x10;
inline constexpr uint32_t kListFocusAfter = 0x20;
inline constexpr uint32_t kListBack = 0x40;
inline constexpr uint32_t kListSideFirst = 0x180;
inline constexpr uint32_t kListSideSecond = 0x600;

class UiListView : public UiElement {
 public:
  // ui_composite_d_construct: the adapter, the listener (may be null), the
  // slots and the side-input byte; the container, the hidden highlight frame
  // and image, and the status text (not attached).
  UiListView(UiListAdapter* adapter, UiListListener* listener, uint16_t row_slots, uint8_t side_input);
  // ui_list_view_destruct.
  ~UiListView() override;
  void update(float dt) override;  // ui_list_view_update
  void update_bounds() override;   // ui_clip_panel_update_bounds: the viewport

  UiListInputTarget input_target{this};
  UiListAdapter* adapter;
  UiListListener* listener;
  std::vector<UiValueRow*> rows;  // one per slot once populated
  bool rows_made = false;
  UiValueRow* current_row = nullptr;
  UiFrame* highlight_frame = nullptr;
  UiImage* highlight_image = nullptr;
  UiFocusTarget* neighbours[2] = {};
  UiStack* status_stack = nullptr;
  UiText* status_text = nullptr;
  UiImage* status_image = nullptr;
  UiSpacer* status_spacer = nullptr;
  UiElement* container = nullptr;
  UiColourFade highlight_fade;
  float viewport_width = 0.0f;
  float viewport_height = 0.0f;
  float widest_label = 0.0f;
  uint16_t row_slots;
  uint16_t shown_rows = 0;
  int16_t selection = -1;
  int32_t status_mode = 1;
  uint8_t side_input;
  uint8_t focused = 0;
  uint8_t refresh_needed = 0;
};

// Creates the rows on first use and binds every slot; the selection is
// kept below the shown rows.
void ui_list_view_fill_rows(UiListView* list);
void ui_list_view_place_highlight(UiListView* list);
// The row of a shown slot (remembered as the current row), else null.
UiValueRow* ui_list_view_row_at(UiListView* list, uint16_t index);
void ui_list_view_set_neighbour(UiListView* list, int32_t direction, UiFocusTarget* target);
int32_t ui_list_view_handle_input(UiListView* list, const UiInputEvent* event);

// The viewport: size, clip rectangle and the status block's place.
void ui_clip_panel_set_size(UiListView* list, float width, float height);
// Status modes: 0 nothing, 1 the rows, 2 to 8 a status block, above 8
// stored only.
void ui_status_panel_set_mode(UiListView* list, int32_t mode);
void ui_status_panel_show_message(UiListView* list, int32_t message);
void ui_clip_panel_clear_content(UiListView* list);
void ui_status_panel_build_content(UiListView* list, const char* image_name, const char* text);
void ui_clip_panel_layout_content(UiListView* list);

}  // namespace vantor
