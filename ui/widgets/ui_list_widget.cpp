/*
 * Turns key events and per-frame updates into a menu whose accepted entry is reported only after a
 * flash. Input moves `selected` or parks an accept in `pending`, and a later update finds the
 * flash over and calls the handler with the entry. The column's update then sets the fonts,
 * measures the panel, stacks the entries and places the highlight, in that order because the later
 * steps read what the earlier ones left. `dirty` asks for a new measurement, and `built` guards
 * the fixed children, which are null until ui_list_widget_build has run. Table slots from `count`
 * on are kept null.
 */
#include "ui/widgets/ui_list_widget.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "render/device/render_state.h"
#include "sound/sound_layer.h"
#include "ui/widgets/action_queue_views.h"
#include "ui/constants.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_image_box.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_page.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/ui_stack.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

constexpr const char kEntryName[] = "ui_list_entry";
constexpr const char kListName[] = "ui_list_widget";
constexpr const char kHintGroupName[] = "ui_list_accept_hint";

float width_of(const float* r) { return r[2] - r[0]; }
float height_of(const float* r) { return r[3] - r[1]; }

UiFrame* panel_frame(UiTriFramePanel* panel, const uc::UiFramePictures& pictures, int32_t depth) {
  auto* frame = new UiFrame;
  ui_element_add_child(panel, frame);
  ui_element_set_depth_offset(frame, depth);
  ui_frame_set_images(frame, pictures.names);
  return frame;
}

}  // namespace

// The range test covers both -1 and an index left over from before a clear, since clearing sets
// the count to 0 but leaves `selected` alone.
UiListEntry* ui_list_widget_selected_entry(const UiListWidget* list) {
  if (list->selected < 0 || list->selected >= list->count) return nullptr;
  return list->entries[list->selected];
}

UiListEntry* ui_list_widget_selected_entry_of(UiElement* element) {
  auto* list = dynamic_cast<UiListWidget*>(element);
  return list != nullptr ? ui_list_widget_selected_entry(list) : nullptr;
}

// ---- Entries.

UiListEntry::UiListEntry() : UiElement(kEntryName) {}

// Built on the virtual label_rect, so a subclass that overrides only that one still gets the
// margin. With a margin of 5, a label from y 10 to 40 gives a row from 5 to 45.
void UiListEntry::outer_rect(float* out) {
  label_rect(out);
  out[1] -= uc::kListRowMargin;
  out[3] += uc::kListRowMargin;
}

void UiListEntry::label_rect(float* out) { out[0] = out[1] = out[2] = out[3] = 0.0f; }

// Keeps only y, which highlight_offset later returns as the highlight's centre; a subclass that
// moves an element has to store placed_y as well.
void UiListEntry::place(float, float y) { placed_y = y; }

UiListTextEntry::UiListTextEntry(UiText* label) : text(label) {
  target = label;
  kind = 0;
  prompt = 0;
  add_child(label);
}

// The colours are set on each update instead of when the flag changes, so enabling or disabling an
// entry needs no further call.
void UiListTextEntry::update(float dt) {
  UiListEntry::update(dt);
  const bool enabled = ui_element_is_enabled(this) != 0;
  ui_text_set_colour(text, &ui_colour_palette[enabled ? uc::kListEnabledColour : uc::kListDisabledColour]);
  ui_text_set_colour2(text, &ui_colour_palette[enabled ? uc::kListEnabledColour2 : uc::kListDisabledColour2]);
}

// Changes the label's bounds along with its font, so a caller has to measure the list after this
// and not before.
void UiListTextEntry::set_selected(uint8_t selected) {
  ui_text_set_font(text, selected != 0 ? uc::kListSelectedFont : uc::kListEntryFont);
}

void UiListTextEntry::label_rect(float* out) { ui_element_get_bounds(out, text); }

void UiListTextEntry::place(float x, float y) {
  placed_y = y;
  ui_element_set_centre(target, x, y);
}

