// The carousel: a screen whose entries stand on a horizontal ring seen from
// the front. The selected entry stands at the front; a move turns the ring
// by one slot with an eased motion, and every update places the entries,
// turns them with the ring, lifts and tilts those near the front and sorts
// them by depth. The entrance element grows a carousel screen into place
// while the stage brings it in.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/animation/stage_transitions.h"
#include "ui/toolkit/ui_screen.h"

namespace vantor {

class UiCard;
class UiHStack;
class UiText;
class UiTiltAnimator;
class UiSpinAnimator;
class UiPulseAnimator;

extern float carousel_turn_amount;
extern float carousel_turn_speed;
extern float carousel_turn_amount_copy;
extern float carousel_intro_progress;

class UiCarouselItem : public UiElement {
 public:
  // carousel_item_construct
  UiCarouselItem(uint8_t card_flag, const char* card_text, const char* caption, int32_t card_icon, int32_t card_font,
                 float base_height);
  void update(float dt) override;  // carousel_item_update
  // carousel_item_broadcast: the children first, then the shape shows.
  void on_stage_enter_begin(UiStageRef* stage) override;

  float base_height;
  uint8_t highlighted = 0;
  float billboard_height = 0.0f;
  float billboard_distance = 0.0f;
  UiElement* caption_stack = nullptr;  // child
  UiCard* card = nullptr;              // child
  UiText* caption_text = nullptr;
  UiElement* detail_panel = nullptr;
  UiElement* bar = nullptr;  // a progress bar: value first, maximum second
  UiElement* shape = nullptr;  // a model view of the entry's model
  UiTiltAnimator* jitter_animator = nullptr;
  UiSpinAnimator* highlight_animator = nullptr;
  UiPulseAnimator* pulse_animator = nullptr;
  UiElement* highlight_node = nullptr;
  UiElement* pulse_node = nullptr;
  UiElement* billboard_root = nullptr;
  uint8_t follow_flag = 0;
  int32_t detail_value = 0;
  float last_yaw = 0.0f;
};

void carousel_item_build_billboard(UiCarouselItem* entry, const char* shape_name, float shape_scale,
                                   float billboard_height, float billboard_distance);
// The two-value bar in the caption stack: made with its spacer the first
// time, its values set (the second first) after that.
void carousel_item_set_bar(UiCarouselItem* entry, float first, float second);
void carousel_item_set_bar_value(UiCarouselItem* entry, float value);
UiElement* carousel_item_attach_detail(UiCarouselItem* entry, int32_t value);
void carousel_item_hide_detail(UiCarouselItem* entry);
void carousel_item_show_detail(UiCarouselItem* entry);
void carousel_item_set_highlight(UiCarouselItem* entry, bool on);
void carousel_item_set_caption(UiCarouselItem* entry, const char* text);
// While highlighted: the highlight animator's run and the pulse restart.
void carousel_item_pulse(UiCarouselItem* entry);
// The highlight level follows the entry's flag 0x20 from now on.
void carousel_item_follow_flag(UiCarouselItem* entry);
// The entry's detail panel (made when it has none) shows the text and is
// placed again for its new size.
void carousel_item_set_detail_text(UiCarouselItem* entry, const char* text);

class UiCarouselScreen : public UiScreen {
 public:
  UiCarouselScreen(int32_t page_word, ElementParams* record, float item_height);  // carousel_screen_construct
  ~UiCarouselScreen() override;  // carousel_screen_destruct
  void update(float dt) override;  // carousel_screen_update
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  virtual void on_move_finished() {}
  virtual int32_t select_next();      // carousel_select_next
  virtual int32_t select_previous();  // carousel_select_previous
  virtual int32_t add_item(uint8_t card_flag, const char* card_text, const char* caption, const char* shape_name,
                           int32_t card_font, int32_t card_icon, int32_t detail_value, float billboard_height,
                           float billboard_distance, float bar_first, float bar_second);  // carousel_screen_add_item

  std::vector<UiCarouselItem*> items;
  std::vector<UiCarouselItem*> depth_order;
  int32_t selected = 0;
  float move_progress = 0.0f;
  int32_t move_direction = 0;
  float item_height;
  float spin = 0.0f;
};

// 1 when the input was consumed.
int32_t carousel_screen_handle_input(UiCarouselScreen* screen, int32_t kind, const UiInputEvent* event);
void carousel_set_selected(UiCarouselScreen* screen, int32_t index);
UiCarouselItem* carousel_item_at_offset(UiCarouselScreen* screen, int32_t delta);
void carousel_set_spin(UiCarouselScreen* screen, float angle);
float carousel_get_spin(const UiCarouselScreen* screen);
float carousel_move_offset(const UiCarouselScreen* screen);
void carousel_place_item(UiCarouselItem* entry, int32_t index, UiCarouselScreen* screen, float dt);

class UiCarouselIntro : public UiStageTransition {
 public:
  UiCarouselIntro();  // carousel_intro_construct
  void begin(UiElement* outgoing, UiElement* incoming) override;  // carousel_intro_start
  void finish() override;                                          // carousel_intro_finish
  void reset() override;                                           // carousel_intro_reset
  void update(float dt) override;                                  // carousel_intro_update

  UiElement* anchor = nullptr;
  UiCarouselScreen* screen = nullptr;
  Mat44 saved_transform;
  uint8_t active = 0;
  uint32_t update_count = 0;
};

UiCarouselIntro* carousel_intro_create();

}  // namespace vantor
