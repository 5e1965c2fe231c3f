/*
 * Shows four slot panels and follows, frame by frame, which controllers are connected and which
 * users have joined, until a game is started with two or more players. A panel's state is 0
 * without a controller, 1 with one that has not joined and 2 once joined. update works the states
 * out from the pad slots and user records and hands them to join_screen_set_slot_state, which
 * keeps joined_count, the panel's look and the start row in step. Accepting the start row queues
 * the launch and sets launched, after which update leaves the slots alone.
 */
#include "frontend/join/local_join_screen.h"

#include <cmath>
#include <cstdio>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/profile_store.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/model_views/model_view.h"
#include "frontend/screens/screen_pattern.h"
#include "game/flow/state_requests.h"
#include "online/platform/frontend_users.h"
#include "online/platform/pad_slots.h"
#include "online/platform/user_queries.h"
#include "online/platform/user_records.h"
#include "platform/system/input_poll.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/animation/ui_animator.h"
#include "ui/constants.h"
#include "ui/elements/ui_effect_element.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace fc = frontend_constants;
namespace uc = ui_constants;

namespace {

// Takes a pad index; one outside the four slots counts as not connected.
bool pad_connected(int32_t k) { return k >= 0 && k < 4 && pad_slots[k].connected != 0; }

// Takes a user index, not a pad index: the two can differ, which is why record_slot maps a user to
// a panel.
bool entry_connected(int32_t user) {
  const PadSlot* entry = get_user_slot_entry(user);
  return entry != nullptr && entry->connected != 0;
}

// A record's slot: its slot index, the record's own index without one.
int32_t record_slot(const UserRecord* record, int32_t index) { return record->slot != -1 ? record->slot : index; }

// Has to run after each change of joined_count: with one player the row shows the wait text and is
// disabled, with two it shows the start text and can be chosen.
void update_start_item(LocalJoinScreen* screen) {
  if (screen->start_item == nullptr) return;
  const bool ready = screen->joined_count >= 2;
  ui_list_widget_set_item_text(screen->list, screen->start_item,
                               get_message_text(ready ? fc::kJoinStartMessage : fc::kJoinWaitMessage));
  ui_element_set_enabled(screen->start_item, ready ? 1 : 0);
}

// Slots already in state 2 are passed over by join_screen_set_slot_state, so repeating this
// neither counts a player twice nor plays the sound again.
void join_again_every_joined(LocalJoinScreen* screen) {
  for (int32_t j = 0; j < user_index_end(); ++j) {
    const UserRecord* record = get_user_record(j);
    if (record == nullptr || record->active == 0) continue;
    const int32_t slot = record_slot(record, j);
    if (slot < 4) join_screen_set_slot_state(screen, slot, 2);
  }
}

UiText* centred_text(int32_t font) {
  auto* text = new UiText(fc::kJoinTextName);
  ui_text_set_font(text, font);
  ui_text_set_halign(text, 2);
  return text;
}

}  // namespace

// ---- The badge.

JoinSlotBadge::JoinSlotBadge(const char* name) : UiElement(fc::kJoinBadgeName), label(name) {}

void join_badge_setup(JoinSlotBadge* badge, const Vec4& colour, float value) {
  badge->value = value;
  badge->view = new UiModelView;
  ui_model_view_create_instance(badge->view, fc::kJoinBadgeModel, 0);
  badge->add_child(badge->view);
  // Without a model instance the badge goes unstyled, but its text and animator are still made.
  if (ModelView* view = ui_model_view_instance(badge->view)) {
    model_view_set_style(view, 1);
    model_view_set_spinning(view, 0);
    model_view_set_scale(view, fc::kJoinBadgeModelScale);
  }
  badge->extra = centred_text(3);
  ui_text_set_string(static_cast<UiText*>(badge->extra), fc::kJoinBadgeExtraText);
  ui_element_set_centre(badge->extra, 0.0f, fc::kJoinBadgeExtraY);
  badge->add_child(badge->extra);
  badge->animator = new UiAnimator;
  ui_animator_set_target(badge->animator, badge->view, 0.0f, 0.0f);
  ui_animator_set_amplitude(badge->animator, value);
  badge->add_child(badge->animator);
  // Comes after the view is made, since the colour reaches the model only through the view's
  // instance.
  join_badge_set_colour(badge, colour);
}