// Either part may be null. Kind 1 means that accepting the entry is refused with a sound and never
// reaches the handler.
UiListPairEntry::UiListPairEntry(UiElement* label_part, UiElement* mark) : second_part(mark) {
  first_part = label_part;
  kind = 1;
  // The entry owns both parts from the start.
  if (label_part != nullptr) add_child(label_part);
  if (mark != nullptr) add_child(mark);
}

// A missing part counts as the rectangle 0, 0, 0, 0 and still takes part in the union: a label at
// 10, 5, 60, 25 without a mark gives 0, 0, 60, 25. No row margin is added here.
void UiListPairEntry::outer_rect(float* out) {
  float a[4] = {}, b[4] = {};
  if (first_part != nullptr) ui_element_get_bounds(a, first_part);
  if (second_part != nullptr) ui_element_get_bounds(b, second_part);
  out[0] = std::min(a[0], b[0]);
  out[1] = std::min(a[1], b[1]);
  out[2] = std::max(a[2], b[2]);
  out[3] = std::max(a[3], b[3]);
}

// Null when the first part is absent or is not a text; ui_list_widget_set_item_text then changes
// no string.
UiText* UiListPairEntry::label() { return dynamic_cast<UiText*>(first_part); }

// ---- The background panel.

UiTriFramePanel::UiTriFramePanel() {
  middle = panel_frame(this, uc::kListPanelMiddlePictures, uc::kFillDepth);
  render_state_set_blend_bits(ui_frame_render_state(middle), uc::kListPanelMiddleBlend);
  ui_frame_set_colour(middle, &ui_colour_palette[uc::kListPanelMiddleColour]);
  front = panel_frame(this, uc::kListPanelFrontPictures, uc::kRimDepth);
  render_state_set_blend_bits(ui_frame_render_state(front), uc::kListPanelFrontBlend);
  back = panel_frame(this, uc::kListPanelBackPictures, uc::kBackgroundDepth);
}

float UiTriFramePanel::vertical_centre() { return top_offset() + content_height() * uc::kHalfFactor; }

float UiTriFramePanel::content_height() {
  float b[4];
  ui_element_get_bounds(b, front);
  return height_of(b);
}

void UiTriFramePanel::layout() {
  ui_frame_set_size(middle, width, height);
  ui_frame_set_size(front, width, height);
  ui_frame_set_size(back, width, height);
}

// The sizes are applied again here, so a caller that has changed the panel's size needs only this
// call. The back frame's inset is negative and scales with the border width measured from its own
// pictures.
void UiTriFramePanel::refresh() {
  ui_frame_set_colour(front, &ui_colour_palette[uc::kListPanelFrontColour]);
  layout();
  float border[2];
  ui_frame_measure_images(border, back);
  ui_frame_set_inset(back, -(border[0] * uc::kListPanelShadowFactor));
  ui_frame_set_colour(back, &ui_colour_palette[uc::kListPanelBackColour]);
}

// ---- The list.

UiListWidget::UiListWidget(UiPage* owner_) : UiElement(kListName), owner(owner_) {
  // The records numbered 0 animate the highlight of an enabled entry and those numbered 1 that of
  // a disabled one; ui_list_widget_show_selection picks between the pairs.
  ui_colour_blink_init(&blink0, 0);
  ui_colour_fade_init(&pulse0, 0);
  ui_colour_blink_init(&blink1, 1);
  ui_colour_fade_init(&pulse1, 1);
  pending_event.marker_state = 0;
}

UiListWidget::~UiListWidget() {
  ui_colour_fade_destruct(&pulse1);
  ui_colour_blink_destruct(&blink1);
  ui_colour_fade_destruct(&pulse0);
  ui_colour_blink_destruct(&blink0);
}

