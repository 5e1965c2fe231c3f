#include "ui/widgets/ui_list_row.h"

#include <algorithm>
#include <tuple>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "ui/constants.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace uc = ui_constants;

namespace {
constexpr const char kRowName[] = "ui_list_row";

UiText* centred_text(const char* string) {
  auto* t = new UiText;
  ui_text_set_string(t, string);
  ui_text_set_halign(t, 2);
  return t;
}
}  // namespace

UiListRowBase::UiListRowBase(void* owner_) : UiElement(kRowName), owner(owner_) {}

int32_t UiListRowBase::on_button_event(UiElement* source, const void*) {
  if (source == nullptr || ui_element_is_enabled(source) == 0) return 1;
  if (source == first_button) return first_button_pressed();
  if (source == second_button) return second_button_pressed();
  return 1;
}

UiListRow::UiListRow(void* owner, uint8_t flag_, const char* string, int32_t id_, float centre_y_)
    : UiListRowBase(owner), centre_y(centre_y_), id(id_), flag(flag_),
      opening_action(action_queue_last_action(action_queue_get())) {
  if (string != nullptr) {
    text = centred_text(string);
    add_child(text);
  }
}

UiListRow::UiListRow(const char* heading, int32_t id_, float width_)
    : UiListRow(nullptr, 0, heading, id_, uc::kPlatformDialogRowY) {
  width = width_;
}

UiListRow::~UiListRow() = default;

void ui_list_row_build(UiListRow* row, int32_t first, int32_t second) {
  if (row->button_count != 0) return;
  for (auto [message, button, text_id] : {std::tuple{first, &row->first_button, &row->first_button_text},
                                          std::tuple{second, &row->second_button, &row->second_button_text}}) {
    if (message == 0) continue;
    UiText* label = centred_text(get_message_text(message));
    row->add_child(label);
    *button = label;
    *text_id = message;
    row->button_count += 1;
  }
}

void UiListRow::update_bounds() {
  float out[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  bool any = false;
  for (UiElement* t : {static_cast<UiElement*>(caption), static_cast<UiElement*>(text), static_cast<UiElement*>(label),
                       static_cast<UiElement*>(body), first_button, second_button}) {
    if (t == nullptr) continue;
    float b[4], p[4] = {0, 0, 0, 0};
    ui_element_get_bounds(b, t);
    Vec4 pos;
    ui_element_get_position(&pos, t);
    p[0] = b[0] + pos.x, p[1] = b[1] + pos.y, p[2] = b[2] + pos.x, p[3] = b[3] + pos.y;
    if (!any) std::copy(p, p + 4, out);
    out[0] = std::min(out[0], p[0]), out[1] = std::min(out[1], p[1]);
    out[2] = std::max(out[2], p[2]), out[3] = std::max(out[3], p[3]);
    any = true;
  }
  std::copy(out, out + 4, bounds);
}

void UiListRow::prepare() { ui_list_row_arrange(this); }

namespace {
void set_child_text(UiListRow* row, UiText** slot, const char* string) {
  if (*slot == nullptr) {
    *slot = centred_text(string != nullptr ? string : "");
    row->add_child(*slot);
  } else {
    ui_text_set_string(*slot, string != nullptr ? string : "");
  }
}
}  // namespace

void UiListRow::row_set_title(const char* string) { set_child_text(this, &caption, string); }
void UiListRow::row_set_text(const char* string) { set_child_text(this, &body, string); }
void UiListRow::row_layout() { ui_list_row_arrange(this); }

UiListRowB::UiListRowB(int32_t a, int32_t b, int32_t c, const char* string, float value)
    : UiListRow(nullptr, uint8_t(b), string, 0, value), words{a, b, c} {}

void ui_list_row_set_label(UiListRow* row, const char* string) {
  if (row->label == nullptr) {
    row->label = centred_text(string);
    row->add_child(row->label);
  } else {
    ui_text_set_string(row->label, string);
  }
}

void ui_list_row_arrange(UiListRow* row) {
  float y = 0.0f;
  for (UiElement* t : {static_cast<UiElement*>(row->caption), static_cast<UiElement*>(row->text),
                       static_cast<UiElement*>(row->label), static_cast<UiElement*>(row->body), row->first_button,
                       row->second_button}) {
    if (t == nullptr) continue;
    float b[4];
    ui_element_get_bounds(b, t);
    ui_element_set_position(t, 0.0f, y - b[1], 0.0f);
    y += b[3] - b[1] + uc::kListRowTextGap;
  }
  ui_element_set_centre(row, uc::kListRowPageX, row->centre_y);
}

}  // namespace vantor
