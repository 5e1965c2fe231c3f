/*
 * Runs the start-up sequence as a numbered step machine: startup_set_state does the work of
 * entering a step, and fixed_update polls the current one until it can move on. The usual path is
 * 3 (load), 4 (sign-in), 6, 9 (player record), 1 (short wait) and 16 (hand over to the front end),
 * with side steps for record errors and resets. Loading goes through a replaceable service object,
 * and its phase lives in globals, so it outlasts a single StartupState. Record results are read
 * only once the save scheduler is idle.
 */
#include "frontend/flow/startup_state.h"

#include <algorithm>

#include <new>

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/player_record_constants.h"
#include "data/records/save_scheduler.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/model_views/model_view.h"
#include "frontend/screens/profile_error_screen.h"
#include "frontend/start_screens/signin_prompt_screen.h"
#include "frontend/screens/front_screen_flag.h"
#include "frontend/model/menu_camera.h"
#include "game/flow/frontend_return.h"
#include "game/flow/state_requests.h"
#include "online/platform/frontend_users.h"
#include "online/services/online_services.h"
#include "online/platform/platform_services.h"
#include "online/platform/platform_starters.h"
#include "online/platform/user_queries.h"
#include "online/platform/user_records.h"
#include "render/api/frame_step.h"
#include "render/api/scene_overlay.h"
#include "render/scene/scene_mode.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/widgets/action_queue_views.h"
#include "ui/animation/stage_transitions.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/text/ui_status_text.h"
#include "ui/records/record_table.h"
#include "ui/controls/ui_progress_bar.h"
#include "ui/elements/ui_animated_image.h"