// Repeated calls do nothing, so ui_list_widget_add_text_item can call this for each item it adds.
void ui_list_widget_build(UiListWidget* list) {
  if (list->built != 0) return;
  list->panel = new UiTriFramePanel;
  list->add_child(list->panel);
  list->highlight = new UiFrame;
  ui_element_set_depth_offset(list->highlight, uc::kListHighlightDepth);
  ui_frame_set_images(list->highlight, uc::kListHighlightPictures.names);
  render_state_set_blend_bits(ui_frame_render_state(list->highlight), uc::kListHighlightBlend);
  list->add_child(list->highlight);
  list->accept_hint = new UiElement(kHintGroupName);
  list->add_child(list->accept_hint);
  ui_element_set_visible(list->accept_hint, 0);
  list->accept_icon = new UiImageBox(uc::kListAcceptIconKind, uc::kListIconVariant);
  ui_element_set_depth_offset(list->accept_icon, uc::kListHintDepth);
  list->accept_hint->add_child(list->accept_icon);
  for (auto [image, name] : {std::pair{&list->hint_image_a, uc::kListHintImageA}, {&list->hint_image_b, uc::kListHintImageB}}) {
    *image = new UiImage;
    ui_element_set_depth_offset(*image, uc::kListHintDepth);
    ui_image_set_texture(*image, name, 0);
    list->accept_hint->add_child(*image);
  }
  // The back row hangs on the list itself and not on the hint group, so hiding the group for a
  // disabled entry leaves the back prompt to its own rule.
  list->back_row = new UiStack(1);
  list->add_child(list->back_row);
  list->back_text = new UiText;
  ui_text_set_string(list->back_text, get_message_text(uc::kListBackText));
  ui_text_set_valign(list->back_text, 1);
  list->back_row->add_child(list->back_text);
  list->back_icon = new UiImageBox(uc::kListBackIconKind, uc::kListIconVariant);
  ui_element_set_depth_offset(list->back_icon, uc::kListHintDepth);
  list->back_row->add_child(list->back_icon);
  list->built = 1;
}

// Each successful append puts the selection back to 0, so a caller that wants another entry
// selected must say so after the last append.
bool UiListWidget::append(UiListEntry* entry) {
  if (entry == nullptr) return false;
  // The table has room for 30: one more would write past it.
  if (count >= uc::kListEntryCapacity) {
    spdlog::error("ui: list {} is full ({} entries); entry {} is dropped", serial, uc::kListEntryCapacity,
                  entry->serial);
    // The list takes charge of the entry even when it refuses it: after false for a full table the
    // caller must not use the pointer again.
    ui_element_release(entry);
    return false;
  }
  entries[count++] = entry;
  dirty = 1;
  selected = 0;
  return true;
}

// With 3 entries, index 2 is kept and index 3 becomes -1. A negative index is stored as given and
// counts as no selection in ui_list_widget_selected_entry.
void UiListWidget::select_index(int32_t index) { selected = index < count ? index : -1; }

void ui_list_widget_clear(UiListWidget* list) {
  list->dirty = 1;
  for (int32_t i = 0; i < list->count; ++i) {
    ui_element_release(list->entries[i]);
    // The slot has to be nulled, because ui_list_widget_show_hint checks the selection against the
    // table's capacity and not against the count, and would otherwise read a released entry.
    list->entries[i] = nullptr;
  }
  list->count = 0;
}

// An entry that is not in the list leaves the selection at -1. The match goes through the virtual
// select_index, so a subclass can act on the change.
void ui_list_widget_select_entry(UiListWidget* list, UiListEntry* entry) {
  list->selected = -1;
  for (int32_t i = 0; i < list->count; ++i) {
    if (list->entries[i] != entry) continue;
    list->select_index(i);
    return;
  }
}

UiListTextEntry* ui_list_widget_add_text_item(UiListWidget* list, const char* text) {
  ui_list_widget_build(list);
  auto* label = new UiText;
  ui_element_set_depth_offset(label, uc::kListLabelDepth);
  ui_text_set_string(label, text);
  ui_text_set_font(label, uc::kListEntryFont);
  auto* entry = new UiListTextEntry(label);
  return list->append(entry) ? entry : nullptr;
}

// A new string can change the row's width, so the panel is marked for measuring at the column's
// next update.
void ui_list_widget_set_item_text(UiListWidget* list, UiListEntry* entry, const char* text) {
  list->dirty = 1;
  if (UiText* label = entry->label()) ui_text_set_string(label, text);
}

void UiListWidget::update_bounds() {
  if (built != 0) ui_element_get_bounds(bounds, panel);
}