void join_badge_set_colour(JoinSlotBadge* badge, const Vec4& colour) {
  // The model is given the address of this copy, so the caller's colour need not outlive the call.
  // Without a view the colour is merely kept.
  badge->colour = colour;
  if (ModelView* view = badge->view != nullptr ? ui_model_view_instance(badge->view) : nullptr)
    model_view_set_colour(view, &badge->colour);
}

// ---- The slot panel.

JoinSlotPanel::JoinSlotPanel(const char* label_text, int32_t number, uint8_t primary_)
    : UiFramedLabel(label_text, 3, fc::kJoinSlotName, 2),
      player_number(number),
      label(label_text != nullptr ? label_text : ""),
      primary(primary_) {}

// The framed label makes its frames body fill, body rim, header rim, header
// fill: the panel's upper frame is the first of them, its fourth the last.
// Waiting, the slot is a titled box; joined, the body goes and the header's
// frames grow over the whole panel, so the caption stands inside its box.
UiFrame* join_slot_upper_frame(JoinSlotPanel* panel) { return panel->body_fill; }
UiFrame* join_slot_second_frame(JoinSlotPanel* panel) { return panel->body_rim; }
UiFrame* join_slot_third_frame(JoinSlotPanel* panel) { return panel->header_rim; }
UiFrame* join_slot_fourth_frame(JoinSlotPanel* panel) { return panel->header_fill; }

// The marks and the badge hang from frames the framed label has already made. The state is applied
// last, because join_slot_apply_state uses the marks, badge and hint without null tests.
void join_slot_build(JoinSlotPanel* panel) {
  for (int32_t k = 0; k < 3; ++k) {
    panel->mark_holders[k] = new UiElement(fc::kJoinHolderName);
    join_slot_upper_frame(panel)->add_child(panel->mark_holders[k]);
    panel->marks[k] = centred_text(0);
    panel->mark_holders[k]->add_child(panel->marks[k]);
    ui_text_set_colour(panel->marks[k], &ui_colour_palette[24]);
  }
  ui_text_set_string(panel->marks[0], get_message_text(fc::kJoinNoPadMessage));
  ui_text_set_string(panel->marks[2], get_message_text(fc::kJoinJoinedMessage));
  char name[16];
  std::snprintf(name, sizeof name, fc::kJoinBadgeFormat, panel->player_number);
  panel->badge = new JoinSlotBadge(name);
  // Player numbers start at 1 and the colour tables at 0, so player 1 takes entry 0.
  join_badge_setup(panel->badge, fc::kJoinJoinedColours[panel->player_number - 1], fc::kJoinBadgeValue);
  ui_element_set_centre(panel->badge, fc::kJoinBadgeX, fc::kJoinBadgeY);
  join_slot_fourth_frame(panel)->add_child(panel->badge);
  panel->hint = new UiText(fc::kJoinTextName);
  char hint[256];
  std::snprintf(hint, sizeof hint, fc::kJoinHintFormat, get_message_text(fc::kJoinHintMessage));
  ui_text_set_string(panel->hint, hint);
  ui_text_set_valign(panel->hint, 0);
  ui_element_set_position(panel->hint, fc::kJoinHintX, fc::kJoinHintY, 0.0f);
  panel->add_child(panel->hint);
  join_slot_fit_frames(panel);
  join_slot_apply_state(panel);
}

