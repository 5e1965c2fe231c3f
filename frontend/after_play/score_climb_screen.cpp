/*
 * Plays the score climb after a play as a chain of timed stages: the awards appear, the score
 * counts up past one record after another, the score line pulses and the menu opens. build reads
 * the session, the item's thresholds and the result list and picks the first record; update then
 * runs one stage per call. kClimbWait links the stages, holding until wait_timer runs out and then
 * taking pending_stage. Counting, passing and next-record repeat while shown_value is below
 * final_score, with show_record setting the next count_target.
 */
#include "frontend/after_play/score_climb_screen.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/keyed_texts.h"
#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/item_descriptor.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/profile_entry_screen.h"
#include "frontend/screens/ranking_screen.h"
#include "frontend/screens/result_screens.h"
#include "frontend/screens/screen_pattern.h"
#include "frontend/screens/status_text.h"
#include "game/flow/state_requests.h"
#include "game/scoring/play_results.h"
#include "online/catalogue/record_catalogue.h"
#include "platform/maths/vector_math.h"
#include "render/device/render_state.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/animation/ui_animator.h"
#include "ui/elements/ui_double_text.h"
#include "ui/elements/ui_effect_element.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_player_card.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace fc = frontend_constants;

// --- Award marks ---

AwardMark::AwardMark(uint8_t achieved_) : UiCompositeE(fc::kClimbMarkName), achieved(achieved_) {
  model = fc::kClimbMarkModel;
}

void AwardMark::build(uint8_t flag) {
  ui_composite_e_construct(this, flag);
  if (view != nullptr && view->instance != nullptr) ui_game_services().model_view_set_flag(view->instance, achieved);
}

void AwardMark::update(float dt) {
  // A mark not achieved stays still.
  if (achieved != 0) UiCompositeE::update(dt);
}

void AwardMark::appear() {
  if (achieved == 0) return;
  ui_composite_e_spin_burst(this);
  if (emitter != nullptr) {
    ui_effect_emitter_start(emitter);
  } else {
    sound_trigger(fc::kClimbMarkSound);
  }
}

AwardEmitter::AwardEmitter(AwardMark* mark, int32_t index) : UiEffectEmitter(std::to_string(index).c_str()) {
  anchor = mark;
  // The emitter takes the mark's two animator pointers as they are now, so the mark has to be
  // built first; the screen makes an emitter only when pulse is not null.
  first_animator = mark->pulse;
  second_animator = mark->pop;
}

void AwardEmitter::update(float dt) {
  UiEffectEmitter::update(dt);
  if (running != 0 && !(clock < run_length())) running = 0;
}

// --- The screen ---

namespace {

UiDoubleText* line(UiStack* stack, int32_t message, uint64_t value) {
  auto* text = new UiDoubleText;
  ui_double_text_build(text, 3, fc::kClimbLineSpacing);
  ui_double_text_set_string(text, get_message_text(message), format_number_grouped(value));
  ui_element_set_visible(text, 0);
  ui_element_add_child(stack, text);
  return text;
}

void record_of(UiObjectRecord* out, const CatalogueRecord& record) {
  ui_object_record_fill(out, record.data, record.data_length, catalogue_record_name(record).c_str());
}

}  // namespace

ScoreClimbScreen::ScoreClimbScreen(int32_t page_id_)
    : UiScreen(nullptr, fc::kClimbScreenName, ScreenRecord(1, fc::kClimbOpenSound).get()), page_id(page_id_) {
  ui_element_set_pointer_target(this, 1);
}

// The list is looked up afresh on each use, and callers hold the entries lock while they read it.
// A -1 for either the table or the item gives the primary results; with no catalogue the answer is
// null, which callers treat as an empty list.
const CatalogueResultList* ScoreClimbScreen::record_list() const {
  RecordCatalogue* catalogue = get_record_catalogue();
  if (catalogue == nullptr) return nullptr;
  const int32_t table = selected_table_get(), item = selected_item_get();
  if (table == -1 || item == -1) return &catalogue->primary_results;
  return find_entry_list(catalogue, table, item);
}

