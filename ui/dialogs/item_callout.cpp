/*
 * Builds and runs a callout that stands beside the selected grid item, with a title, optional
 * marks, a two-row list, a footer and a pointer towards the item. ui_dialog_build makes the parts
 * the rest work on. ui_callout_show_for_selection then starts a wait or goes straight to stored
 * entries, and ui_callout_track, called repeatedly, moves the mode on, lays out the body and
 * places it at the item's screen position. The mode ties these together: 1 to 3 are waits, 4 shows
 * own scores and 5 shows the entries kept in the item's slot.
 */
#include "ui/dialogs/item_callout.h"

#include <algorithm>
#include <cstdio>

#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "render/device/render_state.h"
#include "ui/constants.h"
#include "ui/elements/ui_animated_icon.h"
#include "ui/records/record_table.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_image_box.h"
#include "ui/widgets/ui_player_card.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

constexpr float K = uc::kHalfFactor;

UiImage* part_image(UiElement* parent, const char* name, int32_t colour) {
  auto* image = new UiImage(uc::kCalloutPartName);
  ui_image_set_texture(image, name, 0);
  ui_image_set_colour(image, ui_colour_palette[colour]);
  parent->add_child(image);
  return image;
}

UiText* part_text(UiElement* parent, int32_t font) {
  auto* text = new UiText(uc::kCalloutPartName);
  ui_text_set_font(text, font);
  parent->add_child(text);
  return text;
}

// Gives null for an index outside 0 to kCalloutSlots - 1, so callers must be ready for an item
// without a slot.
UiCalloutEntrySlot* slot_of(UiItemCallout* c, const UiGridItem& item) {
  return item.index >= 0 && item.index < uc::kCalloutSlots ? &c->slots[item.index] : nullptr;
}

// The slot owns its records. Nulling each pointer lets the slot be released again or refilled
// without deleting a record twice; loaded and own_row stay as they are.
void release_slot(UiCalloutEntrySlot* slot) {
  for (CatalogueRecord*& e : slot->entries) {
    delete e;
    e = nullptr;
  }
  slot->count = 0;
}

// Run after a mode change, because the rows' number and content both depend on the mode.
void fit_list(UiItemCallout* c) { ui_list_view_fill_rows(c->list); }

// The three images are layers of one pointer, so they share one angle and offset; moving one alone
// would pull the pointer apart.
void pointer_images(UiItemCallout* c, float angle, float x, float y) {
  for (UiImage* image : {c->pointer_glow, c->pointer_fill, c->pointer_edge}) {
    ui_element_set_rotation_z(image, angle);
    ui_element_set_position(image, x, y, 0.0f);
  }
}

// The side with room for the body: left of the anchor unless that would
// pass the left limit.
int32_t automatic_side(UiItemCallout* c) {
  // Side 1 is left of the anchor and 2 is right. For an anchor at x 500 and a body 400 wide, the
  // left edge tested against the limit is 100 less the gap.
  Vec4 p;
  ui_element_get_position(&p, c);
  return p.x - ui_callout_body_width(c) - uc::kCalloutAnchorGap < uc::kCalloutLeftLimit ? 2 : 1;
}

}  // namespace

// ---- The rows.

UiCalloutRow::UiCalloutRow(int32_t mode_, float width_, float height_, int32_t index_, UiListView* list_)
    : UiValueRow(mode_, uint32_t(uc::kCalloutRowOption), width_, height_, index_, list_) {
  blend_mode = uc::kCalloutRowWord;
}

void UiCalloutRow::clear_content() {
  UiValueRow::clear_content();
  // Each fill brings its own text: the last one goes.
  if (label != nullptr) ui_element_release(label);
  // Cleared so that another clear_content before the next text does not release the same element
  // twice.
  label = nullptr;
}

void UiCalloutRow::even_row_colour(Vec4* out) { ui_frame_colour_default(out); }
void UiCalloutRow::odd_row_colour(Vec4* out) { *out = ui_colour_palette[uc::kCalloutRowOddColour]; }

namespace {

// Overwrites the label pointer without releasing the old text, so callers run clear_content first.
// The text is centred from the row's stored width, which bind_row refreshes beforehand.
void row_label(UiCalloutRow* row, const char* text) {
  row->label = new UiText(uc::kCalloutRowName);
  row->add_child(row->label);
  ui_text_set_font(row->label, uc::kCalloutRowFont);
  ui_text_set_string(row->label, text);
  ui_element_set_centre(row->label, K * row->width, K * row->height);
  ui_element_set_visible(row->label, 1);
}

}  // namespace

void ui_callout_row_set_placeholder(UiCalloutRow* row, uint8_t alternate) {
  row->clear_content();
  row->refresh_content();
  row_label(row, get_message_text(alternate != 0 ? uc::kCalloutPlaceholderAlternate : uc::kCalloutPlaceholder));
}