// Brings everything that depends on panel->state up to date, so the state must be stored before
// the call. For state 2 the upper two frames are hidden, the badge takes its joined colour and
// extra text, and the hint shows unless the panel is the primary user's.
void join_slot_apply_state(JoinSlotPanel* panel) {
  // Mark k belongs to state k, so at most one of the three is visible.
  for (int32_t k = 0; k < 3; ++k) ui_element_set_visible(panel->marks[k], k == panel->state ? 1 : 0);
  const int32_t s = panel->state;
  char caption[256];
  if (s == 0) {
    std::snprintf(caption, sizeof caption, "%s", get_message_text(fc::kJoinNoPadMessage));
  } else {
    std::snprintf(caption, sizeof caption, fc::kJoinCaptionFormat, panel->label.c_str(),
                  get_message_text(s == 1 ? fc::kJoinPresentMessage : fc::kJoinJoinedMessage));
  }
  caption[255] = '\0';
  // The title's layout shows the frames again: they are hidden after it.
  ui_framed_label_set_title(panel, caption);
  const uint8_t upper = s < 2 ? 1 : 0;
  ui_element_set_visible(join_slot_upper_frame(panel), upper);
  ui_element_set_visible(join_slot_second_frame(panel), upper);
  const int32_t i = panel->player_number - 1;
  join_badge_set_colour(panel->badge, s >= 2 ? fc::kJoinJoinedColours[i] : fc::kJoinWaitingColours[i]);
  ui_element_set_visible(panel->badge->extra, s >= 2 ? 1 : 0);
  ui_element_set_visible(panel->hint, s >= 2 && panel->primary == 0 ? 1 : 0);
  // Without a controller no mark shows; the caption says it.
  if (s == 0) ui_element_set_visible(panel->marks[0], 0);
}

void join_slot_fit_frames(JoinSlotPanel* panel) {
  panel->set_size(fc::kJoinSlotWidth, fc::kJoinSlotHeight);
  ui_framed_label_layout(panel);
  UiFrame* upper = join_slot_upper_frame(panel);
  UiFrame* fourth = join_slot_fourth_frame(panel);
  if (upper == nullptr || fourth == nullptr) return;
  // A hidden upper frame, as state 2 leaves it, is the sign that the header frames should fill the
  // panel. While it shows, the label's own layout stands.
  if (ui_element_is_visible(upper) != 0) return;
  ui_frame_set_size(fourth, panel->width, panel->height);
  ui_frame_set_size(join_slot_third_frame(panel), panel->width, panel->height);
}

// Measures the frames and the title, so it has to run after join_slot_fit_frames has sized them,
// as layout does.
void join_slot_place_marks(JoinSlotPanel* panel) {
  float u[4];
  ui_element_get_bounds(u, join_slot_upper_frame(panel));
  float unused[4];
  ui_element_get_bounds(unused, join_slot_fourth_frame(panel));
  const float uw = u[2] - u[0];
  const float uh = u[3] - u[1];
  for (UiText* mark : panel->marks) ui_element_set_centre(mark, fc::kJoinCentring * uw, fc::kJoinCentring * uh);
  float c[4];
  ui_element_get_bounds(c, panel->title);
  // The fma multiplies the title's height by kJoinBadgeFactor and adds the centred share of the
  // upper frame's height. For a title 20 high and a frame 100 high, y is kJoinBadgeBase + 20 *
  // kJoinBadgeFactor + 100 * kJoinCentring.
  const float y = fc::kJoinBadgeBase + std::fma(c[3] - c[1], fc::kJoinBadgeFactor, uh * fc::kJoinCentring);
  ui_element_set_centre(panel->badge, fc::kJoinBadgeX, y);
}

// ---- The screen.

LocalJoinScreen::LocalJoinScreen(int32_t)
    : UiScreen(nullptr, fc::kJoinScreenName, ScreenRecord(1, fc::kSettingsOpenSound).get()) {}

