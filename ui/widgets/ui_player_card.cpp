#include "ui/widgets/ui_player_card.h"

#include "ui/bars/layout_presets.h"
#include "ui/constants.h"
#include "ui/hud/hud_constants.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/widgets/ui_image.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/widgets/ui_stack.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace hc = hud_constants;
namespace uc = ui_constants;

namespace {
uint32_t g_constructed = 0;
std::vector<UiCustomElement*>& registry() {
  static std::vector<UiCustomElement*> live;
  return live;
}
}  // namespace

UiRecordPicture::UiRecordPicture(const void* data_, const char* name) : UiImage(uc::kRecordPictureName), data(data_) {
  if (name != nullptr) ui_image_set_texture(this, name, 0);
}

UiCustomElement::UiCustomElement() : UiElement(uc::kCustomElementName), colour(ui_colour_palette[0]) {
  ++g_constructed;
  registry().push_back(this);
}

UiCustomElement::~UiCustomElement() { std::erase(registry(), this); }

uint32_t ui_custom_element_count() { return g_constructed; }
const std::vector<UiCustomElement*>& ui_custom_element_registry() { return registry(); }

void object_record_assign(UiCustomElement* element, const UiObjectRecord* record) {
  element->record = *record;
  element->record.text[sizeof element->record.text - 1] = '\0';
  if (element->built == 0) return;
  uint32_t hash = 0;
  for (const char* c = element->record.text; *c != '\0'; ++c) hash = hash * 31u + uint8_t(*c);
  element->text_hash = hash;
}

void ui_composite_row_build(UiCustomElement* element, const UiObjectRecord* record, int32_t font,
                            const void* picture_data, const char* picture_name, float width) {
  if (element->built != 0) {
    object_record_assign(element, record);
    return;
  }
  element->text_width = width;
  element->font = font;
  float gap = 0.0f;
  const char* picture = nullptr;
  if (font == 3) {
    float pair[2];
    ui_preset_pair_select_keep(pair);
    gap = pair[0];
    picture = uc::kRecordPictures[0];
  } else if (font == 1) {
    gap = uc::kRecordRowGap;
    picture = uc::kRecordPictures[1];
  }
  if (picture_name != nullptr) picture = picture_name;
  element->used_width += gap;
  element->row = ui_hstack_construct();
  element->add_child(element->row);
  element->picture = new UiRecordPicture(picture_data, picture);
  element->row->add_child(element->picture);
  float b[4];
  ui_element_get_bounds(b, element->picture);
  element->used_width += b[2] - b[0];
  element->text_width = width - element->used_width;
  if (!(element->text_width > 0.0f)) element->text_width = 0.0f;
  element->row->add_child(ui_spacer_create(gap, 0.0f));
  element->column = ui_vstack_construct();
  element->row->add_child(element->column);
  element->name = new UiText(uc::kCustomElementTextName);
  ui_text_set_markup(element->name, 0);
  ui_text_set_font(element->name, font);
  ui_text_set_char_limit(element->name, element->text_option);
  ui_text_set_line_width(element->name, element->text_width);
  element->column->add_child(element->name);
  ui_hstack_set_align(element->row, 1);
  element->built = 1;
  object_record_assign(element, record);
}

void UiCustomElement::update_bounds() {
  float b[4] = {};
  if (row != nullptr) ui_element_get_bounds(b, row);
  for (int i = 0; i < 4; ++i) bounds[i] = b[i];
}

void ui_composite_row_build(UiCustomElement* card, const BlobRecord* record, uint8_t, uint8_t, uint8_t,
                            float width) {
  if (card->row != nullptr) ui_element_release(card->row);
  card->row = new UiStack(1);
  ui_hstack_set_align(card->row, 1);
  card->picture = new UiImage;
  ui_image_set_texture(card->picture, hc::kCardPictureImage, 0);
  ui_image_set_size(card->picture, hc::kCardPictureSide, hc::kCardPictureSide);
  card->name = new UiText;
  ui_text_set_font(card->name, hc::kHudFont);
  ui_text_set_colour(card->name, &card->text_colour);
  ui_text_set_colour3(card->name, &card->text_colour3);
  const char* shown = record->word >= 0 ? ui_game_services().user_display_name(record->word) : record->name.c_str();
  ui_text_set_string(card->name, shown != nullptr ? shown : "");
  const float room = width - hc::kCardPictureSide - hc::kCardGap;
  if (room > 0.0f) ui_text_set_max_width(card->name, room);
  card->row->add_child(card->picture);
  card->row->add_child(ui_spacer_create(hc::kCardGap, 0.0f));
  card->row->add_child(card->name);
  ui_hstack_arrange(card->row);
  ui_element_add_child(card, card->row);
}

void ui_custom_element_set_text_colour(UiCustomElement* card, const Vec4* colour) {
  card->text_colour = *colour;
  if (card->name != nullptr) ui_text_set_colour(card->name, colour);
}

void ui_custom_element_set_text_colour3(UiCustomElement* card, const Vec4* colour) {
  card->text_colour3 = *colour;
  if (card->name != nullptr) ui_text_set_colour3(card->name, colour);
}

}  // namespace vantor