void ScoreClimbScreen::build() {
  ui_screen_prepare(this);
  session = session_object_get();
  menu = ui_list_widget_create(this);
  continue_item = ui_list_widget_add_text_item(menu, get_message_text(89));
  replay_item = ui_list_widget_add_text_item(menu, get_message_text(405));
  ui_list_widget_select_entry(menu, continue_item);
  root_centre_y = fc::kClimbMenuY;
  ui_screen_attach_root(this, menu);

  frame = new UiFramedWidgetA(fc::kClimbFrameName, 2);
  frame->set_size(fc::kClimbFrameWidth, fc::kClimbFrameHeight);
  frame->refresh();
  add_child(frame);

  uint8_t flags[3] = {1, 1, 0};
  if (session != nullptr) {
    previous_best = uint64_t(session->progress_score);
    // A negative score becomes 0 before the unsigned cast; -1 cast as it stands would be the
    // largest 64-bit value, and the climb would count towards it.
    final_score = session->final_score > 0 ? uint64_t(session->final_score) : 0;
    flags[0] = session->tier_low;
    flags[1] = session->tier_middle;
    flags[2] = session->tier_top;
  } else {
    previous_best = fc::kClimbDefaultBest;
    final_score = fc::kClimbDefaultScore;
  }
  for (int i = 0; i < 3; ++i) {
    reveal_delays[i] = float(i) * fc::kClimbRevealStep;
    revealed[i] = 0;
    marks[i] = new AwardMark(flags[i]);
    marks[i]->build(1);
    ui_element_set_visible(marks[i], 0);
    frame->add_child(marks[i]);
    if (flags[i] != 0 && marks[i]->pulse != nullptr) {
      mark_emitters[i] = new AwardEmitter(marks[i], i);
      marks[i]->emitter = mark_emitters[i];
      frame->add_child(mark_emitters[i]);
    }
  }
  if (flags[0] == 0)
    for (AwardMark* m : marks) ui_element_set_visible(m, 1);

  MenuGridItem* item = menu_object != nullptr ? grid_selected_item(menu_object) : nullptr;
  GridItemDescriptor def;
  const bool has_def = item != nullptr && grid_item_descriptor(item->record, &def);
  tier_value = fc::kClimbDefaultTier;
  char title[128] = {};
  if (has_def) {
    std::snprintf(title, 127, fc::kClimbTitleFormat, item->element_index + 1, text_lookup_by_key(def.name_key));
    title[127] = '\0';
    if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_set_text(host, title);
    tier_value = def.thresholds[2];
  }
  if (flags[0] != 0) {
    // n counts the awards and picks the threshold for the target line: three take thresholds[0],
    // two take thresholds[1], and one or none keeps thresholds[2] from above. Flags 1, 1, 0 give n
    // 2 and so thresholds[1].
    const int32_t n = 1 + (flags[1] != 0 ? 1 : 0) + (flags[2] != 0 ? 1 : 0);
    if (has_def && n == 2) tier_value = def.thresholds[1];
    if (has_def && n == 3) tier_value = def.thresholds[0];
    std::snprintf(summary, 127, fc::kClimbSummaryFormat, n, get_message_text(414));
  } else {
    std::snprintf(summary, 127, fc::kClimbPlainFormat, get_message_text(479));
  }
  summary[127] = '\0';
  shown_value = 0;

  lines = ui_vstack_construct();
  ui_vstack_set_spacing(lines, fc::kClimbLineSpacing);
  frame->add_child(lines);
  target_line = line(lines, fc::kTargetMessage, tier_value);
  score_line = line(lines, 354, shown_value);

  // With the first award won, the menu is out of sight and takes no pointer input until the done
  // stage brings it back; without it the menu stays up during the climb.
  if (flags[0] != 0) {
    ui_element_set_visible(menu, 0);
    ui_element_set_pointer_target(menu, 0);
  }

  // The entry lists fill on the job worker: held while the climb reads one.
  CatalogueEntriesLock hold(get_record_catalogue());
  const CatalogueResultList* list = record_list();
  int32_t hint = -1;
  bool hinted = false;
  const int32_t count = list != nullptr ? int32_t(list->records.size()) : 0;
  const uint64_t limit = final_score;
  for (int32_t j = 0; j < count; ++j) {
    const uint64_t value = list->records[size_t(j)].value;
    if (!hinted && value > previous_best) {
      hint = j - 1;
      hinted = true;
    }
    // final_rank is the first index whose value is below the final score, so an equal record still
    // ranks ahead. With values 900, 500 and 200 and a final score of 600 it becomes 1. When no
    // record is lower it is not set here.
    if (final_rank == 0xFFFFFFFFu && value < limit) final_rank = uint32_t(j);
  }
  spdlog::info("score climb: to {} over {} records from record {}", final_score, count,
               hint > 0 ? hint - 1 : (hint == 0 || count == 0 ? 0 : count - 1));
  record_row = ui_hstack_construct();
  frame->add_child(record_row);
  record_text = new UiText(fc::kClimbRecordTextName);
  if (hint > 0) record_index = hint - 1;
  else if (hint == 0) record_index = 0;
  else if (count > 0) record_index = count - 1;
  else {
    no_records_text = new UiText(fc::kClimbRecordTextName);
    ui_text_set_string(no_records_text, get_message_text(345));
    frame->add_child(no_records_text);
    ui_element_set_visible(record_row, 0);
  }
  // A start far down the list is pulled up: with a final rank of 10 and a window of, say, 5, index
  // 40 becomes 14. The new index is below the old one, so it cannot run past the end of the list.
  if (count > 0) {
    // The climb starts at most a window above the final rank.
    if (final_rank != 0xFFFFFFFFu && float(record_index) > float(final_rank) + fc::kClimbWindow)
      record_index = int32_t(float(final_rank) + fc::kClimbWindow) - 1;
    const CatalogueRecord& r = list->records[size_t(record_index)];
    count_target = r.value < final_score ? r.value : final_score;
    record_card = new UiCustomElement;
    UiObjectRecord card;
    record_of(&card, r);
    ui_composite_row_build(record_card, &card, 3, nullptr, nullptr, fc::kClimbCardSize);
    ui_element_add_child(record_row, record_card);
    ui_element_add_child(record_row, record_text);
  } else {
    // The text has no parent yet, so it is deleted here; the null pointer then makes show_record
    // return at once.
    delete record_text;
    record_text = nullptr;
  }
  show_record(false);
  shown_value = 0;

  highlight = new UiImage(fc::kClimbHighlightName);
  ui_image_set_texture(highlight, fc::kClimbHighlightImage, 0);
  render_state_set_blend_bits(&highlight->render_state, 2);
  ui_element_set_visible(highlight, 0);
  frame->add_child(highlight);

  // The header names the played item (the status line, or the item's own
  // title when the play left no selection for it); the awards summary is
  // the description under it.
  char status[1024];
  params.name = format_status_text(status, sizeof status);
  if (params.name.empty()) params.name = title;
  auto info = std::make_unique<UiHeaderDescription>();
  std::snprintf(info->first, sizeof info->first, "%s", summary);
  info->kind = 2;
  params.header_description = std::move(info);
  // The result page after the climb shows the play's notices from the first.
  action_queue_visit_counter_reset(action_queue_get());
}