void ui_callout_row_set_own_score(UiCalloutRow* row, uint8_t has_score, int64_t score) {
  row->clear_content();
  row->refresh_content();
  // The value may point into this buffer, so it has to live until the final text is written.
  char grouped[64];
  const char* value = get_message_text(uc::kCalloutPlaceholder);
  if (has_score != 0) value = format_number_grouped(grouped, sizeof grouped, score);
  char text[256];
  // Text longer than 255 characters is cut to fit the buffer.
  std::snprintf(text, sizeof text, uc::kCalloutScoreFormat, get_message_text(uc::kCalloutScoreMessage), value);
  text[sizeof text - 1] = '\0';
  row_label(row, text);
}

void ui_callout_row_set_entry(UiCalloutRow* row, const CatalogueRecord* entry) {
  // The row keeps its own copy, since release_slot may delete the slot's record while the row
  // still stands.
  row->entry = *entry;
  // The position is written only for rows built with a label part.
  if ((row->parts & kValueRowLabel) != 0) ui_value_row_set_text(row, int32_t(row->entry.position));
  UiObjectRecord record;
  ui_object_record_fill(&record, row->entry.data, row->entry.data_length, catalogue_record_name(row->entry).c_str());
  ui_value_row_rebuild(row, &record, 0);
  ui_value_row_set_number(row, int64_t(row->entry.value));
  if (row->content != nullptr) ui_element_set_visible(row->content, 1);
}

// Fills a row from a loose record and value instead of a stored entry; the row's entry and
// position text are left alone.
void ui_callout_row_set_block(UiCalloutRow* row, const UiObjectRecord* record, int64_t value, int32_t) {
  ui_value_row_rebuild(row, record, 0);
  ui_value_row_set_number(row, value);
  if (row->content != nullptr) ui_element_set_visible(row->content, 1);
}

// ---- The callout.

UiItemCallout::UiItemCallout(const char* name) : UiFramedWidget(name, uc::kCalloutFrameStyle) {}

UiItemCallout::~UiItemCallout() {
  // The slots hold plain pointers made with new, so nothing else in the slot frees the records.
  ui_callout_release_entries(this);
  item_name.clear();
}

void ui_callout_release_entries(UiItemCallout* c) {
  // last_loaded_slot is the highest index filled so far, so later slots hold nothing to free. A
  // second call finds counts of zero and does nothing.
  for (int32_t i = 0; i <= c->last_loaded_slot && i < uc::kCalloutSlots; ++i) {
    UiCalloutEntrySlot& slot = c->slots[i];
    if (slot.loaded != 0 && slot.count > 0) release_slot(&slot);
  }
}

// The mode being left is kept, because bind_row compares against it to decide whether rows in a
// waiting mode need new content. Callers refill the list afterwards.
void ui_dialog_set_value(UiItemCallout* c, int32_t mode) {
  c->previous_mode = c->mode;
  c->mode = mode;
}

float ui_callout_anchor_gap(UiItemCallout*) { return uc::kCalloutAnchorGap; }

float ui_callout_body_width(UiItemCallout* c) { return c->body != nullptr ? ui_element_bounds_width(c->body) : 0.0f; }

namespace {
// The body's header band: the message's first line, when it has one.
float header_height(UiItemCallout* c) { return c->body != nullptr ? c->body->top_offset() : 0.0f; }
}  // namespace

// The body grows with a long first line but does not go below kCalloutWidth: a title whose width
// plus margin is smaller leaves the standard width.
float ui_callout_box_width(UiItemCallout* c) {
  const float w = c->body != nullptr ? ui_element_bounds_width(c->body->title) + uc::kCalloutCaptionMargin : 0.0f;
  return w > uc::kCalloutWidth ? w : uc::kCalloutWidth;
}

// The distance from the body's top to the list. A header of 20 and a title 30 high, with marks,
// give 50 plus kCalloutContentMargin plus kCalloutMarkBand.
float ui_callout_content_height(UiItemCallout* c) {
  return header_height(c) + uc::kCalloutContentMargin + (c->has_marks != 0 ? uc::kCalloutMarkBand : 0.0f) +
         (c->title != nullptr ? ui_element_bounds_height(c->title) : 0.0f);
}

// The list band counts only while the list is shown, so hiding the list shortens the body and
// brings the footer up.
float ui_callout_body_height(UiItemCallout* c) {
  return (c->list_shown != 0 ? uc::kCalloutListBand : 0.0f) + ui_callout_content_height(c) + uc::kCalloutBottomMargin;
}

void UiItemCallout::set_size(float w, float h) {
  UiFramedWidget::set_size(w, h);
  if (body != nullptr) body->set_size(w, h);
}

