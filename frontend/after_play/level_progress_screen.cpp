/*
 * Runs the progress page as a state machine driven by step. build makes the labels and leaves the
 * state at 0, where no count advances; the end of the stage entry starts the sequence of count,
 * level steps, countdown and leaving. Points and reached level are read afresh on each step, while
 * shown_level, fill and timer carry the progress between steps. The continue item sends the same
 * leave event without waiting for the sequence.
 */
#include "frontend/after_play/level_progress_screen.h"

#include <cmath>
#include <cstdio>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/profile_store.h"
#include "frontend/constants.h"
#include "frontend/screens/screen_pattern.h"
#include "frontend/flow/action_table.h"
#include "game/data/data_param_records.h"
#include "game/flow/player_table.h"
#include "game/play/play_phase.h"
#include "game/services/record_services.h"
#include "platform/maths/float_convert.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

namespace fc = frontend_constants;

float time_warning_pulse = 0.0f;

namespace {

// Labels made with shown_later start hidden until step reveals them at the end of the count;
// progress_label is visible from the start.
UiText* label(UiElement* parent, bool shown_later) {
  auto* text = new UiText(fc::kLevelProgressLabelName);
  if (shown_later) {
    ui_text_set_colour(text, &ui_colour_palette[7]);
    ui_text_set_font(text, 4);
    ui_text_set_valign(text, 1);
    ui_element_set_visible(text, 0);
  }
  ui_text_set_halign(text, 2);
  parent->add_child(text);
  return text;
}

// The local player's record in the profile store.
int32_t player_points() {
  const int32_t slot = local_peer_index_get();
  PlayerRecordSet* set = profile_store_get();
  if (set == nullptr || slot < 0 || slot >= kRecordSlots) return 0;
  return set->records[size_t(slot)].i32(rec::rank_points);
}

int32_t level_gain() {
  const PlayerTable* table = player_tiles_table_get();
  return table != nullptr ? table->level_gain : 0;
}

// A null table counts as 0 entries, which makes the range test in step fail before the table is
// read.
int32_t table_count(const ThresholdTable* table) { return table != nullptr ? int32_t(table->entries.count) : 0; }

}  // namespace

LevelProgressScreen::LevelProgressScreen(int32_t argument) : FrontScreen(argument, fc::kLevelProgressName, 1) {}

bool LevelProgressScreen::build() {
  FrontScreen::build();
  frame = new UiFramedWidgetA(fc::kLevelProgressFrameName, 2);
  ui_screen_set_header(this, frame, fc::kLevelProgressWidth, fc::kLevelProgressHeight);
  time_label = label(frame, true);
  level_label = label(frame, true);
  UiMenuColumn* list = ui_list_widget_create(this);
  continue_item = ui_list_widget_add_text_item(list, get_message_text(89));
  ui_screen_attach_root(this, list);
  progress_label = label(frame, false);
  shown_level = -1;
  state = 0;
  fill = 0.0f;
  return true;
}

void LevelProgressScreen::arrange() {
  ui_screen_centre_elements(this);
  float b[4] = {};
  ui_element_get_bounds(b, frame);
  // k is the same constant that step multiplies by dt to advance fill, so changing it moves the
  // labels and alters the speed of the count.
  const float w = b[2] - b[0], h = b[3] - b[1], k = fc::kLevelProgressFactor;
  ui_element_set_position(time_label, w * k, h * k, 0.0f);
  ui_element_set_position(progress_label, w * k, h * k - fc::kLevelProgressOffsetB, 0.0f);
  ui_element_set_position(level_label, w * k, h * k - fc::kLevelProgressOffsetC, 0.0f);
}

void LevelProgressScreen::on_stage_enter_end(UiStageRef* stage) {
  FrontScreen::on_stage_enter_end(stage);
  timer_start(timer);
  state = kLevelProgressShown;
}

