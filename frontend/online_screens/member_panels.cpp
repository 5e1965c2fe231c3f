/*
 * Shows session members as a scrolling list inside a framed label. The panel is the list's
 * adapter: it supplies the row count, makes new rows and binds a row to an index, and binding
 * reads the attached member vector, which the panel points to but does not own. The children have
 * to be built first, since until then layout, captions and focus have nothing to act on; attaching
 * a vector afterwards marks the list for refresh.
 */
#include "frontend/online_screens/member_panels.h"

#include <cstdio>

#include <spdlog/spdlog.h>

#include "core/session/session_member.h"
#include "frontend/online_screens/constants.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_player_card.h"

namespace vantor {

namespace osc = online_screen_constants;

// --- Rows ---

MemberRowView::MemberRowView(int32_t mode, int32_t index, UiListView* list, float width, float height)
    : UiValueRow(mode, osc::kMemberRowParts, width, height, index, list) {}

UiLayer* MemberRowView::build() {
  UiLayer* layer = UiValueRow::build();
  if (content != nullptr) {
    float b[4];
    ui_element_get_bounds(b, content);
    // Sets the content at the row height less half its own height: a row of 40 with content 20
    // high puts it at 30.
    ui_element_set_position(content, 0.0f, height - osc::kMemberRowPlaceFactor * (b[3] - b[1]), 0.0f);
  }
  // Even rows (0, 2, ...) take the first look.
  if (frame != nullptr) style_frame(frame, (index & 1) == 0 ? 1 : 0);
  return layer;
}

void MemberRowView::show_entry(const UiObjectRecord* record, uint16_t kind, uint32_t value) {
  ui_value_row_set_text(this, int32_t(kind));
  ui_value_row_show_number(this, record, int64_t(value));
}

void MemberRowView::show_empty() {
  // A row can be bound more than once, so the old member has to be dropped or member() would still
  // report it.
  entry = nullptr;
  ui_value_row_clear(this);
}

MemberRowViewTinted::MemberRowViewTinted(int32_t mode, const Vec4* colour, int32_t index, UiListView* list,
                                         float width, float height)
    : MemberRowView(mode, index, list, width, height) {
  if (colour != nullptr) tint = *colour;
  // The frame's pictures follow the row index.
  joined = 1;
}

void MemberRowViewTinted::style_frame(UiFrame* f, uint8_t even) {
  // The base styling runs first and the tint goes on last, so that the tint is what stays.
  UiValueRow::style_frame(f, even);
  ui_frame_set_colour(f, &tint);
}

void MemberRowViewTinted::even_row_colour(Vec4* out) {
  const Vec4& c = ui_colour_palette[osc::kMemberRowColourEntry];
  *out = Vec4{c.x * osc::kMemberRowColourFactor, c.y * osc::kMemberRowColourFactor,
              c.z * osc::kMemberRowColourFactor, osc::kMemberRowAlpha};
}

// --- Panels ---

MemberListPanel::MemberListPanel(UiListListener* owner_, const char* title_text, uint16_t rows, float width_,
                                 float height_)
    : UiElement(osc::kPanelName), owner(owner_), width(width_), height(height_), visible_rows(rows) {
  // Longer titles are cut to 255 characters, and a null title becomes empty.
  std::snprintf(title, sizeof title, osc::kTitleFormat, title_text != nullptr ? title_text : "");
  title[sizeof title - 1] = 0;
}

void MemberListPanel::build_children() {
  label = new UiFramedLabel(title, osc::kPanelTitleFont, osc::kPanelLabelName, osc::kPanelStyle);
  add_child(label);
  list_view = new UiListView(this, owner, visible_rows, 0);
  label->add_child(list_view);
  layout();
}

void MemberListPanel::resize(float w, float h) {
  width = w;
  height = h;
  if (label != nullptr) label->set_size(w, h);
}

void member_list_fit(UiListView* list, UiFramedLabel* label) {
  if (list == nullptr || label->body_fill == nullptr) return;
  float b[4];
  ui_element_get_bounds(b, label->body_fill);
  ui_clip_panel_set_size(list, b[2] - b[0], b[3] - b[1]);
  Vec4 at;
  ui_element_get_position(&at, label->body_fill);
  ui_element_set_position(list, 0.0f, at.y, 0.0f);
}

void MemberListPanel::layout() {
  if (label == nullptr) return;
  label->set_size(width, height);
  // The label is laid out before the fit, which reads the bounds and position of its body.
  label->layout();
  member_list_fit(list_view, label);
}

void MemberListPanel::update_bounds() {
  if (label == nullptr) return;
  ui_element_bounds_from(this, label);
}

void MemberListPanel::show_caption(uint8_t show) {
  if (label != nullptr) ui_caption_show(label, show);
}

UiValueRow* MemberListPanel::create_row(float w, float h, int32_t index) {
  return ui_value_row_built(new MemberRowView(osc::kMemberRowMode, index, list_view, w, h));
}

// The size is cut to 16 bits, so a list has to stay below 65536 members to be counted right.
int32_t MemberListPanel::row_count() { return entries != nullptr ? int32_t(uint16_t(entries->size())) : 0; }

void MemberListPanel::bind_row(UiValueRow* view, int32_t index) {
  auto* row = dynamic_cast<MemberRowView*>(view);
  if (row == nullptr) return;
  const int32_t n = row_count();
  row->build();
  // The unsigned comparison also sends a negative index to the empty row; with 3 members, indexes
  // 0 to 2 are filled and 3 onwards are empty.
  if (uint32_t(index) < uint32_t(n)) {
    SessionMember* member = (*entries)[size_t(index)];
    row->entry = member;
    UiObjectRecord record;
    member_record_fill(&record, member);
    row->show_entry(&record, member_status_lower_get(member), member_state_word(member));
    spdlog::info("lobby: row {} of {} bound to {}", index, title, member->display_name);
  } else {
    row->show_empty();
  }
}

MemberListPanelTinted::MemberListPanelTinted(UiListListener* owner_, const char* title_text, const Vec4* colour,
                                             uint16_t rows, float w, float h)
    : MemberListPanel(owner_, title_text, rows, w, h) {
  if (colour != nullptr) tint = *colour;
}

// Overriding this one adapter call is what gives the panel tinted rows; the row copies the colour,
// so changing tint later affects only rows made afterwards.
UiValueRow* MemberListPanelTinted::create_row(float w, float h, int32_t index) {
  return ui_value_row_built(new MemberRowViewTinted(osc::kMemberRowMode, &tint, index, list_view, w, h));
}

void member_panel_attach(MemberListPanel* panel, const MemberVector* entries) {
  if (panel == nullptr) return;
  // The vector may be null, which counts as no members, so rows bound after that come out empty.
  panel->entries = entries;
  if (panel->list_view != nullptr) panel->list_view->refresh_needed = 1;
}

void member_record_fill(UiObjectRecord* out, const SessionMember* member) {
  const UserIdBlob* key = member_identity_block(member);
  ui_object_record_fill(out, key->block, key->length, member->display_name);
}

UiFocusTarget* member_panel_focus(MemberListPanel* panel) {
  return panel != nullptr && panel->list_view != nullptr ? &panel->list_view->input_target : nullptr;
}

}  // namespace vantor
