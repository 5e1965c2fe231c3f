#include "frontend/info_screens/scrolling_document_screen.h"

#include "core/text/action_queue.h"
#include "frontend/constants.h"
#include "frontend/screens/screen_pattern.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_palette.h"
#include "core/text/message_texts.h"
#include "ui/lists/ui_text_image_item.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

struct TextLook {
  int32_t font;
  int32_t colour;  // palette entry
};

TextLook text_look(uint32_t kind) {
  if (kind == 0) return {0, 22};
  if (kind == 1) return {3, 24};
  return {3, 21};
}

void centre_child(UiElement* child, float x) {
  ui_element_set_centre(child, x, ui_element_bounds_height(child) * fc::kDocumentItemCentring);
}

}  // namespace

DocumentLineItem::DocumentLineItem() : UiFitBox(fc::kDocumentItemName) {}

// A line's height is its text's or image's: with none the lines would stand
// on top of each other and the roll would be only its spacers long.
void DocumentLineItem::update_bounds() {
  ui_fit_box_update_bounds(this);
  if (bounds[3] < min_height) bounds[3] = min_height;
}

void document_line_build(DocumentLineItem* item, const DocumentLine& line, float x) {
  if (line.kind == 3 || line.kind == 4) {
    item->min_height = line.kind == 3 ? fc::kDocumentSpacerFirst : fc::kDocumentSpacerSecond;
    return;
  }
  if (line.kind == 5) {
    item->image_child = new UiImage;
    ui_image_set_texture(item->image_child, line.text, 0);
    item->add_child(item->image_child);
    centre_child(item->image_child, x);
    return;
  }
  item->text_child = new UiText;
  item->add_child(item->text_child);
  const TextLook look = text_look(line.kind);
  ui_text_set_font(item->text_child, look.font);
  ui_text_set_colour(item->text_child, &ui_colour_palette[look.colour]);
  ui_text_set_string(item->text_child, line.text);
  item->min_height = 0.0f;
  centre_child(item->text_child, x);
}

ScrollingDocumentScreen::ScrollingDocumentScreen(int32_t)
    : UiScreen(nullptr, fc::kDocumentScreenName, ScreenRecord(1, fc::kSettingsOpenSound).get()) {}

void ScrollingDocumentScreen::build() {
  document_load(&walker);
  ui_screen_prepare(this);
  // The root list takes B for the screen's back. Its one row is the
  // credits' title over the game's logo, a picture and not a choice: A on
  // it is refused.
  UiMenuColumn* list = ui_list_widget_create(this);
  ui_list_widget_build(list);
  auto* title = new UiText;
  ui_text_set_font(title, fc::kDocumentTitleFont);
  ui_text_set_string(title, get_message_text(fc::kMainMenuCreditsMessage));
  auto* logo = new UiImage;
  ui_image_set_texture(logo, fc::kDocumentLogoTexture, 0);
  // Half the main menu's logo: the band between the bars and the frame is
  // too short for the whole one.
  ui_image_set_size(logo, fc::kDocumentLogoWidth, fc::kDocumentLogoHeight);
  title_item = new UiTextImageItem(title, logo);
  ui_text_image_item_build(title_item);
  if (!list->append(title_item)) title_item = nullptr;
  root_centre_y = fc::kDocumentTitleCentreY;
  ui_screen_attach_root(this, list);
  frame = new UiFramedWidgetA(fc::kDocumentFrameStyle, 2);
  frame->set_size(fc::kDocumentFrameWidth, fc::kDocumentFrameHeight);
  ui_screen_set_header(this, frame, fc::kDocumentFrameWidth, fc::kDocumentFrameHeight);
  list_width = fc::kDocumentFrameWidth - fc::kDocumentMargin;
  list_height = fc::kDocumentFrameHeight - fc::kDocumentMargin;
  scroll_list = ui_scroll_list_create(fc::kDocumentInset, fc::kDocumentInset, list_width, list_height, this);
  // A ticker: the lines run out of the window's top one after another, the
  // last one too, and the list comes to rest once it has gone.
  scroll_list->constant_speed = 1;
  scroll_list->stop_at_end = 0;
  scroll_list->velocity = fc::kDocumentScrollSpeed;
  ui_scroll_list_setup(scroll_list, list_height);
  frame->add_child(scroll_list);
  footer_text = new UiText;
  ui_text_set_font(footer_text, 1);
  ui_text_set_halign(footer_text, 2);
  frame->add_child(footer_text);
}

void ScrollingDocumentScreen::layout() {
  ui_screen_centre_elements(this);
  if (frame == nullptr) return;
  frame->set_size(fc::kDocumentFrameWidth, fc::kDocumentFrameHeight);
  ui_element_set_centre(frame, fc::kDocumentCentreX, fc::kDocumentCentreY);
  const float w = fc::kDocumentFrameWidth;
  const float h = fc::kDocumentFrameHeight;
  ui_element_set_position(footer_text, w * fc::kDocumentItemCentring, h * fc::kDocumentItemCentring - fc::kDocumentFooterOffset,
                          0.0f);
  list_width = w - fc::kDocumentMargin;
  list_height = h - fc::kDocumentMargin;
  ui_element_set_position(scroll_list, fc::kDocumentInset, fc::kDocumentInset, 0.0f);
  ui_scroll_list_set_size(scroll_list, list_width, list_height);
}

// The list counts as running while it moves; the first still frame after a
// run goes back, once per run.
void ScrollingDocumentScreen::update(float dt) {
  UiScreen::update(dt);
  if (scroll_list != nullptr) {
    const bool moving = scroll_list->scroll_offset != last_offset;
    last_offset = scroll_list->scroll_offset;
    if (moving) {
      was_scrolling = 1;
    } else if (was_scrolling != 0) {
      was_scrolling = 0;
      on_back();
    }
    scroll_list->velocity = fc::kDocumentScrollSpeed;
  }
}

bool ScrollingDocumentScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  UiScreen::on_item_event(item, kind, event);
  return true;
}

bool ScrollingDocumentScreen::on_back() { return action_queue_go_back(); }

int32_t ScrollingDocumentScreen::item_count() { return int32_t(document_lines.size()); }

UiElement* ScrollingDocumentScreen::create_item(int32_t index) {
  if (index < 0 || index >= item_count()) return nullptr;
  auto* item = new DocumentLineItem;
  document_line_build(item, document_lines[size_t(index)], list_width * fc::kDocumentItemCentring);
  return item;
}

uint8_t ScrollingDocumentScreen::reuse_item(int32_t index, UiElement* element) {
  auto* item = dynamic_cast<DocumentLineItem*>(element);
  if (item == nullptr || index < 0 || index >= item_count()) return 0;
  while (ui_element_child_count(item) > 0) {
    UiElement* child = ui_element_get_child(item, 0);
    ui_element_remove_child(item, child);
    ui_element_release(child);
  }
  item->text_child = nullptr;
  item->image_child = nullptr;
  document_line_build(item, document_lines[size_t(index)], list_width * fc::kDocumentItemCentring);
  return 1;
}

ScrollingDocumentScreen* document_screen_create(int32_t owner) { return screen_create<ScrollingDocumentScreen>(owner); }
void document_screen_show(int32_t owner) { screen_show_on<ScrollingDocumentScreen>(&ui_new_element_b, owner); }

}  // namespace vantor