void LocalJoinScreen::build() {
  ui_screen_prepare(this);
  list = ui_list_widget_create(this);
  start_item = ui_list_widget_add_text_item(list, get_message_text(fc::kJoinWaitMessage));
  // Disabled until update_start_item counts two joined players.
  ui_element_set_enabled(start_item, 0);
  ui_screen_attach_root(this, list);
  const UserRecord* primary_record = get_user_record(0);
  // User 0 is the primary user; slot 0 stands in when there is no record or the record has no
  // slot.
  const int32_t primary_slot = primary_record != nullptr && primary_record->slot != -1 ? primary_record->slot : 0;
  for (int32_t i = 0; i < 4; ++i) {
    slots[i] = new JoinSlotPanel(get_message_text(fc::kJoinPlayerMessages[i]), i + 1, i == primary_slot ? 1 : 0);
    join_slot_build(slots[i]);
    join_slot_fit_frames(slots[i]);
  }
  column = ui_vstack_construct();
  ui_vstack_set_align(column, 2);
  ui_vstack_set_spacing(column, fc::kJoinRowSpacing);
  add_child(column);
  for (int32_t k = 0; k < 2; ++k) {
    rows[k] = ui_hstack_construct();
    // Row 0 holds slots 0 and 1, row 1 holds slots 2 and 3.
    rows[k]->add_child(slots[2 * k]);
    rows[k]->add_child(slots[2 * k + 1]);
    ui_hstack_arrange(rows[k]);
    ui_hstack_set_spacing(rows[k], fc::kJoinRowSpacing);
    column->add_child(rows[k]);
  }
  // The pads give the first states, 0 or 1; join_again_every_joined then raises the slots of
  // active users to 2. In the other order this loop would take those joins back.
  for (int32_t j = 0; j < 4; ++j) join_screen_set_slot_state(this, j, pad_connected(j) ? 1 : 0);
  user_count_reset();
  join_again_every_joined(this);
  layout();
  set_all_controllers_required(0);
  selected_table_set(1);
  params.header_mode = 2;
}

void LocalJoinScreen::on_stage_leave_end(UiStageRef* stage) {
  UiScreen::on_stage_leave_end(stage);
  // Pairs with the call that passes 0 in build; without it that setting would outlast the screen.
  set_all_controllers_required(1);
}

// Works from the inside out: panels get their size first, then the rows that hold them are
// arranged, then the column of rows. The null tests let it run before build has made the parts.
void LocalJoinScreen::layout() {
  ui_screen_centre_elements(this);
  for (JoinSlotPanel* panel : slots) {
    if (panel == nullptr) continue;
    join_slot_fit_frames(panel);
    join_slot_place_marks(panel);
  }
  for (UiStack* row : rows)
    if (row != nullptr) ui_hstack_arrange(row);
  if (column != nullptr) {
    ui_element_set_centre(column, uc::kScreenCentreX, fc::kJoinColumnY);
    ui_vstack_arrange(column);
  }
  if (list != nullptr) ui_menu_list_measure(list);
}

void LocalJoinScreen::update(float dt) {
  UiScreen::update(dt);
  // Once the launch is queued, a controller that drops out no longer changes the slots or
  // joined_count.
  if (launched != 0) return;
  // Marks connected pads that no joined user has claimed yet. With pads 0 and 1 connected and user
  // 0 active in slot 0, slots 2 and 3 go to 0, slot 0 goes to 2 and loses its mark, and slot 1
  // goes to 1.
  bool present[4] = {};
  for (int32_t k = 0; k < 4; ++k) {
    if (pad_connected(k))
      present[k] = true;
    else
      join_screen_set_slot_state(this, k, 0);
  }
  for (int32_t j = 0; j < user_index_end(); ++j) {
    const UserRecord* record = get_user_record(j);
    // An active record whose controller is gone does not count as joined here.
    if (record == nullptr || record->active == 0 || !entry_connected(j)) continue;
    const int32_t slot = record_slot(record, j);
    join_screen_set_slot_state(this, slot, 2);
    // Without this the last loop would put a joined slot back to 1, and the next frame would join
    // it again, sound included.
    if (slot >= 0 && slot < 4) present[slot] = false;
  }
  for (int32_t k = 0; k < 4; ++k)
    if (present[k]) join_screen_set_slot_state(this, k, 1);
  if (local_players_join_step()) join_again_every_joined(this);
  if (user_record_count >= 1) {
    for (int32_t j = 0; j < user_index_end(); ++j) {
      if (entry_connected(j)) continue;
      // One user without a controller is enough to reset every slot, so the search ends at the
      // first.
      join_screen_reset_joins(this);
      break;
    }
  }
  // Runs each frame because a state change shows or hides frames, and the sizes and positions
  // follow from that.
  layout();
}