void LevelProgressScreen::step(float dt) {
  int32_t seconds = 5;
  const int32_t points = player_points();
  // A table without an entry for the points: the reached level is 0.
  const ThresholdEntry* entry = params_pick_threshold_entry(points);
  const int32_t reached = entry != nullptr ? entry->key : 0;
  char text[256];
  switch (state) {
    case kLevelProgressShown:
      // Takes the gain off to find the starting level: reached 7 with a gain of 2 starts at 5.
      shown_level = reached - level_gain();
      ui_text_set_string(progress_label, fc::kLevelProgressFirstText);
      std::snprintf(text, sizeof text, fc::kLevelProgressLevelFormat, get_message_text(206), reached);
      ui_text_set_string(level_label, text);
      state = kLevelProgressFilling;
      break;
    case kLevelProgressFilling: {
      if (fill > 1.0f) {
        // fill stays above 1 here, so each step raises one level and leaves the text alone: from 5
        // to 7 takes two steps, and the third starts the countdown.
        if (shown_level != reached) {
          ++shown_level;
          break;
        }
        // Restarted so that the countdown measures from the end of the count, not from the stage
        // entry.
        timer_start(timer);
        // Back to exactly 1, so the last text drawn below shows the full number without overshoot.
        fill = 1.0f;
        state = kLevelProgressCountdown;
        ui_element_set_visible(time_label, 1);
        ui_element_set_visible(level_label, 1);
      }
      const ThresholdTable* table = params_rank_table_get();
      const float old = fill;
      fill = std::fma(dt, fc::kLevelProgressFactor, fill);
      // The entry at index shown_level gives the threshold and the text names shown_level + 1;
      // past the table's end the plain total is shown instead.
      if (entry != nullptr && shown_level >= 0 && shown_level < table_count(table)) {
        const int32_t threshold = static_cast<const ThresholdEntry*>(table->entries.data)[shown_level].threshold;
        // The count stops at the threshold: with threshold 300, 500 points give m = 300, and half
        // a fill shows 150.
        const int32_t m = points < threshold ? points : threshold;
        std::snprintf(text, sizeof text, fc::kLevelProgressPointsFormat, get_message_text(207), shown_level + 1,
                      float_to_int32_saturating(old * float(m)), threshold, get_message_text(225));
      } else {
        std::snprintf(text, sizeof text, fc::kLevelProgressTotalFormat, float_to_int32_saturating(old * float(points)),
                      get_message_text(225));
      }
      ui_text_set_string(progress_label, text);
      break;
    }
    case kLevelProgressCountdown: {
      const double e = timer_elapsed_seconds(timer);
      if (e < fc::kLevelProgressLimit) {
        seconds = float_to_int32_saturating(float(e));
      } else {
        // The state moves on before the event is sent, so the next step takes the last case and
        // does not send it again.
        state = kLevelProgressLeft;
        front_screen_halt(this);
        ui_element_set_visible(time_label, 0);
        action_queue_clear(action_queue_get());
        action_dispatch_event(&action_state, fc::kLevelProgressLeaveEvent);
      }
      break;
    }
    case kLevelProgressLeft:
      ui_element_set_visible(time_label, 0);
      seconds = 0;
      break;
    default: break;
  }
  // Before the countdown seconds keeps its 5, which gives 0; with 2 seconds elapsed the call gets
  // 3.
  show_time(5 - seconds, dt);
}

void LevelProgressScreen::show_time(int32_t s, float dt) {
  Vec4 colour;
  if (s <= 10) {
    // The pulse drops by dt per call, so the tick repeats once dt has summed to 1: at dt 0.25 it
    // sounds on the first call and again on the fifth.
    if (time_warning_pulse <= 0.0f) {
      sound_trigger(fc::kLevelProgressTickSound);
      time_warning_pulse = 1.0f;
    }
    time_warning_pulse -= dt;
    colour = Vec4{fc::kLevelProgressWarningRed, 0.0f, 0.0f, 1.0f};
  } else {
    time_warning_pulse = 0.0f;
    colour = ui_colour_palette[7];
  }
  ui_text_set_colour(time_label, &colour);
  char text[32];
  std::snprintf(text, sizeof text, fc::kLevelProgressTimeFormat, s / 60, s % 60);
  ui_text_set_string(time_label, text);
}

bool LevelProgressScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (FrontScreen::on_item_event(item, kind, event)) return true;
  if (item == nullptr || item != continue_item) return false;
  // Cleared before the event, so that whatever the event itself may queue is not wiped.
  action_queue_clear(action_queue_get());
  action_dispatch_event(&action_state, fc::kLevelProgressLeaveEvent);
  return true;
}

LevelProgressScreen* level_progress_screen_create(int32_t argument) {
  return front_screen_create<LevelProgressScreen>(argument);
}

void level_progress_screen_open(int32_t argument) { screen_open_swing(&level_progress_screen_create, argument); }

}  // namespace vantor
