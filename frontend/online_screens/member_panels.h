// The lobby's member panels: a titled frame over a scrolling list of one of
// the session layer's member lists, the panel being the list's adapter. The
// centre panel is the wide one; the two team panels tint their rows.
#pragma once

#include <cstdint>

#include "core/session/roster.h"
#include "platform/maths/vector_math.h"
#include "ui/lists/ui_list_view.h"
#include "ui/lists/ui_value_row.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

class SessionMember;
class UiFramedLabel;
struct UiObjectRecord;

// A member's row: the member's name and its status value.
class MemberRowView : public UiValueRow {
 public:
  MemberRowView(int32_t mode, int32_t index, UiListView* list, float width, float height);
  UiLayer* build() override;
  // The member shown, null for an empty row.
  SessionMember* member() const { return entry; }
  void show_entry(const UiObjectRecord* record, uint16_t kind, uint32_t value);
  void show_empty();

  SessionMember* entry = nullptr;  // not owned
};

class MemberRowViewTinted : public MemberRowView {
 public:
  MemberRowViewTinted(int32_t mode, const Vec4* colour, int32_t index, UiListView* list, float width, float height);
  void style_frame(UiFrame* frame, uint8_t even) override;
  void even_row_colour(Vec4* out) override;
  void odd_row_colour(Vec4* out) override { even_row_colour(out); }

  Vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};
};

// The list fills the label's body, under its header (once both are there).
void member_list_fit(UiListView* list, UiFramedLabel* label);

class MemberListPanel : public UiElement, public UiListAdapter {
 public:
  MemberListPanel(UiListListener* owner, const char* title_text, uint16_t visible_rows, float width, float height);
  // The label and the list view under it.
  virtual void build_children();
  virtual void resize(float width, float height);
  void layout() override;
  void update_bounds() override;  // the label's bounds
  virtual void show_caption(uint8_t show);

  UiValueRow* create_row(float width, float height, int32_t index) override;
  int32_t row_count() override;
  void bind_row(UiValueRow* row, int32_t index) override;

  const MemberVector* entries = nullptr;  // not owned: the session layer's
  char title[256] = {};
  UiListListener* owner;  // not owned
  UiListView* list_view = nullptr;
  UiFramedLabel* label = nullptr;
  float width;
  float height;
  uint16_t visible_rows;
};

class MemberListPanelWide : public MemberListPanel {
 public:
  using MemberListPanel::MemberListPanel;
};

class MemberListPanelTinted : public MemberListPanel {
 public:
  MemberListPanelTinted(UiListListener* owner, const char* title_text, const Vec4* colour, uint16_t visible_rows,
                        float width, float height);
  UiValueRow* create_row(float width, float height, int32_t index) override;

  Vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};
};

// Points the panel at a member list and has its list bind its rows again.
void member_panel_attach(MemberListPanel* panel, const MemberVector* entries);
// The member's row record: its identity and name.
void member_record_fill(UiObjectRecord* out, const SessionMember* member);
// The list view's focus part, null without a list.
UiFocusTarget* member_panel_focus(MemberListPanel* panel);

}  // namespace vantor