bool LocalJoinScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (UiScreen::on_item_event(item, kind, event)) return true;
  if (item == nullptr || item != start_item) return false;
  // Tests the count itself instead of relying on the row being disabled.
  if (joined_count < 2) {
    sound_trigger(fc::kSoundRefused);
    return false;
  }
  // One past the last user index to visit, capped at 4: a count of 1 gives 2, so only user 1 is
  // visited, while counts of 3 and 4 both give 4. User 0 is handled separately through the mask's
  // first bit.
  const int32_t m = user_record_count + 1 < 4 ? user_record_count + 1 : 4;
  const UserRecord* primary_record = get_user_record(0);
  uint32_t mask = primary_record != nullptr && primary_record->active != 0 ? 1u : 0u;
  PlayerRecordSet* set = profile_store_get();
  for (int32_t u = 1; u < m; ++u) {
    if (set != nullptr) set->records[size_t(u)].set_u32(rec::owner_tag, user_profile_flag_setting(u) ? 1u : 0u);
    const UserRecord* record = get_user_record(u);
    // Bit u stands for user u: with users 0, 1 and 2 active the mask is 7.
    if (record != nullptr && record->active != 0) mask |= 1u << uint32_t(u);
  }
  action_table_invoke(&action_state, fc::kJoinStartAction, nullptr);
  action_queue_push(action_queue_get(), fc::kJoinStartQueued);
  frontend_request_set(joined_count, mask);
  launched = 1;
  return true;
}

void join_screen_set_slot_state(LocalJoinScreen* screen, int32_t slot, int32_t state) {
  if (slot < 0 || slot >= 4 || screen->slots[slot] == nullptr) return;
  JoinSlotPanel* panel = screen->slots[slot];
  // update sends the same states every frame, so without this return joined_count would climb and
  // the sound would repeat while nothing changed.
  if (panel->state == state) return;
  if (state == 2) {
    sound_trigger(fc::kJoinSound);
    ++screen->joined_count;
    // Sent whenever a slot enters or leaves state 2; a change between 0 and 1 leaves both the
    // count and the mode alone.
    user_slots_send_mode(0);
  } else if (panel->state == 2) {
    --screen->joined_count;
    user_slots_send_mode(0);
  }
  panel->state = state;
  join_slot_apply_state(panel);
  update_start_item(screen);
}

// Takes back all joins, leaving connected slots in state 1 and the others in state 0, and then
// joins the primary user again if its record is active.
void join_screen_reset_joins(LocalJoinScreen* screen) {
  for (int32_t k = 0; k < 4; ++k) {
    JoinSlotPanel* panel = screen->slots[k];
    if (panel == nullptr) continue;
    if (!pad_connected(k)) {
      join_screen_set_slot_state(screen, k, 0);
      continue;
    }
    if (panel->state == 1) continue;
    if (panel->state == 2) {
      --screen->joined_count;
      user_slots_send_mode(0);
    }
    panel->state = 1;
    join_slot_apply_state(panel);
    update_start_item(screen);
  }
  // No existing panel is in state 2 any more, so the count starts from 0, and joining the primary
  // user below brings it to 1.
  screen->joined_count = 0;
  user_count_reset();
  const UserRecord* primary_record = get_user_record(0);
  if (primary_record != nullptr && primary_record->active != 0) {
    const int32_t slot = primary_record->slot != -1 ? primary_record->slot : 0;
    if (slot < 4) join_screen_set_slot_state(screen, slot, 2);
  }
}

LocalJoinScreen* join_screen_create(int32_t owner) { return screen_create<LocalJoinScreen>(owner); }
void join_screen_open(int32_t owner) { screen_show_on<LocalJoinScreen>(&ui_new_element_b, owner); }

}  // namespace vantor