// The flash is advanced before it is tested, so an accepted entry goes out in the same update in
// which its flash ends.
void UiListWidget::update(float dt) {
  UiElement::update(dt);
  ui_colour_blink_update(&blink0, dt);
  ui_colour_fade_update(&pulse0, dt);
  ui_colour_blink_update(&blink1, dt);
  ui_colour_fade_update(&pulse1, dt);
  if (pending != -1 && !ui_colour_blink_is_active(&blink0)) {
    const int32_t index = pending;
    // Cleared before the handler runs, because handle_input swallows list events while an accept
    // is pending, and the handler may lead to new ones.
    pending = -1;
    // The screen may switch away from the list here; the list is only
    // queued for deletion, so it lives to the end of this update.
    UiListEntry* entry = index < count ? entries[index] : nullptr;
    // The index was checked again above, since the list may have been cleared during the flash;
    // the accept is then dropped.
    if (entry != nullptr && handler != nullptr) handler->handle_event(entry, kUiInputList, &pending_event);
  }
}

// While an accept is pending all list events are swallowed, so the selection cannot move and the
// flash cannot be restarted. Bit 0x02 is looked at before 0x40, so a word of 0x42 is taken as
// accept.
bool UiListWidget::handle_input(int32_t kind, const UiInputEvent* event) {
  if (kind != kUiInputList) return false;
  if (pending != -1) return true;
  const uint32_t key = event->reserved_word;
  if ((key & 0x02) != 0) {
    if (selected == -1 || handler == nullptr) return false;
    UiListEntry* entry = ui_list_widget_selected_entry(this);
    if (entry == nullptr) return false;
    // A disabled entry or one of a kind other than 0 still uses up the key, but only a sound
    // answers it.
    if (ui_element_is_enabled(entry) == 0 || entry->kind != 0) {
      sound_trigger(uc::kSoundBack);
    } else {
      sound_trigger(uc::kSoundAccept);
      ui_colour_blink_start(&blink0);
      pending = selected;
      // The event is copied because the handler gets it in a later update, when the caller's
      // pointer may no longer hold.
      pending_event = *event;
    }
    return true;
  }
  if ((key & 0x40) != 0) {
    // Back is used up whether or not the page acted on it; only the sound tells the two cases
    // apart.
    const bool handled = owner != nullptr && owner->on_back();
    sound_trigger(handled ? uc::kSoundBack : uc::kSoundMove);
    return true;
  }
  return false;
}

// With `on` set, kind 0 shows the accept icon, kind 1 both hint images, kind 2 only image a and
// kind 3 only image b. With `on` at 0 those three pieces are inverted, not hidden: kind 0 then
// shows both images and no icon.
void ui_list_widget_show_hint(UiListWidget* list, uint8_t on) {
  if (list->built == 0) return;
  UiListEntry* entry = list->selected >= 0 && list->selected < uc::kListEntryCapacity ? list->entries[list->selected]
                                                                                     : nullptr;
  if (entry == nullptr || !global_list_empty()) {
    for (UiElement* e : std::initializer_list<UiElement*>{list->accept_icon, list->hint_image_a, list->hint_image_b,
                                                          list->back_row})
      ui_element_set_visible(e, 0);
    return;
  }
  const uint8_t s = on != 0 ? 1 : 0, ns = s ^ 1;
  switch (entry->kind) {
    case 0:
      ui_element_set_visible(list->accept_icon, s);
      ui_element_set_visible(list->hint_image_a, ns);
      ui_element_set_visible(list->hint_image_b, ns);
      break;
    case 1:
      ui_element_set_visible(list->accept_icon, ns);
      ui_element_set_visible(list->hint_image_a, s);
      ui_element_set_visible(list->hint_image_b, s);
      break;
    case 2:
      ui_element_set_visible(list->accept_icon, ns);
      ui_element_set_visible(list->hint_image_a, s);
      ui_element_set_visible(list->hint_image_b, ns);
      break;
    case 3:
      ui_element_set_visible(list->accept_icon, ns);
      ui_element_set_visible(list->hint_image_a, ns);
      ui_element_set_visible(list->hint_image_b, s);
      break;
    // Another kind leaves the three pieces as the previous selection set them; only the back row
    // is still updated.
    default:
      break;
  }
  ui_element_set_visible(list->back_row, entry->prompt != 0 ? 1 : 0);
}