// Places the parts from top to bottom using the measured title height, so the title's text must be
// set before this runs. Apart from the footer icon the parts are used without a check, which is
// why ui_dialog_build calls it once they all exist.
void UiItemCallout::layout() {
  if (body == nullptr) return;
  const float w = body->width;
  // The header band first: the title and all below stand under it.
  body->layout();
  const float content = ui_callout_content_height(this);
  const float band = uc::kCalloutListBand;
  ui_element_set_centre(title, K * w,
                        header_height(this) + uc::kCalloutContentMargin + K * ui_element_bounds_height(title));
  // The list, its frame and the busy icon keep the same place whether shown or hidden; only the
  // body height reacts to the list.
  ui_clip_panel_set_size(list, w, band);
  ui_element_set_position(list, 0.0f, content, 0.0f);
  ui_frame_set_size(list_frame, w, band);
  ui_element_set_position(list_frame, 0.0f, content, 0.0f);
  ui_element_set_centre(busy_icon, K * w, content + K * band);
  footer->set_size(w, uc::kCalloutBottomMargin);
  // The footer fills the bottom margin, so its top lies directly under the list band, or under the
  // title area when the list is hidden.
  ui_element_set_position(footer, 0.0f, ui_callout_body_height(this) - uc::kCalloutBottomMargin, 0.0f);
  float icon_width = 0.0f;
  if (footer_icon != nullptr) {
    icon_width = ui_element_bounds_width(footer_icon);
    // Raised by half its height, so the icon is centred on the box's origin, which itself lies
    // halfway down the footer.
    ui_element_set_position(footer_icon, 0.0f, -K * ui_element_bounds_height(footer_icon), 0.0f);
  }
  ui_element_set_position(footer_text, icon_width + uc::kCalloutFooterGap, 0.0f, 0.0f);
  // Icon, gap and text are centred as one block: icon and gap of 30 together with a text of 70 in
  // a body 300 wide put the box at (300 - 100) / 2 = 100.
  const float total = icon_width + uc::kCalloutFooterGap + ui_element_bounds_width(footer_text);
  ui_element_set_position(footer_box, K * (w - total), K * uc::kCalloutBottomMargin, 0.0f);
  body->layout();
}