// own is for when record 0 has been passed: it shows the final score and leaves count_target
// alone, so that set_stage finds the target reached and aims at the final score. A record index
// outside the list keeps the old text and card.
void ScoreClimbScreen::show_record(bool own) {
  if (no_records_text != nullptr || record_text == nullptr) return;
  char text[256];
  UiObjectRecord card;
  // build still holds this lock when it calls here, so the lock has to allow nesting on one
  // thread.
  CatalogueEntriesLock hold(get_record_catalogue());
  const CatalogueResultList* list = record_list();
  bool copy = true;
  if (own) {
    std::snprintf(text, 255, fc::kClimbValueFormat, format_number_grouped(final_score));
  } else if (list != nullptr && record_index >= 0 && size_t(record_index) < list->records.size()) {
    const CatalogueRecord& r = list->records[size_t(record_index)];
    std::snprintf(text, 255, fc::kClimbRecordFormat, catalogue_record_name(r).c_str(), format_number_grouped(r.value));
    count_target = r.value < final_score ? r.value : final_score;
    record_of(&card, r);
  } else {
    std::snprintf(text, 255, "%s", ui_text_get_string(record_text));
    copy = false;
  }
  if (copy && record_card != nullptr) object_record_assign(record_card, &card);
  text[255] = '\0';
  ui_text_set_string(record_text, text);
  layout();
}

void ScoreClimbScreen::layout() {
  ui_screen_centre_elements(this);
  if (frame == nullptr) return;
  frame->set_size(fc::kClimbFrameWidth, fc::kClimbFrameHeight);
  ui_element_set_position(frame, fc::kClimbFrameX, fc::kClimbFrameY, 0.0f);
  frame->refresh();
  for (int i = 0; i < 3; ++i)
    if (marks[i] != nullptr) ui_element_set_centre(marks[i], fc::kClimbMarkX0 + float(i) * fc::kClimbMarkStep, fc::kClimbMarkY);
  // lines is used without a null test, unlike the marks, the row and the highlight, so layout must
  // not run between the making of frame and the making of lines in build.
  ui_vstack_arrange(lines);
  ui_element_set_position(lines, fc::kClimbLinesX, fc::kClimbLinesY, 0.0f);
  if (record_row != nullptr) {
    ui_hstack_arrange(record_row);
    ui_element_set_centre(record_row, fc::kClimbLinesX, fc::kClimbRecordY);
    if (highlight != nullptr) {
      ui_element_set_centre(highlight, fc::kClimbLinesX, fc::kClimbRecordY);
      ui_element_set_scale_x(highlight, 1.0f);
      ui_element_set_scale_y(highlight, 1.0f);
    }
  }
  if (no_records_text != nullptr) ui_element_set_centre(no_records_text, fc::kClimbLinesX, fc::kClimbRecordY);
}

