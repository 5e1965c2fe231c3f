// The selectable lists of the front end. UiListWidget holds up to 30 entries
// on a three-frame background panel, a highlight frame behind the selected
// entry, an accept hint and a back row, and four colour records that
// animate the highlight. Accepting an entry flashes it; only when the flash
// has run out is the entry handed to the list's event handler (the screen's
// adaptor). UiMenuColumn is the plain vertical menu sized to its entries.
#pragma once

#include <cstdint>

#include "ui/animation/ui_colour_fade.h"
#include "ui/widgets/ui_item.h"

namespace vantor {

class UiFrame;
class UiImage;
class UiImageBox;
class UiListWidget;
class UiPage;
class UiStack;
class UiText;

// An entry of a list: the element it places (a text entry's label), a
// first part (the pair entry's label), its kind (0 plain; any other kind is
// locked: the list refuses to accept it) and its prompt byte (shows the
// back row while it is selected).
class UiListEntry : public UiElement {
 public:
  UiListEntry();
  virtual void set_selected(uint8_t selected) {}
  // The y of the entry's centre in the list, where the highlight goes.
  virtual float highlight_offset(UiListWidget* list) { return placed_y; }
  // left, top, right, bottom: the label's rectangle grown by the row margin
  // above and below.
  virtual void outer_rect(float* out);
  virtual void label_rect(float* out);
  virtual void place(float x, float y);
  virtual UiText* label() { return nullptr; }

  UiElement* target = nullptr;
  UiElement* first_part = nullptr;
  int32_t kind = 0;
  uint8_t prompt = 0;
  float placed_y = 0.0f;
};

// The entry made from one text: the label is its only child, in font 4
// while selected and font 3 otherwise, coloured by the entry's enabled flag.
class UiListTextEntry : public UiListEntry {
 public:
  explicit UiListTextEntry(UiText* label);
  void update(float dt) override;  // the label's colours by the enabled flag
  void set_selected(uint8_t selected) override;
  void label_rect(float* out) override;
  void place(float x, float y) override;
  UiText* label() override { return text; }

  UiText* text;
};

// The entry of a label with a mark beside it: kind 1; its outer rectangle
// is the union of the two parts' own bounds.
class UiListPairEntry : public UiListEntry {
 public:
  UiListPairEntry(UiElement* label, UiElement* mark);  // ui_list_pair_entry_construct
  void outer_rect(float* out) override;                // ui_list_pair_entry_outer_rect
  UiText* label() override;

  UiElement* second_part;
};

using UiMenuItem = UiListEntry;
using UiMenuTextItem = UiListTextEntry;

// The list's background: three frames one above the other (back, middle,
// front), always given the panel's size.
class UiTriFramePanel : public UiItem {
 public:
  UiTriFramePanel();
  float top_offset() override { return 0.0f; }
  float vertical_centre() override;  // half the front frame's height
  float content_height() override;   // the front frame's height
  void layout() override;            // ui_tri_frame_panel_apply_size
  void refresh() override;           // colours, sizes and the back frame's shadow

  UiFrame* front = nullptr;
  UiFrame* middle = nullptr;
  UiFrame* back = nullptr;
};
using UiMenuPanel = UiTriFramePanel;

class UiListWidget : public UiElement {
 public:
  explicit UiListWidget(UiPage* owner);
  ~UiListWidget() override;

  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // the base input
  void update(float dt) override;                                       // ui_list_widget_step
  void update_bounds() override;  // the panel's bounds once built
  // Records the entry (and attaches it in the subclasses); the selection
  // goes to 0. A full list refuses the entry with a log line and releases
  // it. True when added.
  virtual bool append(UiListEntry* entry);
  // selected := index below the count, else -1.
  virtual void select_index(int32_t index);
  // The screen attached the list as its root.
  virtual void on_attached() {}

  UiPage* owner;  // not owned
  UiTriFramePanel* panel = nullptr;
  UiFrame* highlight = nullptr;
  UiElement* accept_hint = nullptr;
  UiImageBox* accept_icon = nullptr;
  UiImage* hint_image_a = nullptr;
  UiImage* hint_image_b = nullptr;
  UiStack* back_row = nullptr;
  UiImageBox* back_icon = nullptr;
  UiText* back_text = nullptr;
  UiColourBlink blink0;
  UiColourFade pulse0;
  UiColourBlink blink1;
  UiColourFade pulse1;
  UiListEntry* entries[30] = {};
  int32_t count = 0;
  int32_t selected = -1;
  int32_t announced = -1;
  int32_t pending = -1;
  UiInputEvent pending_event;
  uint8_t dirty = 1;
  uint8_t built = 0;
};

// The vertical menu: the panel sized to its entries, the entries stacked
// from the top, the highlight following the selection that previous and
// next move one entry at a time.
class UiMenuColumn : public UiListWidget {
 public:
  explicit UiMenuColumn(UiPage* owner);
  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // ui_menu_list_handle_input
  void update(float dt) override;                                       // ui_menu_list_update
  bool append(UiListEntry* entry) override;                             // attached to the list

  uint8_t initialised = 0;
  float measured_width = 0.0f;  // the column width
};

// The selection told to the newest entry of the action queue when it
// changed, so a step back to the page selects it again; true when told.
bool ui_list_widget_announce(UiListWidget* list);

// A new column that takes input.
UiMenuColumn* ui_list_widget_create(UiPage* owner);

// The fixed children, once.
void ui_list_widget_build(UiListWidget* list);
// Every entry released; the count 0.
void ui_list_widget_clear(UiListWidget* list);
void ui_list_widget_select_entry(UiListWidget* list, UiListEntry* entry);
// The selected entry; null when the selection is off the entries.
UiListEntry* ui_list_widget_selected_entry(const UiListWidget* list);
// The same of an element that is a list widget; null for any other.
UiListEntry* ui_list_widget_selected_entry_of(UiElement* element);
// A text entry (label font 3, drawn in front) appended; null when refused.
UiListTextEntry* ui_list_widget_add_text_item(UiListWidget* list, const char* text);
void ui_list_widget_set_item_text(UiListWidget* list, UiListEntry* entry, const char* text);
// The accept hint's pieces by the selected entry's kind, the back row by
// its prompt byte; everything hidden without a selected entry or while
// pop-ups wait.
void ui_list_widget_show_hint(UiListWidget* list, uint8_t on);
// The highlight sized and centred on the selected entry at y, the hints
// beside it, the colour (alpha replaced) given to it.
void ui_list_widget_place_highlight(UiListWidget* list, float y, Vec4 colour);
// Once built: the highlight and the hints on the chosen entry, in the
// colours of an enabled or a disabled entry; all hidden without one.
void ui_list_widget_show_selection(UiListWidget* list, UiListEntry* chosen);
// Sizes the panel to the entries.
void ui_menu_list_measure(UiMenuColumn* list);
// Stacks the entries from the top, centred on half the column width.
void ui_menu_column_layout_items(UiMenuColumn* list);

}  // namespace vantor