// The callout itself sits at the anchor, the panel inside it carries the offset to the chosen
// side, and the body hangs in the panel. The flags are stored first because the height sums read
// has_marks.
bool ui_dialog_build(UiItemCallout* c, int32_t kind, uint8_t has_marks, int32_t style) {
  c->style = style;
  c->kind = kind;
  c->has_marks = has_marks;
  c->panel = new UiElement(uc::kCalloutPartName);
  c->add_child(c->panel);
  c->body = new UiFramedLabel(uc::kCalloutTitleText, 3, uc::kCalloutPartName, 0);
  c->panel->add_child(c->body);
  c->body->set_size(uc::kCalloutWidth, 0.0f);
  c->title = part_text(c->body, uc::kCalloutTitleFont);
  ui_text_set_halign(c->title, 2);
  if (has_marks != 0) {
    // Each mark is a pair of images for the same spot, earned at 0 and open at 1; both start
    // hidden and ui_callout_layout_marks shows one of them.
    for (auto& mark : c->marks) {
      mark[0] = part_image(c->body, uc::kCalloutMarkEarned, 0);
      mark[1] = new UiImage(uc::kCalloutPartName);
      ui_image_set_texture(mark[1], uc::kCalloutMarkOpen, 0);
      c->body->add_child(mark[1]);
      for (UiImage* image : mark) {
        ui_element_set_visible(image, 0);
        ui_element_set_depth_offset(image, uc::kCalloutPartState);
      }
    }
    c->mark_icon = part_image(c->body, uc::kCalloutMarkIcon, 0);
    ui_element_set_visible(c->mark_icon, 0);
    ui_element_set_depth_offset(c->mark_icon, uc::kCalloutPartState);
    c->mark_text = part_text(c->body, 3);
    ui_text_set_string(c->mark_text, uc::kCalloutMarkText);
    ui_text_set_halign(c->mark_text, 2);
    ui_element_set_visible(c->mark_text, 0);
  }
  c->pointer_group = new UiElement(uc::kCalloutPartName);
  c->body->add_child(c->pointer_group);
  c->pointer_glow = new UiImage(uc::kCalloutPartName);
  ui_image_set_texture(c->pointer_glow, uc::kCalloutPointerGlow, 0);
  ui_image_set_colour(c->pointer_glow, ui_colour_palette[uc::kCalloutGlowColour]);
  render_state_set_blend_bits(ui_image_render_state(c->pointer_glow), uc::kCalloutPointerBlend);
  // Half the glow's height, taken once its texture is set; ui_callout_place shifts all three
  // pointer images by it.
  c->pointer_offset = K * ui_element_bounds_height(c->pointer_glow);
  ui_element_set_rotation_z(c->pointer_glow, 0.0f);
  c->pointer_fill = new UiImage(uc::kCalloutPartName);
  ui_image_set_texture(c->pointer_fill, uc::kCalloutPointerFill, 0);
  ui_image_set_colour(c->pointer_fill, ui_colour_palette[uc::kCalloutFillColour]);
  render_state_set_blend_bits(ui_image_render_state(c->pointer_fill), uc::kCalloutPointerBlend);
  c->pointer_edge = new UiImage(uc::kCalloutPartName);
  ui_image_set_texture(c->pointer_edge, uc::kCalloutPointerEdge, 0);
  ui_element_set_depth_offset(c->pointer_edge, uc::kCalloutEdgeState);
  render_state_set_depth_bits(ui_image_render_state(c->pointer_edge), uc::kCalloutEdgeDepth);
  render_state_set_cull_bits(ui_image_render_state(c->pointer_edge), uc::kCalloutEdgeCull);
  ui_image_set_colour(c->pointer_edge, ui_colour_palette[uc::kCalloutEdgeColour]);
  for (UiImage* image : {c->pointer_edge, c->pointer_glow, c->pointer_fill}) c->pointer_group->add_child(image);
  c->pointer_icon = new UiImageBox(uc::kCalloutPointerIconKinds[0], uc::kCalloutPointerIconKinds[1]);
  ui_element_set_depth_offset(c->pointer_icon, uc::kCalloutIconState);
  ui_element_set_centre(c->pointer_icon, uc::kCalloutPointerIconOffsets[0], 0.0f);
  c->pointer_group->add_child(c->pointer_icon);
  ui_element_set_visible(c->pointer_group, 1);
  c->list = new UiCalloutList(c, c);
  c->body->add_child(c->list);
  c->list_frame = new UiFrame(uc::kCalloutPartName);
  ui_element_set_depth_offset(c->list_frame, uc::kCalloutListFrameState);
  ui_frame_set_images(c->list_frame, uc::kCalloutListFramePictures.names);
  render_state_set_blend_bits(ui_frame_render_state(c->list_frame), uc::kCalloutPointerBlend);
  ui_frame_set_colour(c->list_frame, &ui_colour_palette[uc::kCalloutListFrameColour]);
  c->body->add_child(c->list_frame);
  c->busy_icon = new UiAnimatedIcon(uc::kCalloutPartName);
  ui_icon_load_image(c->busy_icon);
  ui_element_set_depth_offset(c->busy_icon, uc::kCalloutPartState);
  c->body->add_child(c->busy_icon);
  c->footer = new UiFramedWidgetB(uc::kCalloutPartName, 0);
  c->body->add_child(c->footer);
  c->footer_box = new UiElement(uc::kCalloutPartName);
  c->footer->add_child(c->footer_box);
  // Kinds 0 and 1 index the footer tables; another kind gets no icon and no footer text, and
  // layout then counts the icon's width as zero.
  if (kind == 0 || kind == 1) {
    c->footer_icon = new UiImageBox(uc::kCalloutFooterIcons[kind][0], uc::kCalloutFooterIcons[kind][1]);
    ui_element_set_depth_offset(c->footer_icon, uc::kCalloutIconState);
    c->footer_box->add_child(c->footer_icon);
  }
  c->footer_text = part_text(c->footer_box, uc::kCalloutFooterFont);
  if (kind == 0 || kind == 1) ui_text_set_string(c->footer_text, get_message_text(uc::kCalloutFooterTexts[kind]));
  ui_text_set_halign(c->footer_text, 0);
  ui_text_set_valign(c->footer_text, 1);
  c->layout();
  if (has_marks != 0) ui_callout_layout_marks(c, 0, 0);
  fit_list(c);
  ui_element_set_visible(c->pointer_icon, c->shown);
  ui_callout_place(c, automatic_side(c));
  if (c->background != nullptr) {
    Vec4 p;
    ui_element_get_position(&p, c->panel);
    ui_element_set_position(c->background, p.x, p.y, 0.0f);
  }
  return true;
}

