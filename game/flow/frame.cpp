/*
 * Runs one frame: it measures time, performs one or two fixed steps, hands work to the entity and
 * simulation workers, then updates, draws and presents. run_frame drives the fixed step, variable
 * update and draw functions, and time_accumulator carries leftover time from one frame to the
 * next. The clock and the phase recorder are replaceable pointers, so a replayed or measured run
 * goes through the same code as a normal one.
 */
#include "game/flow/frame.h"

#include "game/flow/constants.h"
#include "game/flow/flow_services.h"
#include "game/flow/game_object.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "platform/system/exit_table.h"
#include "platform/threads/timer.h"


namespace vantor {

namespace fc = flow_constants;

float time_accumulator = 0.0f;
float frame_delta = 0.0f;

namespace {
// The platform layer's tick timer.
// Started by frame_timer_init (the title's start-up table), or at its first
// read in a process that skipped start-up.
class PlatformFrameClock : public FrameClock {
 public:
  constexpr PlatformFrameClock() = default;
  double timer_elapsed_seconds() override {
    // A scale of 0.0 marks a timer that was not started; reading it as it stands would turn any
    // number of ticks into zero seconds.
    if (timer_.seconds_per_tick == 0.0) frame_timer_init();
    return vantor::timer_elapsed_seconds(timer_);
  }
  void timer_start() override { start(); }
  void start() {
    timer_.seconds_per_tick = clock_seconds_per_tick();
    vantor::timer_start(timer_);
  }

 private:
  Timer timer_{Timer::Unstarted{}};
};

// Constant initialisation makes the clock and the pointer to it valid before any dynamic
// initialiser runs, so an early frame_timer call finds a usable object.
constinit PlatformFrameClock g_platform_clock;
constinit FrameClock* g_clock = &g_platform_clock;
SteadyFrameClock g_steady_clock;

void frame_timer_exit() {}

FramePhaseRecorder* g_phase_recorder = nullptr;

void phase_begin(FramePhase phase) {
  if (g_phase_recorder) g_phase_recorder->phase_begin(phase);
}
}  // namespace

void frame_phase_recorder_set(FramePhaseRecorder* recorder) { g_phase_recorder = recorder; }

void frame_timer_init() {
  g_platform_clock.start();
  exit_thunk_register(&frame_timer_exit, "frame_timer");
}

FrameClock& frame_timer() { return *g_clock; }
// Null maps to the platform clock, so g_clock is never null and frame_timer can dereference it
// without a check.
void frame_timer_set(FrameClock* clock) { g_clock = clock ? clock : &g_platform_clock; }

// Reporting exactly one step leaves a remainder of 0 in run_frame when the accumulator starts at
// 0, so a steady run never takes the catch-up step.
double SteadyFrameClock::timer_elapsed_seconds() { return fc::kFixedStep; }
void SteadyFrameClock::timer_start() { clock_frame_advance(fc::kFixedStep); }

void frame_timer_steady(bool on) {
  frame_timer_set(on ? &g_steady_clock : nullptr);
  clock_frames_drive(on);
}

bool frame_timer_is_steady() { return g_clock == &g_steady_clock; }

void frame_globals_reset() {
  step_length = fc::kFixedStep;
  time_accumulator = 0.0f;
  frame_delta = 0.0f;
}

uint8_t run_frame() {
  FlowServices& services = flow_services();
  services.gpu_heap_frame_begin();
  const float t = fc::kFixedStep;
  step_length = t;
  FrameClock& clock = frame_timer();
  const float measured = float(clock.timer_elapsed_seconds());
  // Restarting directly after the reading makes the next measurement cover the rest of this frame,
  // the present included.
  clock.timer_start();
  // Suspension zeroes only frame_delta, which goes to the simulation job; the accumulator and the
  // variable update still receive the measured time.
  frame_delta = services.play_is_suspended(1) ? 0.0f : measured;
  time_accumulator += measured;
  services.frame_events_clear();
  phase_begin(FramePhase::kEntityWorker);
  services.entity_job_finish();

  // A steady run's loads end in the frame after their post, never later.
  if (frame_timer_is_steady()) services.work_queue_drain();
  phase_begin(FramePhase::kFixedStep);
  uint8_t result = game_fixed_step(t);
  if (result == 0) {
    // At most one extra step is run, and time beyond it is dropped. With an accumulator of 2.5 t
    // the remainder is 1.5 t, so if that exceeds the threshold a second step runs and the other
    // 0.5 t is discarded. A remainder above the threshold but below t is carried to the next
    // frame, and one at or below the threshold is cleared. A quit result skips all of this.
    const float remainder = time_accumulator - t;
    time_accumulator = remainder;
    if (remainder > fc::kCatchUpThreshold) {
      if (!(t > remainder)) {
        result = game_fixed_step(t);
        time_accumulator = 0.0f;
      }
    } else {
      time_accumulator = 0.0f;
    }
  }

  phase_begin(FramePhase::kEntityWorker);
  services.entity_job_start();
  phase_begin(FramePhase::kSimWorker);
  // The previous simulation job is joined before the next is posted, so two never overlap.
  services.sim_job_join();
  services.sim_job_post(frame_delta);
  phase_begin(FramePhase::kVariableUpdate);
  game_variable_update(measured);
  phase_begin(FramePhase::kEntityWorker);
  services.entity_job_launch();
  phase_begin(FramePhase::kVariableUpdate);
  services.frame_begin();
  game_draw();
  phase_begin(FramePhase::kPresent);
  services.frame_end_present();
  services.frame_parity_flip();
  services.gpu_heap_frame_end();
  phase_begin(FramePhase::kCount);
  // Any nonzero result becomes 1, the exact value the loop in game_main compares against.
  return result != 0 ? 1 : 0;
}

uint8_t game_fixed_step(float dt) {
  FlowServices& services = flow_services();
  services.work_queue_complete_pending();
  services.ui_step_begin();
  if (current_user_index != -1) {
    services.award_check_flag_clear();
    services.profile_store_step(dt);
  }
  services.input_and_user_step();
  services.developer_view_step();
  services.free_camera_step();
  services.drawing_hub_step();
  services.message_texts_step();
  services.notifications_step();
  services.request_builders_step();
  services.platform_services_step();
  services.catalogue_step();
  services.online_services_step();
  // Without a manager there is nothing to run: the title ends.
  const uint8_t quit = state_manager ? state_machine_step(*state_manager, dt) : 1;
  phase_begin(FramePhase::kSound);
  services.sound_layer_step();
  phase_begin(FramePhase::kFixedStep);
  services.ui_frame_counter_step(dt);
  // The user index is read afresh, because the input and user step above may have changed it; -1
  // skips the check.
  if (current_user_index != -1) services.award_check_step(current_user_index);
  services.ui_step_end();
  services.resource_loader_step();
  services.frontend_service_step();
  services.job_queue_step(dt);
  return quit;
}

void game_variable_update(float t) {
  // The render scene is updated first, and also when there is no state manager.
  flow_services().render_scene_update(t);
  if (state_manager) state_update_current(*state_manager, t);
}

void game_draw() {
  phase_begin(FramePhase::kSubmission);
  if (state_manager) state_draw_current(*state_manager);
  phase_begin(FramePhase::kPasses);
  flow_services().pass_driver_hook(render_passes_enabled());
  flow_services().developer_view_draw();
}

}  // namespace vantor
