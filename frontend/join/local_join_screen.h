// The local join screen: one panel per controller slot in a two-by-two
// grid and a start row. Every frame the slots follow the connected pads and
// the per-user records; A on a free pad joins, B on a further player's pad
// leaves. The start needs two joined players: it records the count and the
// player mask for play and starts the local game; with fewer it refuses
// with sound 26.
#pragma once

#include <cstdint>
#include <string>

#include "ui/toolkit/ui_screen.h"
#include "ui/widgets/framed_widgets.h"

namespace vantor {

class UiListTextEntry;
class UiMenuColumn;
class UiStack;
class UiText;
class UiAnimator;
class UiModelView;

// The slot's badge: a model view in the player's colour (style 1, standing
// still) under the player's number as its name; its extra mark shows once
// the player has joined.
class JoinSlotBadge : public UiElement {
 public:
  explicit JoinSlotBadge(const char* name);
  std::string label;  // the formatted player number
  UiModelView* view = nullptr;  // the first sub-element
  UiElement* extra = nullptr;
  UiAnimator* animator = nullptr;
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  float value = 0.0f;
};

// join_badge_setup
void join_badge_setup(JoinSlotBadge* badge, const Vec4& colour, float value);
void join_badge_set_colour(JoinSlotBadge* badge, const Vec4& colour);

// One controller slot: state 0 no controller, 1 controller present, 2
// joined.
class JoinSlotPanel : public UiFramedLabel {
 public:
  JoinSlotPanel(const char* label, int32_t player_number, uint8_t primary);  // join_slot_construct

  UiElement* mark_holders[3] = {};
  UiText* marks[3] = {};
  UiText* hint = nullptr;
  int32_t state = 1;
  JoinSlotBadge* badge = nullptr;
  int32_t player_number;
  std::string label;
  uint8_t primary;
};

// The panel's four frames by role, in the order the framed label makes them.
UiFrame* join_slot_upper_frame(JoinSlotPanel* panel);
UiFrame* join_slot_second_frame(JoinSlotPanel* panel);
UiFrame* join_slot_third_frame(JoinSlotPanel* panel);
UiFrame* join_slot_fourth_frame(JoinSlotPanel* panel);
void join_slot_build(JoinSlotPanel* panel);
void join_slot_apply_state(JoinSlotPanel* panel);
void join_slot_fit_frames(JoinSlotPanel* panel);
void join_slot_place_marks(JoinSlotPanel* panel);

class LocalJoinScreen : public UiScreen {
 public:
  explicit LocalJoinScreen(int32_t owner);  // join_screen_construct
  void on_stage_leave_end(UiStageRef* stage) override;  // join_screen_leave_stage
  void build();                             // join_screen_build
  void layout() override;                   // join_screen_layout
  void update(float dt) override;           // join_screen_update
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;  // join_screen_item_activated

  UiMenuColumn* list = nullptr;
  UiListTextEntry* start_item = nullptr;
  JoinSlotPanel* slots[4] = {};
  UiStack* rows[2] = {};
  UiStack* column = nullptr;
  uint8_t joined_count = 0;
  uint8_t launched = 0;
};

LocalJoinScreen* join_screen_create(int32_t owner);
void join_screen_open(int32_t owner);
void join_screen_set_slot_state(LocalJoinScreen* screen, int32_t slot, int32_t state);
void join_screen_reset_joins(LocalJoinScreen* screen);

}  // namespace vantor