// Shows either three marks, the first count of them earned, or one icon with a text beside it. It
// does nothing for a callout built without marks, which has no mark images.
void ui_callout_layout_marks(UiItemCallout* c, uint8_t show_icon, int32_t count) {
  if (c->has_marks == 0) return;
  // Everything is hidden first, so marks from an earlier count or display do not remain under the
  // new ones.
  for (auto& mark : c->marks)
    for (UiImage* image : mark) ui_element_set_visible(image, 0);
  const float w = ui_callout_body_width(c);
  const float th = ui_element_bounds_height(c->title);
  // Measured from the title's current height, so this must run again after the title's text
  // changes.
  const float y = header_height(c) + uc::kCalloutContentMargin + th + uc::kCalloutMarkBand - uc::kCalloutMarkInset -
                  uc::kCalloutMarkLift;
  if (show_icon == 0) {
    ui_element_set_visible(c->mark_icon, 0);
    ui_element_set_visible(c->mark_text, 0);
    const float cx = K * w;
    for (int32_t i = 0; i < 3; ++i) {
      // With count 2, marks 0 and 1 show their earned image and mark 2 its open one.
      UiImage* image = c->marks[i][count > i ? 0 : 1];
      // i - 1 runs -1, 0, 1, so the middle mark stands on the body's centre line.
      ui_element_set_centre(image, cx + float(i - 1) * uc::kCalloutMarkSpacing, y);
      ui_element_set_visible(image, 1);
    }
    return;
  }
  ui_element_set_centre(c->mark_icon, K * w - uc::kCalloutMarkInset, y);
  ui_element_set_centre(c->mark_text, K * w + uc::kCalloutMarkInset, y);
  ui_element_set_visible(c->mark_icon, 1);
  ui_element_set_visible(c->mark_text, 1);
}

// Side 0 picks left or right by the room available, 1 is left, 2 is right, and 3 puts the pointer
// under the middle of the body's lower edge.
void ui_callout_place(UiItemCallout* c, int32_t side) {
  ui_element_set_visible(c->pointer_icon, c->shown);
  // The unsigned cast turns negative sides into large numbers, so one test rejects everything
  // outside 0 to 3; the panel then stays where it was.
  if (uint32_t(side) >= 4) return;
  if (side == 0) side = automatic_side(c);
  const float d = c->pointer_offset;
  const float w = ui_callout_body_width(c);
  const float hb = ui_callout_body_height(c);
  switch (side) {
    case 1:
      // The signs of the offset differ by side because the images are turned. Unrotated, a glow 64
      // high has d = 32 and moves up by 32, which puts its middle height on the group's origin.
      pointer_images(c, 0.0f, -d, -d);
      ui_element_set_centre(c->pointer_icon, uc::kCalloutPointerIconOffsets[0], 0.0f);
      ui_element_set_centre(c->pointer_group, w + uc::kCalloutGroupSide1X, hb - uc::kCalloutGroupLift);
      ui_element_set_position(c->panel, -uc::kCalloutAnchorGap - w, uc::kCalloutBodyOffset, 0.0f);
      break;
    case 2:
      pointer_images(c, uc::kCalloutRotationSide2, d, d);
      ui_element_set_centre(c->pointer_icon, uc::kCalloutPointerIconOffsets[1], 0.0f);
      ui_element_set_centre(c->pointer_group, uc::kCalloutGroupSide2X, hb - uc::kCalloutGroupLift);
      ui_element_set_position(c->panel, uc::kCalloutAnchorGap, uc::kCalloutBodyOffset, 0.0f);
      break;
    default:
      pointer_images(c, uc::kCalloutRotationSide3, d, -d);
      ui_element_set_centre(c->pointer_icon, 0.0f, 0.0f);
      ui_element_set_centre(c->pointer_group, K * w, hb + uc::kCalloutGroupDrop);
      ui_element_set_position(c->panel, uc::kCalloutOffsetFactor * w, uc::kCalloutBodyOffsetSide3, 0.0f);
      break;
  }
  // Holds the side actually used, so an automatic request is stored as 1 or 2.
  c->side = side;
  if (c->background != nullptr) {
    Vec4 p;
    ui_element_get_position(&p, c->panel);
    ui_element_set_position(c->background, p.x, p.y, 0.0f);
  }
}

