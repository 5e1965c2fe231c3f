// The detail row: a list row that shows an item's details, up to four
// primary and two secondary lines (each an icon label: an icon and a text
// side by side), with the row's button right-aligned under them. While it
// is on stage the header bar describes it by its title; leaving, it puts
// back the description it was given.
#pragma once

#include <cstdint>
#include <string>

#include "ui/bars/ui_panel_host.h"
#include "ui/widgets/ui_list_row.h"

namespace vantor {

class UiImage;
class UiStack;
class UiText;

class UiIconLabel : public UiElement {
 public:
  // ui_icon_label_construct: the icon named from the icon name, a gap, the
  // text in font 1 wrapped at the line width.
  UiIconLabel(const char* text, const char* icon_name);
  void update_bounds() override;  // the arranged stack's bounds

  UiStack* stack;  // child
  UiImage* icon;
  UiText* label;
};

class UiDetailRow : public UiListRow {
 public:
  // ui_detail_row_construct: a copy of the description (empty, kind 0, for
  // null) and the title.
  UiDetailRow(UiElement* owner, const UiHeaderDescription* description, const char* title);
  ~UiDetailRow() override;  // ui_detail_row_destruct
  void prepare() override;  // the base's, the column of lines under the texts
  // The caption, over the lines also when they were added first.
  void row_set_title(const char* text) override;
  void on_stage_enter_begin(UiStageRef* stage) override;  // the title described
  void on_stage_leave_begin(UiStageRef* stage) override;  // the description put back
  // Its button or back closes it as a modal page, with the close sounds.
  int32_t confirm() override;
  int32_t cancel() override;

  UiElement* owner;  // not owned
  UiStack* column_stack;
  UiStack* primary_stack;
  UiStack* secondary_stack;
  UiHeaderDescription description;
  std::string title;
};

// Lines: index 0 to 3 (primary) or 0 and 1 (secondary); a text equal to the
// line's fixed text adds nothing.
void ui_detail_row_add_primary(UiDetailRow* row, int32_t index, const char* text, int32_t value);
void ui_detail_row_add_secondary(UiDetailRow* row, int32_t index, const char* text, int32_t value);
// The stacks arranged and the row's first button right-aligned under the
// text, the button margin from the highlight's right edge.
void ui_detail_row_finish_layout(UiDetailRow* row);

// What the builders read: text keys, or the texts themselves.
struct UiDetailKeys {
  const char* title_key = "";
  const char* primary_keys[4] = {};
  int32_t primary_values[4] = {};
  const char* secondary_keys[2] = {};
};
struct UiDetailTexts {
  const char* name = "";
  const char* primary[4] = {};
  int32_t primary_values[4] = {};
  const char* secondary[2] = {};
  int32_t secondary_values[2] = {};
};
UiDetailRow* ui_detail_row_build_by_keys(UiElement* owner, const UiHeaderDescription* description,
                                         const UiDetailKeys& keys);
UiDetailRow* ui_detail_row_build_by_texts(UiElement* owner, const UiHeaderDescription* description,
                                          const UiDetailTexts& texts);

}  // namespace vantor