void ui_list_widget_place_highlight(UiListWidget* list, float y, Vec4 colour) {
  if (list->built == 0) return;
  UiListEntry* entry = ui_list_widget_selected_entry(list);
  if (entry == nullptr) return;
  // This overrides the visibility that ui_list_widget_show_selection has just set, so the
  // highlight stays hidden while the global list has entries.
  ui_element_set_visible(list->highlight, global_list_empty() ? 1 : 0);
  float p[4], r[4], l[4];
  ui_element_get_bounds(p, list->panel);
  entry->outer_rect(r);
  entry->label_rect(l);
  const float width = std::max(width_of(r), width_of(p));
  ui_frame_set_size(list->highlight, width, height_of(r));
  ui_element_set_centre(list->highlight, width_of(p) * uc::kHalfFactor, y);
  const float half = width * uc::kHalfFactor;
  float b[4];
  ui_element_get_bounds(b, list->accept_icon);
  const float bw = width_of(b), bh = height_of(b);
  float inner = half - uc::kListHintMargin;
  // Keeps the hints clear of a wide label. With a highlight 400 wide, a margin of 20 and icons 30
  // wide, a label of 100 leaves `inner` at 180 and the left icon at x 20. A label of 340 raises it
  // to 170 + 30 = 200, so the icon moves to x 0 and ends where the label starts, at 30.
  inner = std::max(inner, width_of(l) * uc::kHalfFactor + bw);
  ui_element_set_position(list->accept_icon, half - inner, y - bh * uc::kHalfFactor, 0.0f);
  ui_element_set_position(list->hint_image_a, half - inner, y - bh * uc::kHalfFactor, 0.0f);
  ui_element_set_position(list->hint_image_b, half + inner - bw, y - bh * uc::kHalfFactor, 0.0f);
  // The row must be arranged before its bounds are read, since its width decides where its left
  // edge goes to end flush with the right hint.
  ui_hstack_arrange(list->back_row);
  float q[4];
  ui_element_get_bounds(q, list->back_row);
  ui_hstack_set_align(list->back_row, 1);
  ui_element_set_position(list->back_row, half + inner - width_of(q), y - height_of(q) * uc::kHalfFactor, 0.0f);
  // `colour` is a copy, so replacing its alpha does not touch the blink or fade record it came
  // from.
  colour.w = uc::kListHighlightAlpha;
  ui_frame_set_colour(list->highlight, &colour);
}

// ---- The column.

UiMenuColumn::UiMenuColumn(UiPage* owner) : UiListWidget(owner) {}

UiMenuColumn* ui_list_widget_create(UiPage* owner) {
  auto* list = new UiMenuColumn(owner);
  ui_element_set_pointer_target(list, 1);
  list->initialised = 1;
  return list;
}

bool UiMenuColumn::append(UiListEntry* entry) {
  if (entry == nullptr) return false;
  // A full list is left to the base, which logs and releases the entry; testing first keeps an
  // entry that will be refused from being attached as a child.
  if (count >= uc::kListEntryCapacity) return UiListWidget::append(entry);
  add_child(entry);
  return UiListWidget::append(entry);
}

// The width is that of the widest row, but at least kMenuListWidth; the height is the sum of the
// rows. A label of 200 with an icon of 40 and a gap of 10 needs 250, unless its outer rectangle is
// wider still.
void ui_menu_list_measure(UiMenuColumn* list) {
  if (list->built == 0) {
    list->dirty = 0;
    return;
  }
  float height = 0.0f, widest = 0.0f;
  for (int32_t i = 0; i < list->count; ++i) {
    float outer[4], label[4], icon[4];
    list->entries[i]->outer_rect(outer);
    list->entries[i]->label_rect(label);
    ui_element_get_bounds(icon, list->accept_icon);
    const float w = std::max(width_of(outer), width_of(label) + width_of(icon) + uc::kListEntryGap);
    widest = std::max(widest, w);
    height += height_of(outer);
  }
  const float width = widest < uc::kMenuListWidth ? uc::kMenuListWidth : widest;
  list->measured_width = width;
  list->panel->set_size(width, height);
  list->panel->refresh();
  list->dirty = 0;
}