namespace {
// The body stands inside the screen, the pointer still at the item: an item
// near an edge moved its callout past it, cut or not shown at all.
void callout_keep_on_screen(UiItemCallout* c) {
  // Works on the panel position that ui_callout_place has just set, so it runs after it; since
  // that position is set afresh each time, corrections do not add up from call to call.
  if (c->panel == nullptr || c->body == nullptr) return;
  Vec4 at, panel;
  ui_element_get_position(&at, c);
  ui_element_get_position(&panel, c->panel);
  float ox = 0.0f, oy = 0.0f;
  if (UiElement* parent = ui_element_get_parent(c)) {
    const Mat44* w = ui_element_world_matrix(parent);
    // Only the parent's translation is taken, to turn the callout's local position into a screen
    // position.
    ox = w->m[3][0];
    oy = w->m[3][1];
  }
  const float m = uc::kCalloutScreenMargin;
  const float left = ox + at.x + panel.x, top = oy + at.y + panel.y;
  const float w = ui_callout_body_width(c), h = ui_callout_body_height(c);
  float dx = 0.0f, dy = 0.0f;
  // The left and top edges are tested first, so a body too large for the screen keeps those edges
  // in view. A left edge at -12 moves right by the margin plus 12.
  if (left < m) dx = m - left;
  else if (left + w > uc::kReferenceWidth - m) dx = uc::kReferenceWidth - m - (left + w);
  if (top < m) dy = m - top;
  else if (top + h > uc::kReferenceHeight - m) dy = uc::kReferenceHeight - m - (top + h);
  if (dx == 0.0f && dy == 0.0f) return;
  ui_element_set_position(c->panel, panel.x + dx, panel.y + dy, 0.0f);
  if (c->background != nullptr) ui_element_set_position(c->background, panel.x + dx, panel.y + dy, 0.0f);
  // The pointer keeps to the item as far as the body's edge lets it.
  if (c->pointer_group != nullptr) {
    Vec4 p;
    ui_element_get_position(&p, c->pointer_group);
    // The pointer moves against the panel's shift to stay at the item: in a body 300 wide, x 150
    // with dx 40 becomes 110, while x 20 would become -20 and stops at 0.
    const float x = std::clamp(p.x - dx, 0.0f, w);
    ui_element_set_position(c->pointer_group, x, p.y, p.z);
  }
}
}  // namespace

void UiItemCallout::update(float dt) {
  // Only the height follows the title, marks and list here; the width is passed back unchanged and
  // is altered by ui_message_box_layout. Sizing comes before the base update.
  const float h = (list_shown != 0 ? uc::kCalloutListBand : 0.0f) + ui_callout_content_height(this) +
                  uc::kCalloutBottomMargin;
  set_size(ui_callout_body_width(this), h);
  UiFramedWidget::update(dt);
}

// Moves the mode on, lays out the parts, then places the callout, in that order because the
// position depends on the current heights. Before the build it does nothing.
void ui_callout_track(UiItemCallout* c, uint8_t show_icon, int32_t count, int32_t side, float y_offset) {
  if (c->body == nullptr) return;
  if (c->has_marks != 0) ui_callout_layout_marks(c, show_icon, count);
  ui_element_set_visible(c->list, c->shown);
  ui_element_set_visible(c->list_frame, c->shown);
  ui_element_set_visible(c->footer, 1);
  ui_element_set_visible(c->footer_box, c->shown);
  UiGameServices& game = ui_game_services();
  // A zero timer means no wait is running. While one runs, neither polling nor the member check
  // happens; when it expires, ui_callout_choose_mode picks the next mode.
  if (c->wait_timer != 0) {
    if (game.net_time_elapsed(c->wait_timer) > uc::kCalloutWaitTime) {
      ui_callout_choose_mode(c, 0);
      c->wait_timer = 0;
    }
  } else if (c->mode == 3) {
    ui_callout_poll_entries(c);
  } else if (c->mode == 2 && game.online_member_ready()) {
    ui_callout_choose_mode(c, 0);
  }
  c->layout();
  Mat44 anchor;
  // Without an anchor the callout keeps its last position, though its mode and layout have already
  // been brought up to date.
  if (!game.menu_grid_item_anchor(&anchor)) return;
  Mat44 view_projection;
  game.front_end_view_projection(&view_projection);
  const Vec4 p{anchor.m[3][0], anchor.m[3][1], anchor.m[3][2], anchor.m[3][3]};
  Vec4 q;
  vec4_transform_mat4(&q, &p, &view_projection);
  // On or behind the eye plane the anchor has no place on the screen.
  if (!(q.w > 0.0f)) return;
  // The divide gives coordinates from -1 to 1 on screen. An x of 0.5 lands at three quarters of
  // the reference width, and y is turned over because screen positions grow downwards.
  const float x = q.x / q.w, y = q.y / q.w;
  const float band = c->list_shown != 0 ? uc::kCalloutListBand : 0.0f;
  // The body's height is taken off so that the callout's origin lies that far above the item.
  ui_element_set_position(c, K * uc::kReferenceWidth * (1.0f + x),
                          K * uc::kReferenceHeight * (1.0f - y) -
                              (band + ui_callout_content_height(c) + uc::kCalloutBottomMargin) + y_offset,
                          0.0f);
  ui_callout_place(c, side);
  callout_keep_on_screen(c);
}