void ScoreClimbScreen::on_stage_enter_end(UiStageRef* stage_ref) {
  UiScreen::on_stage_enter_end(stage_ref);
  stage = kClimbWait;
  pending_stage = kClimbReveal;
  // A wait of 0 ends on the next update, which switches to the reveal; the reveal itself first
  // runs one update later.
  wait_timer = 0.0f;
}

// The new stage does not start at once: it goes into pending_stage, and the wait stage hands over
// to it on a later update. Cases that leave wait_timer alone rely on an earlier wait having run it
// down to 0 or less.
void ScoreClimbScreen::set_stage(int32_t s) {
  pending_stage = s;
  stage = kClimbWait;
  switch (s) {
    case kClimbReveal: wait_timer = 0.0f; break;
    case kClimbCount:
      // A target already reached is replaced by the final score, as counting from a value to
      // itself would stand still: shown 500, target 500 and final 600 count on to 600. count_start
      // takes the shown value, so the number goes on from where it stopped.
      if (shown_value == count_target) count_target = final_score;
      count_start = shown_value;
      count_timer = 0.0f;
      if (highlight != nullptr) ui_element_set_visible(highlight, 0);
      break;
    case kClimbPass:
      highlight_timer = 0.0f;
      if (highlight != nullptr) ui_element_set_visible(highlight, 1);
      break;
    case kClimbNextRecord:
      if (record_index == 0) show_record(true);
      else {
        --record_index;
        show_record(false);
      }
      break;
    case kClimbDone:
      if (highlight != nullptr) ui_element_set_visible(highlight, 0);
      break;
    default: wait_timer = fc::kClimbPause; break;
  }
}