namespace vantor {

namespace fc = frontend_constants;

StartupState* startup_current = nullptr;
uint8_t startup_done = 0;
// 0 before the loads are posted, 1 while the work queue drains, 2 once the content is ready. It
// stays at 2 for later StartupState objects, which then pass through step 3 without loading again,
// until startup_load_reset.
uint32_t startup_load_phase = 0;
UiStatusText* startup_busy_text = nullptr;
UiProgressBar* startup_load_bar = nullptr;
UiAnimatedImage* startup_load_flip = nullptr;
uint8_t startup_image_shown = 1;
uint8_t startup_lists_made = 0;
// When set, the end of loading goes to step 15 instead of the sign-in. It is cleared there, so one
// request causes one restart.
uint8_t link_restart_pending = 0;
StartupNode* startup_node_pool_a = nullptr;
StartupNode* startup_node_pool_b = nullptr;

namespace {

// Before the title installs its loads: nothing to load, the queue idle.
class NoStartupLoads final : public StartupLoadServices {
 public:
  void resource_loader_open() override {}
  void resource_loader_close() override {}
  void definition_request(const char*) override {}
  void render_resource_request(const char*) override {}
  void resource_set_load() override {}
  void sound_bank_load_post() override {}
  void entity_data_load_post() override {}
  void script_load_post() override {}
  bool work_queue_idle() override { return true; }
  uint32_t work_queue_outstanding() override { return 0; }
  void game_content_ready() override {}
  void camera_update() override {}
  void ui_startup() override {}
  void catalogue_rebuild() override {}
  void job_queue_cancel_all() override {}
  uint32_t link_status() override { return 0; }
};
NoStartupLoads g_default_services;
StartupLoadServices* g_services = &g_default_services;

// The background items the load posted, counted once it has posted them.
uint32_t g_load_items = 0;

void load_meter_start(UiStatusText* text) {
  // At least 1, so the bar's range is not empty when nothing is outstanding; load_meter_step then
  // shows 1 of 1, which is full.
  g_load_items = std::max<uint32_t>(g_services->work_queue_outstanding(), 1u);
  startup_load_bar = new UiProgressBar(0.0f, float(g_load_items), fc::kLoadBarWidth, fc::kLoadBarHeight);
  text->add_child(startup_load_bar);
  startup_load_bar->place(fc::kLoadBarX, fc::kLoadBarY);
  startup_load_flip = new UiAnimatedImage;
  ui_animated_image_load_frames(startup_load_flip, fc::kLoadFlipFrames, fc::kLoadFlipFrameCount, fc::kLoadFlipRate);
  startup_load_flip->looping = 1;
  startup_load_flip->playing = 1;
  ui_element_set_position(startup_load_flip, fc::kLoadFlipX, fc::kLoadFlipY, 0.0f);
  text->add_child(startup_load_flip);
}

void load_meter_step() {
  if (startup_load_bar == nullptr) return;
  // The clamp stops the unsigned subtraction from wrapping if more work is queued later. With 40
  // items counted, 10 left gives 30, while 55 left is taken as 40 and gives 0.
  const uint32_t left = std::min(g_services->work_queue_outstanding(), g_load_items);
  ui_progress_bar_set_value(startup_load_bar, float(g_load_items - left));
}

// The slot helpers below go through this and do nothing, or answer 0, while no record set exists,
// so the steps call them without a check of their own.
PlayerRecordSet* record_set() { return player_record_set(); }

void reset_all() {
  if (PlayerRecordSet* set = record_set()) profile_reset_all(*set);
}
void slot_reset(int32_t u) {
  if (PlayerRecordSet* set = record_set()) profile_slot_reset(*set, u);
}
void slot_flush(int32_t u) {
  if (PlayerRecordSet* set = record_set()) profile_slot_flush(*set, u);
}
void slot_mark_dirty(int32_t u) {
  if (PlayerRecordSet* set = record_set()) profile_mark_dirty(*set, u);
}
void slot_clear_dirty(int32_t u) {
  if (PlayerRecordSet* set = record_set()) profile_clear_dirty(*set, u);
}
uint8_t slot_loaded(int32_t u) {
  const PlayerRecordSet* set = record_set();
  return set != nullptr ? set->loaded[u] : 0;
}
uint8_t slot_new(int32_t u) {
  const PlayerRecordSet* set = record_set();
  return set != nullptr ? set->needs_owner_stamp[u] : 0;
}
// The record's option word (the one the join screen stamps too) takes the
// user's profile setting; the display sliders keep their defaults.
void stamp_option(int32_t u) {
  if (PlayerRecordSet* set = record_set())
    set->records[size_t(u)].set_u32(rec::owner_tag, user_profile_flag_setting(u) ? 1u : 0u);
}

void overlay_with_cut() { ui_overlay_show(action_queue_get(), 0, ui_new_element_c()); }

void pool_make(StartupNode** pool) {
  delete[] *pool;
  *pool = new (std::nothrow) StartupNode[fc::kStartupPoolNodes];
  if (*pool == nullptr) return;
  for (uint32_t i = 0; i < fc::kStartupPoolNodes; ++i) {
    // Words 1 and 2 both take the node's own address as a 32-bit value, so a fresh node refers to
    // itself and to no other.
    const auto self = uint32_t(reinterpret_cast<uintptr_t>(&(*pool)[i]));
    (*pool)[i].words[0] = 0;
    (*pool)[i].words[1] = self;
    (*pool)[i].words[2] = self;
    (*pool)[i].words[3] = 0xFFFFFFFFu;
  }
}

// Drives the sign-in and turns its final states into steps: 6 goes on to the player record, 7
// skips the record and waits out the delay, 8 starts the prompt again. Other values leave the step
// alone until the next tick.
void signin_step(StartupState* state) {
  if (menu_camera != nullptr) menu_camera->camera_step(step_length);
  // A dialog over the prompt takes the press: the sign-in waits, and once
  // the dialog is closed it waits again for the controllers to let go of A,
  // so the press that answered the dialog does not sign in as well.
  const int32_t waiting = frontend_user_state_get();
  if (ui_modal_any_open() != 0 && waiting >= 1 && waiting <= 3) {
    if (waiting == 3) frontend_user_reset();
    return;
  }
  frontend_user_step();
  switch (frontend_user_state_get()) {
    case 6:
      sound_trigger(fc::kSoundAccept);
      state->user = 0;
      play_user_select(state->user);
      timer_start(state->timer_1);
      timer_start(state->timer_2);
      action_dispatch_event(&action_state, 49);
      startup_set_state(state, 6);
      break;
    case 7:
      // The binding never ends in 7 (a sign-in closed with nobody ends in 8,
      // which asks again); the answer stays for a flow that would.
      sound_trigger(fc::kSoundAccept);
      action_dispatch_event(&action_state, 50);
      state->user = 0;
      play_user_select(state->user);
      timer_start(state->timer_1);
      startup_set_state(state, 7);
      break;
    case 8:
      frontend_flag_set(1);
      startup_set_state(state, 4);
      break;
    default: break;
  }
}

// Runs each tick of step 9 and works in passes. The first idle tick after a load judges its
// result; where a record had to be written, a later idle tick judges the save; a tick with neither
// open restarts timer_2 for the delay and moves to step 1.
void profile_step(StartupState* state) {
  if (profile_save_busy()) return;
  const int32_t u = state->user;
  if (state->load_posted) {
    state->load_posted = 0;
    // A new record is stamped and written right away. record_written makes the pass after the
    // flush check how that save ended.
    if (slot_new(u)) {
      state->record_written = state->record_touched = 1;
      stamp_option(u);
      slot_flush(u);
      return;
    }
    if (slot_loaded(u)) return;
    // A load that gave up waiting for the scheduler read nothing; it is idle
    // now, so the stored record is loaded after all.
    if (profile_last_load_result() == record_const::kSchedulerBusy) {
      startup_set_state(state, 9);
      return;
    }
    // Result 2 is settled here with a reset, stamped and saved record. The others go to a step
    // with a screen: 1 opens the notice page, 4 and 5 lead to steps 11 and 12, and anything else
    // to step 10.
    switch (profile_last_load_result()) {
      case 1: startup_set_state(state, 5); return;
      case 2:
        slot_reset(u);
        state->record_written = state->record_touched = 1;
        stamp_option(u);
        slot_flush(u);
        return;
      case 4: startup_set_state(state, 11); return;
      case 5: startup_set_state(state, 12); return;
      default: startup_set_state(state, 10); return;
    }
  }
  if (state->record_written) {
    // A save that could not be written (the storage full, its path taken by
    // a folder) would fail the same way at once again: the platform reported
    // it, the title goes on, and the record, still changed, is written at the
    // next save point.
    if (profile_last_save_failed() && profile_last_save_result() == 1) {
      if (profile_save_aux_flag()) {
        if (PlayerRecordSet* set = record_set()) set->pending_mask |= 1u << uint32_t(u);
        return;
      }
      startup_set_state(state, 4);
      return;
    }
  }
  state->record_written = 0;
  timer_start(state->timer_2);
  startup_set_state(state, 1);
}

// Sets step 16 itself, since startup_set_state returns right after calling it. A non-zero link
// status clears the action queue, dispatches event 32 and reaches frontend_return_default as 1;
// otherwise that call gets 0.
void handover_entry(StartupState* state) {
  OnlineServices* online = get_online_services();
  const bool online_user = user_signin_level(0) == 3;
  if (online_user && online != nullptr) online_services_set_modes(online, 1, 0);
  const uint32_t link = g_services->link_status();
  if (link != 0) {
    action_queue_clear(action_queue_get());
    action_dispatch_event(&action_state, 32);
  }
  frontend_flag_set(1);
  frontend_return_default(link != 0 ? 1 : 0);
  if (online_user) user_slots_send_mode(0);
  state->step = 16;
}

}  // namespace

StartupLoadServices& startup_load_services() { return *g_services; }
void startup_load_services_set(StartupLoadServices* services) {
  g_services = services != nullptr ? services : &g_default_services;
}

// Returned by reference, so a caller can change the delay for all later waits; the constant is
// just its first value.
double& startup_delay_seconds() {
  static double delay = fc::start_up_delay;
  return delay;
}

StartupState::StartupState() {
  startup_done = 0;
  // An unanswered storage-removed dialog stays: closing it here would leave
  // the player untold of the loss, and only its choices close it.
  ui_modal_clear(static_cast<const UiElement*>(device_lost_dialog));
}

StartupState::~StartupState() {
  // Only the current state may clear the pointer: a newer one may have put itself there before
  // this one is destroyed.
  if (startup_current == this) startup_current = nullptr;
}

void StartupState::initialise() {
  render_mode_set(0);
  startup_current = this;
  fade_quad_set_alpha(&fade_quad, 0.0f);
}

void StartupState::enter() {
  front_flags_reset();
  ui_record_table_clear(get_static_table_columns());
  user = 0;
  overlay_with_cut();
  action_dispatch_event(&action_state, 54);
  int32_t reason = 0;
  // The request's reason is the number of the first step, so a reason of 3 starts with loading.
  // Without such a request it is 0, a step for which fixed_update has no work.
  if (const auto* request = dynamic_cast<const StartStateRequest*>(descriptor.get())) reason = int32_t(request->reason);
  startup_set_state(this, reason);
  action_table_invoke(&action_state, 0, nullptr);
  if (UiElement* e = ui_persistent_element_get())
    for (UiElement* child : e->children) ui_element_set_visible(child, 0);
  menu_camera_ensure()->menu_camera_set_state(1);
  g_services->job_queue_cancel_all();
  g_services->catalogue_rebuild();
  spdlog::info("start-up: entered at step {}", step);
}

bool StartupState::release_query() {
  startup_done = 1;
  return true;
}

// Polls the current step. Steps without a case here, such as 5, 10 to 12 and 16, stay until
// something else calls startup_set_state.
void StartupState::fixed_update(float) {
  switch (step) {
    case 1:
      // The wait is measured on timer_2, which profile_step starts just before it moves here, not
      // on the timer_1 that steps 7 and 8 use.
      if (timer_elapsed_seconds(timer_2) > startup_delay_seconds()) {
        record_list_clear(friends_list);
        overlay_with_cut();
        startup_set_state(this, 16);
      }
      break;
    case 3: startup_loading_step(this); break;
    case 4: signin_step(this); break;
    case 6:
      frontend_flag_set(1);
      startup_set_state(this, 9);
      break;
    case 7:
    case 8:
      frontend_flag_set(1);
      if (timer_elapsed_seconds(timer_1) > startup_delay_seconds()) {
        overlay_with_cut();
        startup_set_state(this, 16);
      }
      break;
    case 9: profile_step(this); break;
    case 13:
      if (save_scheduler_idle()) {
        slot_reset(user);
        // Lets profile_step check the result of step 14's save, provided the slot counts as
        // loaded; if not, entering step 9 clears the mark and loads.
        record_written = record_touched = 1;
        startup_set_state(this, 14);
      }
      break;
    case 14:
      if (save_scheduler_idle()) startup_set_state(this, 9);
      break;
    case 15: startup_set_state(this, 9); break;
    default: break;
  }
}

void StartupState::variable_update(float dt) {
  model_view_list_update(&model_view_list, dt);
  model_view_list_update(&model_view_list_2, dt);
}

StartupState* startup_current_get() { return startup_current; }

// Does the entry work of step s and then records it, so the work runs while state->step still
// holds the old step. Calling it with the current step repeats the work, which profile_step uses
// to post a load again.
void startup_set_state(StartupState* state, int32_t s) {
  if (state == nullptr) return;
  const int32_t u = state->user;
  switch (s) {
    case 1:
      // The profile setting is read when the record is stamped.
      timer_start(state->timer_1);
      break;
    case 4:
      reset_all();
      frontend_flag_set(0);
      frontend_user_reset();
      signin_screen_show(fc::kSigninOwner);
      user_count_clear();
      break;
    case 5: profile_notice_page_show(state); break;
    case 6: slot_mark_dirty(u); break;
    case 7:
    case 8:
      slot_reset(u);
      slot_clear_dirty(u);
      break;
    case 9:
      // A slot already loaded posts nothing, so profile_step passes straight on unless a save is
      // still to be judged.
      if (!slot_loaded(u)) {
        profile_slot_load(u);
        state->load_posted = 1;
        state->record_written = 0;
      }
      break;
    case 10:
    case 11:
    case 12: {
      // The event's row in the front end's action table opens the profile
      // error screen with the step's text.
      static constexpr int32_t kEvents[3] = {fc::kActionProfileError430, fc::kActionProfileError431,
                                             fc::kActionProfileError432};
      spdlog::info("start-up: the player record of slot {} cannot be used (load result {}): the profile error "
                   "screen offers a fresh record or another load",
                   u, profile_last_load_result());
      action_queue_clear(action_queue_get());
      // Steps 10, 11 and 12 map to entries 0, 1 and 2: step 11 dispatches kActionProfileError431.
      action_dispatch_event(&action_state, kEvents[s - 10]);
      break;
    }
    case 13:
      // The stored record goes with the reset and save of step 14.
      slot_reset(u);
      profile_slot_start_over(u);
      break;
    case 14: slot_flush(u); break;
    case 15:
      reset_all();
      frontend_flag_set(0);
      user_count_clear();
      default_user_rebind();
      break;
    case 16: handover_entry(state); return;
    default: break;
  }
  state->step = s;
}

void startup_return_to_profile(StartupState* state) {
  frontend_flag_set(1);
  startup_set_state(state, 9);
}

int32_t startup_accept_event() { return 1; }
int32_t save_scheduler_idle() { return profile_save_busy() ? 0 : 1; }

// Carries the load through its phases, usually over many ticks. Phase 0 posts everything and falls
// into phase 1 in the same call; with an idle queue phase 1 finishes there too, so the default
// services pass the whole step in one tick.
void startup_loading_step(StartupState* state) {
  if (startup_load_phase == 0) {
    g_services->resource_loader_open();
    startup_busy_text = ui_status_text_create(0, get_message_text(fc::kBusyTextMessage), 0.0f);
    ui_status_text_start(startup_busy_text);
    for (const char* const* name = fc::kStartupDefinitionNames; *name != nullptr; ++name)
      g_services->definition_request(*name);
    for (const char* name : fc::kStartupRenderResources) g_services->render_resource_request(name);
    g_services->resource_set_load();
    g_services->sound_bank_load_post();
    g_services->entity_data_load_post();
    g_services->script_load_post();
    // Comes after the posts, because the meter takes the number of outstanding items as its full
    // length.
    if (startup_busy_text != nullptr) load_meter_start(startup_busy_text);
    startup_load_phase = 1;
    spdlog::info("start-up: loading");
  }
  if (startup_load_phase == 1) {
    load_meter_step();
    if (!g_services->work_queue_idle()) return;
    startup_load_phase = 2;
    ui_status_text_finish(startup_busy_text, 0);
    startup_busy_text = nullptr;
    startup_load_bar = nullptr;
    startup_load_flip = nullptr;
    startup_image_shown = 0;
    g_services->resource_loader_close();
    g_services->game_content_ready();
    g_services->drawing_hub_content_ready();
    if (!startup_lists_made) {
      startup_lists_made = 1;
      pool_make(&startup_node_pool_a);
      pool_make(&startup_node_pool_b);
      g_services->camera_update();
      g_services->ui_startup();
      action_queue_register_once(action_queue_get());
    }
    spdlog::info("start-up: loaded");
  }
  if (!link_restart_pending) {
    frontend_user_reset();
    // State 6 right after the reset needs no prompt and goes to the record at once. This passes
    // over step 6, so that step's dirty mark is made here.
    if (frontend_user_state_get() == 6) {
      slot_mark_dirty(state->user);
      startup_set_state(state, 9);
    } else {
      startup_set_state(state, 4);
    }
  } else {
    startup_set_state(state, 15);
    link_restart_pending = 0;
  }
}

// Puts the load back to phase 0, so the next step 3 loads everything and makes the pools again.
// The pools are owned here and freed; the widget pointers are just cleared.
void startup_load_reset() {
  startup_load_phase = 0;
  startup_busy_text = nullptr;
  startup_load_bar = nullptr;
  startup_load_flip = nullptr;
  startup_image_shown = 1;
  startup_lists_made = 0;
  delete[] startup_node_pool_a;
  delete[] startup_node_pool_b;
  startup_node_pool_a = startup_node_pool_b = nullptr;
}

GameState* startup_state_make(const StateDescriptor&) { return new StartupState; }

}  // namespace vantor