// Stored entries are shown at once in mode 5 unless force is set. Otherwise a ready member leads
// to a request and mode 3, a member list that is not empty to mode 2, and neither to mode 4.
void ui_callout_choose_mode(UiItemCallout* c, uint8_t force) {
  UiGameServices& game = ui_game_services();
  UiGridItem sel;
  // With nothing selected, the mode and the busy icon stay as they are.
  if (!game.grid_selected_item(&sel)) return;
  UiCalloutEntrySlot* slot = slot_of(c, sel);
  if (slot == nullptr || slot->loaded == 0 || force != 0) {
    if (game.online_member_ready()) {
      ui_dialog_set_value(c, 3);
      fit_list(c);
      if (c->list_shown != 0) ui_element_set_visible(c->busy_icon, 1);
      UiRecordTable* table = get_static_table_columns();
      // The answer is not read here; ui_callout_poll_entries collects it on later ui_callout_track
      // calls while the mode is 3.
      ui_record_table_request_friends(table, 0, table->request_key, game.menu_mode_value(), sel.index);
      return;
    }
    if (game.online_member_list_not_empty()) {
      ui_dialog_set_value(c, 2);
      fit_list(c);
      if (c->list_shown != 0) ui_element_set_visible(c->busy_icon, 1);
      return;
    }
    ui_dialog_set_value(c, 4);
  } else {
    ui_dialog_set_value(c, 5);
  }
  fit_list(c);
  ui_element_set_visible(c->busy_icon, 0);
}

// Copies two of the table's entries into the selected item's slot and switches to mode 5. Until
// the table passes its test it returns early, leaving mode 3 in place so that the next track call
// tries again.
void ui_callout_poll_entries(UiItemCallout* c) {
  UiRecordTable* table = get_static_table_columns();
  if (ui_table_threshold_test(table) == 0) return;
  const std::vector<CatalogueRecord>& items = ui_table_column_items(table)->items;
  // The window starts half the row slots before the own entry: with two slots and the own entry at
  // 7 it starts at 6, so entries 6 and 7 are taken. An own entry at 0 is held at 0.
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].is_own_entry != 0) c->first_entry = int16_t(std::max<int32_t>(0, int32_t(i) - c->list->row_slots / 2));
  UiGridItem sel;
  if (!ui_game_services().grid_selected_item(&sel)) return;
  UiCalloutEntrySlot* slot = slot_of(c, sel);
  if (slot == nullptr) return;
  // The old records go first, as the loop below overwrites their pointers.
  release_slot(slot);
  // The own row is that of this refresh's entries, not an earlier one's.
  slot->own_row = -1;
  for (int32_t k = 0; k < 2; ++k) {
    const size_t at = size_t(c->first_entry + k);
    // Near the table's end a place can stay null; count tells how many were filled.
    if (at >= items.size()) continue;
    slot->entries[k] = new CatalogueRecord(items[at]);
    slot->count += 1;
    // Counted within the slot, 0 or 1, not as a position in the table.
    if (slot->entries[k]->is_own_entry != 0) slot->own_row = k;
  }
  // Set even when no entry was found, so the next selection of this item goes to mode 5 without
  // another wait.
  slot->loaded = 1;
  // ui_callout_release_entries stops at this index, so it must cover the highest slot filled.
  c->last_loaded_slot = std::max(c->last_loaded_slot, sel.index);
  ui_dialog_set_value(c, 5);
  fit_list(c);
  ui_element_set_visible(c->busy_icon, 0);
}

// Showing an item with a loaded slot picks the mode at once; any other starts the timer in mode 1,
// which ui_callout_track ends. Hiding stops a running wait and leaves the mode alone.
void ui_callout_show_for_selection(UiItemCallout* c, uint8_t show, const void* progress_key) {
  UiGameServices& game = ui_game_services();
  c->shown = c->list_shown = show != 0 ? 1 : 0;
  if (c->busy_icon != nullptr) ui_element_set_visible(c->busy_icon, 0);
  if (show == 0) {
    c->wait_timer = 0;
  } else {
    UiGridItem sel;
    const bool has = game.grid_selected_item(&sel);
    const UiCalloutEntrySlot* slot = has ? slot_of(c, sel) : nullptr;
    c->wait_timer = 0;
    if (slot != nullptr && slot->loaded != 0) {
      ui_callout_choose_mode(c, 0);
    } else {
      // Each new selection starts the time again, so the request is put off until one item has
      // stayed selected for the whole wait.
      c->wait_timer = game.net_time_now();
      ui_dialog_set_value(c, 1);
      if (c->list != nullptr) fit_list(c);
      if (c->busy_icon != nullptr) ui_element_set_visible(c->busy_icon, 1);
    }
    // The item's own record is copied here, so bind_row can draw it later without asking for the
    // selection's data again.
    c->has_item_name = has && sel.record_count > 0 ? 1 : 0;
    if (c->has_item_name != 0) {
      c->item_name = sel.name;
      std::copy(std::begin(sel.data), std::end(sel.data), std::begin(c->item_block));
      c->item_block_length = sel.data_length;
      c->item_value = sel.value;
    }
    if (progress_key != nullptr) game.progress_key_seen(progress_key);
  }
  // Cleared on hiding as well as on showing.
  game.catalogue_selection_flag_clear();
}