void ScoreClimbScreen::update(float dt) {
  UiScreen::update(dt);
  // The marks lean back by the tilt, each at its own place in the row.
  for (int i = 0; i < 3; ++i) {
    if (marks[i] == nullptr) continue;
    const Vec4 axis{1.0f, 0.0f, 0.0f, 0.0f};
    Mat44 m;
    rotation_from_axis_angle(&m, &axis, fc::kClimbMarkTilt);
    m.m[3][0] = fc::kClimbMarkX0 + float(i) * fc::kClimbMarkStep;
    m.m[3][1] = fc::kClimbMarkY;
    m.m[3][2] = 0.0f;
    ui_element_set_matrix(marks[i], &m);
  }
  // Continue takes the press only once the sequence is done.
  if (continue_item != nullptr) ui_element_set_enabled(continue_item, 0);
  // a is the highlight's strength from 0 to 1. Just the pass and next-record stages set it, so the
  // highlight is fully transparent in the others.
  float a = 0.0f;
  switch (stage) {
    case kClimbWait:
      wait_timer -= dt;
      if (!(wait_timer > 0.0f)) stage = pending_stage;
      break;
    case kClimbReveal:
      // All three waits run down together. A long dt can bring up several marks in one update, but
      // the third comes last in the loop, so the count is not started before the others are shown.
      for (float& d : reveal_delays) d -= dt;
      for (int i = 0; i < 3; ++i) {
        if (revealed[i] != 0 || reveal_delays[i] > 0.0f) continue;
        if (marks[i] != nullptr) {
          ui_element_set_visible(marks[i], 1);
          marks[i]->appear();
          if (marks[i]->emitter != nullptr) spdlog::info("score climb: award {} sparkles", i);
        }
        revealed[i] = 1;
        if (i == 2) set_stage(kClimbCount);
      }
      break;
    case kClimbCount: {
      count_timer += dt;
      // t reaches 1 after the same time whatever the distance, so a far record makes the number
      // run faster.
      const float t = count_timer < 1.0f ? count_timer : 1.0f;
      shown_value = value_interpolate(count_start, count_target, t);
      if (t < 1.0f) {
        sound_trigger(fc::kSoundCountTick);
      } else {
        // The exact target is written at the end, because set_stage compares shown_value with
        // count_target for equality and must not depend on the interpolation's rounding.
        shown_value = count_target;
        sound_trigger(fc::kSoundCountDone);
        stage = kClimbWait;
        // For records 900 and 500 and a final score of 600, starting at the 500: the count stops
        // at 500, the pass moves on to the 900, whose target is capped at 600, and the next count
        // ends there and goes to the pulse.
        if (count_target < final_score) {
          pending_stage = kClimbPass;
          highlight_timer = 0.0f;
          if (highlight != nullptr) ui_element_set_visible(highlight, 1);
        } else {
          pending_stage = kClimbPulse;
          wait_timer = fc::kClimbPause;
        }
      }
      // Message 355 needs a score above the old best; an equal one does not do. It also needs the
      // count to be complete: with a best of 400 and a final score of 600, a shown value of 500
      // still gives 354.
      const bool best = shown_value != 0 && shown_value > previous_best && shown_value >= final_score;
      ui_double_text_set_string(score_line, get_message_text(best ? 355 : 354), format_number_grouped(shown_value));
      ui_element_set_visible(score_line, 1);
      ui_element_set_visible(target_line, 1);
      break;
    }
    case kClimbPulse:
      pulse_phase += dt * fc::kClimbPulseSpeed;
      if (!(pulse_phase < fc::kClimbPulseEnd)) {
        pulse_phase = fc::kClimbPulseEnd;
        stage = kClimbWait;
        pending_stage = kClimbDone;
        if (highlight != nullptr) ui_element_set_visible(highlight, 0);
      }
      ui_element_set_scale(score_line, 1.0f + std::sin(pulse_phase));
      break;
    case kClimbPass:
      // The timer runs up here and back down in the next-record stage, so the highlight grows and
      // fades at one speed. The record is swapped on the update where a reaches 1, under the
      // highlight at its strongest.
      highlight_timer += dt;
      a = highlight_timer * fc::kClimbPassSpeed;
      if (!(a < 1.0f)) {
        a = 1.0f;
        stage = kClimbWait;
        pending_stage = kClimbNextRecord;
        if (record_index == 0) show_record(true);
        else {
          --record_index;
          show_record(false);
        }
      }
      break;
    case kClimbNextRecord:
      highlight_timer -= dt;
      a = highlight_timer * fc::kClimbPassSpeed;
      if (!(a > 0.0f)) {
        a = 0.0f;
        if (shown_value < final_score) set_stage(kClimbCount);
        else {
          stage = kClimbWait;
          pending_stage = kClimbPulse;
          wait_timer = fc::kClimbPause;
        }
      }
      break;
    case kClimbDone:
      ui_element_set_visible(menu, 1);
      ui_element_set_pointer_target(menu, 1);
      // The item was switched off earlier in this same call, so it ends an update enabled only
      // while the stage is done.
      if (continue_item != nullptr) ui_element_set_enabled(continue_item, 1);
      break;
    default: break;
  }
  highlight_alpha = a * fc::kClimbHighlightAlpha;
  if (highlight != nullptr) {
    const Vec4 colour{1.0f, 1.0f, 1.0f, highlight_alpha};
    ui_image_set_colour(highlight, colour);
  }
  layout();
}

// What a press does depends on the stage: the reveal jumps to the count with the marks shown, a
// count jumps to the final score past any records still ahead, and the pulse or done stage leaves.
// In the wait, pass and next-record stages a press does nothing.
void ScoreClimbScreen::advance() {
  switch (stage) {
    case kClimbReveal:
      for (AwardMark* m : marks) ui_element_set_visible(m, 1);
      stage = kClimbCount;
      break;
    case kClimbCount:
      shown_value = final_score;
      ui_double_text_set_right_string(score_line, format_number_grouped(final_score));
      sound_trigger(fc::kSoundCountDone);
      stage = kClimbPulse;
      break;
    case kClimbPulse:
    case kClimbDone:
      if (left == 0) {
        // The queue is filled with the two actions before the event goes out, and left keeps a
        // second press from doing it all again.
        ActionQueue* q = action_queue_get();
        action_queue_restart(q, fc::kActionMainMenu, -1);
        action_queue_append(q, fc::kActionGridDetails, -1);
        action_dispatch_event(&action_state, fc::kClimbLeaveEvent);
        left = 1;
      }
      break;
    default: break;
  }
}

bool ScoreClimbScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  UiScreen::on_item_event(item, kind, event);
  // The null test keeps an event with no item from matching a continue_item not made yet. The
  // replay branch does not look at the stage, so its event asks for a new play even before the
  // climb is over.
  if (item != nullptr && item == continue_item) advance();
  else if (item != nullptr && item == replay_item)
    play_request_from_table(selected_table_get(), selected_item_get(), flow_state_id_get());
  return true;
}

ScoreClimbScreen* score_climb_create(int32_t page_id) {
  return screen_create<ScoreClimbScreen>(page_id);
}

void score_climb_open(int32_t page_id) { screen_open_swing(&score_climb_create, page_id); }

}  // namespace vantor
