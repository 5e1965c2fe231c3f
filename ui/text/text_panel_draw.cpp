// The text panel's drawing: bottom-up from the base line, the item rows
// around the selection, then the title block above them.
#include <algorithm>
#include <cmath>

#include "core/text/message_texts.h"
#include "platform/maths/vec4_ops.h"
#include "render/batches/line_appenders.h"
#include "ui/constants.h"
#include "ui/text/paragraph_text.h"
#include "ui/text/text_panel.h"
#include "ui/text/text_runs.h"
#include "ui/text/ui_bands.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_palette.h"

namespace vantor {

namespace uc = ui_constants;

// Lays out and draws one panel per call, working upward from a fixed base line. The rows set
// text_panel_layout_top and the title block then moves it up by its own height, so rows must come
// before the title. Labels are rebuilt from the item for each use in a list on the stack. The list
// draw also writes the shown rows' rectangles back into their items.
float text_panel_layout_top = 0.0f;
// Holds the row window in place while a menu's selection is -1. An index left from a longer panel
// still gives valid rows, as the window start is cut to the current tail.
int32_t text_panel_shown_selection = 0;

namespace {

// A menu id outside the table also gives -1, so such a panel draws with no row highlighted.
int32_t selection_for(const UiTextPanel* panel) {
  if (panel->menu_id < 0 || panel->menu_id >= kTextPanelMenus) return -1;
  return text_panel_selection[panel->menu_id];
}

// A producer wins over a message id, and a message id over the label string. The list is
// constructed first because callers pass uninitialised or already used storage.
void build_label(UiTextPanelItem& item, TextRunList* list) {
  text_runs_construct(list);
  const Vec4* colour = &ui_colour_palette[5];
  if (item.label_producer != nullptr)
    item.label_producer(list);
  else if (item.message_id != 0)
    text_runs_append_message(list, colour, item.message_id);
  else if (!item.label.empty())
    text_runs_append_text(list, colour, item.label.c_str());
}

// The rows: returns the y under the last row.
float draw_list(UiTextPanel* panel, const Vec4& fade) {
  const int32_t visible = std::min(panel->item_count, uc::kPanelVisibleRows);
  const float top = uc::kPanelBaseLine - uc::kPanelRowPitch * float(visible);
  text_panel_layout_top = top;
  TextRunList list;
  float w = panel->min_width;
  // Measures all items, not just the visible ones, so scrolling does not change the list's width.
  // Clearing the rectangles leaves rows outside the window without an area from an earlier draw.
  for (int32_t j = 0; j < panel->item_count; ++j) {
    UiTextPanelItem& item = panel->items[j];
    build_label(item, &list);
    item.bounds_min[0] = item.bounds_min[1] = item.bounds_max[0] = item.bounds_max[1] = 0.0f;
    w = std::max(w, text_runs_width(&list, uc::kPanelItemTextSize));
  }
  w = std::min(w, uc::kPanelListMaxWidth);
  const float band = w + uc::kPanelListMargin;
  const float left = uc::kBandCentreX - band / 2.0f, right = uc::kBandCentreX + band / 2.0f;
  int32_t s = selection_for(panel);
  if (s == -1)
    s = text_panel_shown_selection;
  else
    text_panel_shown_selection = s;
  const int32_t tail = std::max(panel->item_count - uc::kPanelVisibleRows, 0);
  // If 10 rows were visible with a lead of 4, 15 items would give a tail of 5: selection 7 starts
  // the window at 3, while selection 12 asks for 8 and is cut to 5, showing rows 5 to 14.
  int32_t first = std::max(s - uc::kPanelWindowLead, 0);
  if (first >= tail) first = tail;
  const int32_t last = std::min(first + uc::kPanelVisibleRows - 1, panel->item_count - 1);
  const Vec4 none{0.0f, 0.0f, 0.0f, 0.0f};
  float y = top;
  for (int32_t t = first; t <= last; ++t) {
    UiTextPanelItem& item = panel->items[t];
    build_label(item, &list);
    // Asks for the real selection again, because s may be the remembered one, which places the
    // window but gets no highlight.
    const bool selected = t == selection_for(panel);
    if (selected) {
      const float level =
          (std::cos(panel->highlight_phase) * uc::kPanelPulseAmplitude + 1.0f) * 0.5f + uc::kPanelPulseBase;
      const Vec4 pulse{level, level, level, 1.0f};
      text_runs_tint(&list, &pulse, &none);
    }
    const float bottom = y + uc::kPanelRowBandHeight;
    ui_band_draw(left, y, right, bottom, &ui_colour_palette[selected ? 4 : 3], 0);
    if (selected) {
      const float inset = uc::kPanelHighlightInset;
      ui_band_draw(left + inset, y + inset, right - inset, bottom - inset, &ui_colour_palette[4], kBandNoFill);
    }
    // Labels need the fade applied here; ui_band_draw multiplies it into its line colours itself.
    text_runs_tint(&list, &fade, &none);
    text_runs_draw(&list, 2, uc::kBandCentreX, y + uc::kPanelLabelOffset, uc::kPanelItemTextSize,
                   uc::kPanelItemTextSize, w);
    item.bounds_min[0] = left;
    item.bounds_min[1] = y;
    item.bounds_max[0] = right;
    item.bounds_max[1] = bottom;
    y += uc::kPanelRowPitch;
  }
  const float gap = uc::kPanelGap;
  ui_band_draw(0.0f, top, left - gap, y - gap, &ui_colour_palette[19], kBandNoLeft);
  ui_band_draw(right + gap, top, uc::kBandFullWidth, y - gap, &ui_colour_palette[19], kBandNoRight);
  return y;
}

void draw_spinner(const UiTextPanel* panel, float cy) {
  const float centres[2] = {uc::kSpinnerFirstX, uc::kSpinnerSecondX};
  const float factors[2] = {1.0f, uc::kSpinnerSecondFactor};
  const float half = uc::kSpinnerHalfArc, r1 = uc::kSpinnerOuterRadius, r2 = uc::kSpinnerMirroredRadius;
  for (int pass = 0; pass < 2; ++pass) {
    const float cx = centres[pass], f = factors[pass];
    for (int32_t i = 0; i < 8; ++i) {
      const float a = float(i) * uc::kSpinnerStep - uc::kSpinnerSpeed * panel->open_time;
      Vec4 colour = ui_colour_palette[24];
      // Segment 0 has its own colour; the others get palette entry 21 divided by their index, so
      // segment 4 is at a quarter. The test also keeps the division away from zero.
      if (i != 0) {
        const float k = 1.0f / float(i);
        const Vec4& c = ui_colour_palette[21];
        colour = v4_mul(c, k);
      }
      batch_add_screen_line(cx + f * r1 * std::cos(a - half), cy + r1 * std::sin(a - half),
                            cx + f * r1 * std::cos(a + half), cy + r1 * std::sin(a + half), &colour);
      // Negating the x offset mirrors this ring, so it turns against the first one.
      batch_add_screen_line(cx - f * r2 * std::cos(a - half), cy + r2 * std::sin(a - half),
                            cx - f * r2 * std::cos(a + half), cy + r2 * std::sin(a + half), &colour);
    }
  }
}

void draw_title(UiTextPanel* panel, const char* title) {
  const float tw = panel->busy != 0 ? uc::kPanelBusyTitleWidth : uc::kPanelTitleWidth;
  const float gap = uc::kPanelGap;
  float h = text_paragraph_height(uc::kPanelTitleSize, uc::kPanelTitleLineHeight, gap, tw,
                                  uc::kPanelTitleMeasureFormat, title);
  if (uc::kPanelTitleBandMargin + h > uc::kPanelTitleMaxHeight)
    h = text_paragraph_height(uc::kPanelCompactTitleSize, uc::kPanelTitleLineHeight, gap, tw,
                              uc::kPanelTitleCompactFormat, title);
  const float block = uc::kPanelTitleBandMargin + h;
  // With the rows' top at 400, a block of 60 and a gap of 4, the top becomes 336 and the band ends
  // at 396, one gap above the rows.
  text_panel_layout_top -= block + gap;
  const float top = text_panel_layout_top;
  ui_band_draw(0.0f, top, uc::kBandFullWidth, top + block, &ui_colour_palette[19], kBandNoLeft | kBandNoRight);
  text_paragraph_draw(uc::kBandCentreX, top + gap, uc::kPanelCompactTitleSize, uc::kPanelTitleLineHeight, gap, 2, 0,
                      tw, &ui_colour_palette[21], uc::kPanelTitleDrawFormat, title);
  if (panel->busy != 0) draw_spinner(panel, top + block / 2.0f);
}

}  // namespace

void ui_text_panel_draw(UiTextPanel* panel) {
  // Without a list nothing else sets this, and the title would climb further up with every frame.
  text_panel_layout_top = uc::kPanelBaseLine;
  const float f = ui_game_services().panel_fade_level();
  const Vec4 fade{f, f, f, f};
  if (panel->item_count > 0 && panel->item_renderer == nullptr && panel->hide_items == 0) draw_list(panel, fade);
  const char* title = nullptr;
  if (panel->title_message_id > 0)
    title = get_message_text(panel->title_message_id);
  else if (!panel->title.empty())
    title = panel->title.c_str();
  if (title != nullptr) draw_title(panel, title);
  text_panel_layout_top -= uc::kPanelGap;
  // An item renderer is called even when hide_items is set. The list and the choice are locals
  // here, so it must not keep pointers to them.
  if (panel->item_renderer != nullptr) {
    TextRunList list;
    for (int32_t j = 0; j < panel->item_count; ++j) {
      UiTextPanelItem& item = panel->items[j];
      build_label(item, &list);
      const UiTextPanelChoice choice{j, item.message_id};
      panel->item_renderer(&item, &choice, &list, j == selection_for(panel) ? 1 : 0, 0);
    }
  }
  panel->pointer_active = 1;
}

void ui_text_panel_draw_current() {
  if (current_text_panel != nullptr) ui_text_panel_draw(current_text_panel);
}

}  // namespace vantor