// The title is set before the width is measured, the width fixes where the second line wraps, and
// that line's height decides where the list and marks stand; changing this order would lay out
// with old sizes.
void ui_message_box_layout(UiItemCallout* c, const char* title, const char* second_line, int32_t awards,
                           int32_t below, const char* third_line) {
  if (c->body == nullptr) return;
  // The UI fonts draw no line feed: the first line heads the body in its
  // header band and the second is the title under it.
  ui_framed_label_set_title(c->body, title != nullptr ? title : "");
  // A long title widens the body rather than running past its frame.
  const float w = ui_callout_box_width(c);
  // Resized only when the width differs; update keeps the height current.
  if (c->body->width != w) c->set_size(w, ui_callout_body_height(c));
  // A nonzero below replaces the second line with the locked message and, further down, shows the
  // icon and text instead of the three marks.
  ui_text_set_string(c->title, below != 0 ? get_message_text(uc::kCalloutLockedMessage)
                                          : second_line != nullptr ? second_line : "");
  ui_text_set_halign(c->title, 2);
  ui_text_set_line_width(c->title, w - uc::kCalloutCaptionMargin);
  if (c->has_marks != 0 && below != 0 && third_line != nullptr) ui_text_set_string(c->mark_text, third_line);
  // From here on bind_row refills rows in modes 1 to 3 whichever mode came before.
  c->message_shown = 1;
  c->layout();
  // The marks stand under the title's new lines.
  if (c->has_marks != 0) ui_callout_layout_marks(c, below != 0 ? 1 : 0, awards);
}

void ui_frame_colour_default(Vec4* out) { *out = ui_colour_palette[uc::kCalloutFrameColour]; }

// ---- The entry list's source.

int32_t UiItemCallout::row_count() { return mode == 5 ? 2 : 0; }

UiValueRow* UiItemCallout::create_row(float width, float height, int32_t index) {
  return new UiCalloutRow(uc::kCalloutRowMode, width, height, index, list);
}

// Rows must come from create_row, as the cast is not checked. The mode chooses the content, and
// for stored entries the slot's count and own row decide which of the two rows gets what.
void UiItemCallout::bind_row(UiValueRow* value_row, int32_t index) {
  auto* row = static_cast<UiCalloutRow*>(value_row);
  if (row == nullptr) return;
  // Set first, because row texts are centred from this width.
  row->width = ui_callout_body_width(this);
  UiGridItem sel;
  const bool has = ui_game_services().grid_selected_item(&sel);
  const auto default_content = [row] {
    row->clear_content();
    row->build();
    row->refresh_content();
  };
  switch (mode) {
    case 0:
      default_content();
      return;
    case 1:
    case 2:
    case 3:
      // Moving between waits, such as 1 to 3, leaves the rows alone unless a message has been
      // shown; coming from 5 to 3 gives them default content.
      if (message_shown != 0 || previous_mode < 0 || previous_mode > 3) default_content();
      return;
    case 4:
      // Without the online service: the own score row without a score over
      // the one with the player's own.
      if (index == 1)
        ui_callout_row_set_own_score(row, 1, has ? ui_game_services().own_item_score(sel.index) : 0);
      else
        ui_callout_row_set_own_score(row, 0, 0);
      return;
    case 5: {
      UiCalloutEntrySlot* slot = has ? slot_of(this, sel) : nullptr;
      if (slot == nullptr) {
        ui_callout_row_set_placeholder(row, 0);
        return;
      }
      // A lone own entry goes in row 1 wherever the slot keeps it, with a placeholder in row 0.
      if (slot->count == 1 && slot->own_row != -1) {
        if (index == 1) {
          row->clear_content();
          if (CatalogueRecord* own = slot->entries[slot->own_row]) ui_callout_row_set_entry(row, own);
        } else {
          ui_callout_row_set_placeholder(row, 0);
        }
        return;
      }
      // Without an own entry, row 1 gets the alternate placeholder in place of a stored record.
      if (index == 1 && slot->own_row == -1) {
        ui_callout_row_set_placeholder(row, 1);
        return;
      }
      const CatalogueRecord* e = index >= 0 && index < 2 ? slot->entries[index] : nullptr;
      // The selected item's own record takes the place of a stored entry in the row that is not
      // the player's: with own_row 1, row 0 shows the item and row 1 the own entry.
      if (has_item_name != 0 && slot->own_row != index) {
        row->clear_content();
        UiObjectRecord record;
        ui_object_record_fill(&record, item_block, item_block_length, item_name.c_str());
        ui_callout_row_set_block(row, &record, item_value, 1);
        return;
      }
      // A window cut short by the table's end leaves a null entry, which becomes a placeholder.
      if (e == nullptr) {
        ui_callout_row_set_placeholder(row, 0);
      } else {
        row->clear_content();
        ui_callout_row_set_entry(row, e);
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace vantor