void ui_menu_column_layout_items(UiMenuColumn* list) {
  if (list->built == 0 || list->count <= 0) return;
  float top = 0.0f;
  for (int32_t i = 0; i < list->count; ++i) {
    float r[4];
    list->entries[i]->outer_rect(r);
    const float h = height_of(r);
    // Entries are placed by their centres: rows 40 and 60 high get y 20 and 40 + 30 = 70. The x
    // relies on measured_width, so the list must have been measured before.
    list->entries[i]->place(list->measured_width * uc::kHalfFactor, top + h * uc::kHalfFactor);
    if (i + 1 < list->count) top += h;
  }
}

// The base gets the event first and keeps accept and back. Bits 0x04 and 0x08 step up and down
// without wrapping: at either end the key is used up silently. From -1 both lead to entry 0, and
// an empty list is turned away earlier, so count - 1 is never negative here.
bool UiMenuColumn::handle_input(int32_t kind, const UiInputEvent* event) {
  if (UiListWidget::handle_input(kind, event)) return true;
  if (kind != kUiInputList) return false;
  if (pending != -1) return true;
  if (count == 0) return false;
  const uint32_t key = event->reserved_word;
  if ((key & 0x04) != 0) {
    if (--selected < 0) {
      selected = 0;
      return true;
    }
    sound_trigger(uc::kSoundMove);
    return true;
  }
  if ((key & 0x08) != 0) {
    if (++selected >= count) {
      selected = count - 1;
      return true;
    }
    sound_trigger(uc::kSoundMove);
    return true;
  }
  return false;
}

// `announced` starts at -1 like `selected`, so nothing is told until a selection exists. The true
// result also tells the column that its fonts are about to change.
bool ui_list_widget_announce(UiListWidget* list) {
  if (list->announced == list->selected) return false;
  action_queue_set_newest_extra(action_queue_get(), list->selected);
  list->announced = list->selected;
  return true;
}

void UiMenuColumn::update(float dt) {
  UiListWidget::update(dt);
  // The selected label's font is taller: the panel is measured again
  // once the fonts are set, or the last row runs out of it.
  if (ui_list_widget_announce(this)) dirty = 1;
  // Looked up after the base update, because the handler called there may have cleared or refilled
  // the list.
  UiListEntry* chosen = ui_list_widget_selected_entry(this);
  for (int32_t i = 0; i < count; ++i) entries[i]->set_selected(i == selected ? 1 : 0);
  if (dirty != 0) ui_menu_list_measure(this);
  ui_menu_column_layout_items(this);
  ui_list_widget_show_selection(this, chosen);
}

// A running flash takes precedence over the steady pulse, so an accepted entry shows blink0's
// colour until its event goes out. A disabled entry keeps the highlight, in the second pair's
// colours, but loses the hint group.
void ui_list_widget_show_selection(UiListWidget* list, UiListEntry* chosen) {
  if (list->built == 0) return;
  if (chosen == nullptr) {
    ui_element_set_visible(list->accept_hint, 0);
    ui_element_set_visible(list->highlight, 0);
    ui_list_widget_show_hint(list, 0);
    return;
  }
  ui_element_set_visible(list->highlight, 1);
  ui_list_widget_show_hint(list, 1);
  const bool enabled = ui_element_is_enabled(chosen) != 0;
  const UiColourBlink& blink = enabled ? list->blink0 : list->blink1;
  const UiColourFade& pulse = enabled ? list->pulse0 : list->pulse1;
  const Vec4 colour =
      ui_colour_blink_is_active(&blink) ? *ui_colour_blink_colour(&blink) : *ui_colour_fade_colour(&pulse);
  ui_element_set_visible(list->accept_hint, enabled ? 1 : 0);
  ui_list_widget_place_highlight(list, chosen->highlight_offset(list), colour);
}

}  // namespace vantor
