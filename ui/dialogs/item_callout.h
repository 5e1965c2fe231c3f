// The item callout: the popup the front end shows beside the selected item
// of its menu grid. A framed body holds a title, optionally three award
// marks (or a mark icon with a text), a two-row entry list (the player's
// friends around the player's own score, or the player's own score alone),
// a busy icon while entries are awaited and a footer prompt; a pointer of
// three images points from the body to the item. It follows the item on the
// screen, places its body on the side with room, and runs content modes
// that decide what its rows show: 0 nothing chosen yet, 1 waiting after a
// selection, 2 waiting for the online services' members, 3 friends asked
// for, 4 no online service (own score), 5 the item's entries loaded.
//
// It is the toolkit's one dialog box: its slots are the dialog's row table,
// its content mode the dialog's value, and the award marks stand where a
// message box would lay out its buttons. It has no buttons, so the pad's
// cursor has nothing to move over; its screens take the pad themselves.
#pragma once

#include <cstdint>
#include <string>

#include "core/bases/catalogue_record.h"
#include "ui/lists/ui_list_view.h"
#include "ui/lists/ui_value_row.h"
#include "ui/widgets/framed_widgets.h"

namespace vantor {

class UiAnimatedIcon;
class UiImage;
class UiImageBox;
class UiItemCallout;
struct UiObjectRecord;

// The callout's rows, as the entry list asks for them.
class UiCalloutDataSource : public UiListAdapter {};
// What the entry list tells the callout.
class UiCalloutListener : public UiListListener {};

// The entries received for one grid item.
struct UiCalloutEntrySlot {
  CatalogueRecord* entries[2] = {};  // owned
  int32_t count = 0;
  uint8_t loaded = 0;
  int32_t own_row = -1;  // the row of the local player's entry
  float extra = 0.0f;
};

// One entry row: a value row with a copy of its entry and the placeholder
// or score text the fills add.
class UiCalloutRow : public UiValueRow {
 public:
  // ui_callout_row_construct: option word 16, frame blend 11.
  UiCalloutRow(int32_t mode, float width, float height, int32_t index, UiListView* list);
  // The row shown empty, its placeholder or score text let go.
  void clear_content() override;
  void even_row_colour(Vec4* out) override;  // ui_frame_colour_default
  void odd_row_colour(Vec4* out) override;

  CatalogueRecord entry;
  UiText* label = nullptr;  // child
};

// The two-row entry list.
class UiCalloutList : public UiListView {
 public:
  UiCalloutList(UiCalloutDataSource* source, UiCalloutListener* listener) : UiListView(source, listener, 2, 0) {}
};

class UiItemCallout : public UiFramedWidget, public UiCalloutDataSource, public UiCalloutListener {
 public:
  explicit UiItemCallout(const char* name);  // ui_callout_construct
  ~UiItemCallout() override;                // ui_callout_destruct
  void update(float dt) override;           // ui_callout_update
  void set_size(float width, float height) override;  // the body sized too
  void layout() override;                             // ui_callout_apply_size

  int32_t row_count() override;  // ui_callout_source_entry_count
  UiValueRow* create_row(float width, float height, int32_t index) override;  // ui_callout_source_create_row
  void bind_row(UiValueRow* row, int32_t index) override;  // ui_callout_source_fill_row

  UiElement* panel = nullptr;
  UiFramedLabel* body = nullptr;
  UiText* title = nullptr;
  UiImage* mark_icon = nullptr;
  UiText* mark_text = nullptr;
  UiElement* pointer_group = nullptr;
  UiImage* pointer_glow = nullptr;
  UiImage* pointer_fill = nullptr;
  UiImage* pointer_edge = nullptr;
  UiImageBox* pointer_icon = nullptr;
  UiCalloutList* list = nullptr;
  UiFrame* list_frame = nullptr;
  UiAnimatedIcon* busy_icon = nullptr;
  UiFramedWidget* footer = nullptr;
  UiElement* footer_box = nullptr;
  UiText* footer_text = nullptr;
  UiImageBox* footer_icon = nullptr;
  int16_t first_entry = 0;
  UiImage* marks[3][2] = {};  // earned, then unearned
  float pointer_offset = 0.0f;
  int32_t kind = 0;
  uint8_t has_marks = 0;
  uint8_t shown = 0;
  uint8_t list_shown = 0;
  int32_t style = 1;
  int32_t side = 1;
  int32_t mode = 0;
  int32_t previous_mode = 0;
  UiCalloutEntrySlot slots[50];
  int32_t last_loaded_slot = 0;
  uint64_t wait_timer = 0;  // network clock; 0 while not running
  uint8_t message_shown = 0;
  uint8_t has_item_name = 0;
  std::string item_name;
  uint8_t item_block[128] = {};
  uint32_t item_block_length = 0;
  int64_t item_value = 0;
};

// The element tree, once: kind 0 or 1 chooses the footer, has_marks the
// marks; style is kept. Answers true.
bool ui_dialog_build(UiItemCallout* callout, int32_t kind, uint8_t has_marks, int32_t style);
float ui_callout_body_width(UiItemCallout* callout);
float ui_callout_anchor_gap(UiItemCallout* callout);
float ui_callout_content_height(UiItemCallout* callout);
float ui_callout_body_height(UiItemCallout* callout);
// count marks earned (below 0 none, above 3 three), or with show_icon the
// mark icon and text instead.
void ui_callout_layout_marks(UiItemCallout* callout, uint8_t show_icon, int32_t count);
// Side 0 chooses 1 or 2 by the room on the left; 1 body left of the
// anchor, 2 right, 3 below; 4 and above change nothing more.
void ui_callout_place(UiItemCallout* callout, int32_t side);
// Opens (show) or closes the callout for the selected grid item; the
// progress key, when given, marks the item's entry as seen.
void ui_callout_show_for_selection(UiItemCallout* callout, uint8_t show, const void* progress_key);
// Each frame while shown: marks, visibility, the modes' waits, the anchor.
void ui_callout_track(UiItemCallout* callout, uint8_t show_icon, int32_t count, int32_t side, float y_offset);
void ui_callout_choose_mode(UiItemCallout* callout, uint8_t force);
inline void ui_callout_refresh(UiItemCallout* callout) { ui_callout_choose_mode(callout, 1); }
void ui_callout_poll_entries(UiItemCallout* callout);
// The entries of the loaded slots up to the last loaded one; a slot not
// marked loaded keeps its entries.
void ui_callout_release_entries(UiItemCallout* callout);
// The content mode, the one it replaces kept as the previous mode.
void ui_dialog_set_value(UiItemCallout* callout, int32_t mode);
// The body's width for its title: the title with its margin, at least the
// least width.
float ui_callout_box_width(UiItemCallout* callout);
// The title in the body's header band (the body widened to it), the second
// line under it as the callout's title text, or the locked line when the
// item is below its requirement; with marks, the requirement line as the
// mark text when below, and the marks laid out for the awards. The rows of
// the waiting modes then show their default content.
void ui_message_box_layout(UiItemCallout* callout, const char* title, const char* second_line, int32_t awards,
                           int32_t below, const char* third_line);
void ui_frame_colour_default(Vec4* out);

void ui_callout_row_set_placeholder(UiCalloutRow* row, uint8_t alternate);
void ui_callout_row_set_own_score(UiCalloutRow* row, uint8_t has_score, int64_t score);
void ui_callout_row_set_entry(UiCalloutRow* row, const CatalogueRecord* entry);
void ui_callout_row_set_block(UiCalloutRow* row, const UiObjectRecord* record, int64_t value, int32_t flag);

}  // namespace vantor
