#include "render/passes/render_workers.h"

#include <algorithm>
#include <cmath>

#include "platform/system/exit_table.h"
#include "platform/system/platform_services.h"
#include "platform/threads/registration_lists.h"
#include "platform/threads/word_wait.h"
#include "render/api/frame_step.h"
#include "render/sim/item_grid.h"
#include "render/passes/constants.h"
#include "render/passes/falloff_slots.h"
#include "render/passes/hub_operations.h"
#include "render/passes/main_field_pass.h"
#include "render/passes/mesh_geometry_pass.h"
#include "render/passes/mesh_node_pass.h"
#include "render/passes/vb_holder.h"
#include "render/play/play_source.h"
#include "render/passes/render_pass_setup.h"
#include "render/sim/sim_constants.h"

namespace vantor {

namespace wc = worker_constants;
namespace sc = sim_constants;

constinit RenderWorkerControl render_worker_ctl;
constinit RenderWorkerThread render_worker_threads[2];
uint8_t render_workers_enabled = wc::kRenderWorkersEnabled;

float pass_countdown = 0.0f;
int32_t buffer_ring_index = 0;
int32_t buffer_ring_index_prev = 0;
int32_t pass_parity = 0;
int32_t pass_parity_prev = 0;
uint8_t pass_prime_request = 0;
int32_t tinted_face_count = 0;
int32_t tinted_face_count_prev = 0;
void* link_vertex_out = nullptr;
void* anchor_vertex_out = nullptr;
void* face_vertex_out = nullptr;
VertexBuffer* link_draw_buffer = nullptr;
VertexBuffer* anchor_draw_buffer = nullptr;
VertexBuffer* face_draw_buffer = nullptr;
VertexBufferHolder** link_buffers = nullptr;
VertexBufferHolder** anchor_buffers = nullptr;
VertexBufferHolder** face_buffers = nullptr;
int32_t face_buffer_counts[2] = {};
std::vector<ShapeEdgeRecord> field_segments;

namespace {

// Both threads run their loop from the first start of play until shutdown.
bool g_workers_started = false;
void (*g_launch_hook)() = nullptr;

VertexBufferHolder** holder_array() { return new VertexBufferHolder* [2] {}; }

void free_holder_array(VertexBufferHolder**& array) {
  if (!array) return;
  for (int i = 0; i < 2; ++i)
    if (array[i]) vb_holder_delete(array[i], 1);
  delete[] array;
  array = nullptr;
}

void* lock_entry(VertexBufferHolder** array, int32_t entry) {
  VertexBufferHolder* h = array ? array[entry] : nullptr;
  return h ? h->lock() : nullptr;
}

VertexBuffer* buffer_of(VertexBufferHolder** array, int32_t entry) {
  VertexBufferHolder* h = array ? array[entry] : nullptr;
  return h ? h->buffer : nullptr;
}

void unlock_entry(VertexBufferHolder** array, int32_t entry) {
  VertexBufferHolder* h = array ? array[entry] : nullptr;
  if (h && h->is_locked()) h->unlock();
}

void delete_entry(VertexBufferHolder** array, int32_t entry) {
  if (!array || !array[entry]) return;
  vb_holder_delete(array[entry], 1);
  array[entry] = nullptr;
}

template <typename T>
void array_delete(T*& array) {
  delete[] array;
  array = nullptr;
}

// Sleeps on the counter itself: the task that raises it to the count wakes
// the other worker at once, not at its next poll. The tasks that pass other
// counts leave the kernel alone, even while the woken worker is still on its
// way out of its sleep.
int32_t done_wait_slot(int32_t at_least) { return at_least >= wc::kFirstGeometryTask ? 1 : 0; }

void wait_for_done(RenderWorkerControl* control, int32_t at_least) {
  word_wait(control->task_done_counter, control->task_done_sleepers[done_wait_slot(at_least)], kWordSpinShort,
            [at_least](int32_t done) { return done >= at_least; });
}

void task_done(RenderWorkerControl* control) {
  const int32_t done = control->task_done_counter.fetch_add(1, std::memory_order_seq_cst) + 1;
  if (done == 1 || done == wc::kFirstGeometryTask)
    word_wake_sleepers(control->task_done_counter, control->task_done_sleepers[done_wait_slot(done)]);
}

// The after-job's states: none can be taken, one can, one was.
constexpr int32_t kAfterClosed = 0;
constexpr int32_t kAfterOpen = 1;
constexpr int32_t kAfterTaken = 2;

// A worker runs the job handed over at most once a phase: early, while the
// geometry waits for the other's nodes, or once out of its tasks. The last
// one out closes the phase to later jobs, unless one came first: a job
// taken is always run by one of them. The last one past it marks the job
// done; neither touches it afterwards.
bool after_run_if_taken(RenderWorkerControl* control, bool* ran) {
  if (*ran || control->after_state.load(std::memory_order_acquire) != kAfterTaken) return false;
  *ran = true;
  control->after_run(control->after_context);
  return true;
}

void after_tasks(RenderWorkerControl* control, bool ran) {
  const int32_t out = control->workers_out.fetch_add(1, std::memory_order_seq_cst) + 1;
  int32_t state = control->after_state.load(std::memory_order_acquire);
  if (state == kAfterOpen && out == control->phase_workers)
    (void)control->after_state.compare_exchange_strong(state, kAfterClosed, std::memory_order_acq_rel,
                                                       std::memory_order_acquire);
  if (state == kAfterTaken && !ran) control->after_run(control->after_context);
  if (control->once_run && control->once_claimed.exchange(1, std::memory_order_acq_rel) == 0)
    control->once_run(control->once_context);
  if (control->after_exits.fetch_add(1, std::memory_order_acq_rel) + 1 == control->phase_workers) {
    control->after_done.store(control->after_phase, std::memory_order_seq_cst);
    word_wake_sleepers(control->after_done, control->after_done_sleepers);
  }
}

// Waits until the word reaches the value: a job's stages follow each other
// within microseconds, so it spins a while before it sleeps.
void wait_at_least(std::atomic<int32_t>& word, std::atomic<int32_t>& sleepers, int32_t value) {
  word_wait(word, sleepers, wc::kJobSpinCount, [value](int32_t v) { return v >= value; });
}

void job_chunk_run(RenderWorkerJob* job, int32_t chunk) {
  job->run(job->context, chunk);
  const int32_t done = job->finished.fetch_add(1, std::memory_order_seq_cst) + 1;
  if (done >= job->finished_wanted.load(std::memory_order_acquire))
    word_wake_sleepers(job->finished, job->finished_sleepers);
}

// Whether every worker arrives at the gate within a short spin.
bool arrivals_within(const PhaseGate& gate) {
  for (int32_t spin = 0; spin < wc::kJobSpinCount; ++spin) {
    if (phase_gate_all_arrived(gate)) return true;
    cpu_relax();
  }
  return phase_gate_all_arrived(gate);
}

// The next chunk below `open` nobody has taken, taken; -1 when there is
// none. A thread holds only a chunk it runs: none waits on a chunk that a
// sleeping thread took for a later stage.
int32_t claim_open_chunk(RenderWorkerJob* job, int32_t open) {
  for (int32_t c = job->next.load(); c < open;)
    if (job->next.compare_exchange_weak(c, c + 1)) return c;
  return -1;
}

// A worker runs open chunks until every chunk is open and taken.
void job_work(RenderWorkerJob* job) {
  for (;;) {
    const int32_t open = job->open.load(std::memory_order_acquire);
    if (const int32_t c = claim_open_chunk(job, open); c >= 0) {
      job_chunk_run(job, c);
      continue;
    }
    if (open >= job->count) return;
    wait_at_least(job->open, job->open_sleepers, open + 1);
  }
}

// One worker steps a frame's passes and the jobs handed to them well within
// the frame: the second is not woken for them. A frame whose results the
// main thread had to wait for seats both for a while.
constexpr int32_t kWideHoldFrames = 60;

int32_t phase_workers_pick(RenderWorkerControl* control) {
  if (!control->frame_launch) return wc::kWorkerCount;
  if (control->wide_hold > 0) {
    --control->wide_hold;
    return wc::kWorkerCount;
  }
  return 1;
}

void alone_waited_for(RenderWorkerControl* control) {
  if (control->phase_workers < wc::kWorkerCount) control->wide_hold = kWideHoldFrames;
}

void run_passes_inline() {
  mesh_node_pass(&mesh_pass_params, -1);
  mesh_geometry_pass(&mesh_pass_params, -1);
}

}  // namespace

namespace {
void render_pass_control_exit() { phase_gate_release(render_worker_ctl.gate); }
// The second object first.
void render_pass_threads_exit() {
  thread_object_destruct(render_worker_threads[1]);
  thread_object_destruct(render_worker_threads[0]);
}
}  // namespace

void render_pass_control_init() {
  RenderWorkerControl& c = render_worker_ctl;
  if (!phase_gate_init(c.gate, wc::kWorkerCount)) return;
  c.task_claim_counter.store(0);
  c.task_done_counter.store(0);
  c.passes_active = 0;
  c.workers_used = 0;
  exit_thunk_register(&render_pass_control_exit, "render_pass_control");
}

void render_pass_threads_init() {
  bool built = false;
  for (RenderWorkerThread& t : render_worker_threads) {
    built |= thread_object_construct(t, wc::kWorkerThreadName, wc::kWorkerStackSize);
    t.worker_index = -1;
  }
  if (built) exit_thunk_register(&render_pass_threads_exit, "render_pass_threads");
}

int32_t RenderWorkerThread::run() { return render_worker_run(this); }

int32_t render_worker_run(RenderWorkerThread* thread) {
  thread_set_priority_affinity(wc::kWorkerCodeBase + uint32_t(thread->worker_index));
  render_worker_loop(&render_worker_ctl);
  return 0;
}

void render_worker_loop(RenderWorkerControl* control) {
  for (;;) {
    phase_gate_arrive_wait_open(control->gate);
    if (control->stopping.load()) return;
    if (control->job) {
      job_work(control->job);
      phase_gate_arrive_wait_closed(control->gate);
      continue;
    }
    // A claim answers the counter's value before the increment; a claim of 6
    // or more ends this phase's work.
    bool after_ran = false;
    for (int32_t t = control->task_claim_counter.fetch_add(1); t < wc::kTaskCount;
         t = control->task_claim_counter.fetch_add(1)) {
      if (t >= wc::kFirstGeometryTask) {
        // The other worker's last node chunks: the handed-over job needs
        // none of the mesh and fills the wait.
        if (control->task_done_counter.load(std::memory_order_acquire) < wc::kFirstGeometryTask)
          (void)after_run_if_taken(control, &after_ran);
        wait_for_done(control, wc::kFirstGeometryTask);
        mesh_geometry_pass(&mesh_pass_params, t);
      } else if (t >= wc::kFirstNodeTask) {
        // Both node tasks step chunks of the one pool: whichever worker
        // gets here first starts on it, the other joins in when it comes.
        wait_for_done(control, 1);
        mesh_node_pass_chunks(&mesh_pass_params, control->node_chunk_counter);
      } else {
        mesh_node_pass(&mesh_pass_params, t);
      }
      task_done(control);
    }
    after_tasks(control, after_ran);
    phase_gate_arrive_wait_closed(control->gate);
  }
}

void render_passes_launch(RenderWorkerControl* control, float frame_delta) {
  render_worker_join(control);
  // Without started workers nothing would arrive at the gate: such a
  // launch runs inline.
  control->workers_used = render_workers_enabled && g_workers_started ? 1 : 0;
  if (control->workers_used) phase_gate_wait_arrivals(control->gate);
  control->task_claim_counter.store(0);
  control->task_done_counter.store(0);
  control->node_chunk_counter.store(0);
  control->workers_out.store(0);
  control->after_exits.store(0);
  control->once_claimed.store(0);
  control->phase_workers = phase_workers_pick(control);
  tinted_face_count_prev = tinted_face_count;
  falloff_records_update(frame_delta);
  mesh_step_scale = frame_delta > 1.0f ? frame_delta * wc::kLongFrameFactor : 1.0f;
  if (render_play_source().play_is_suspended(1)) mesh_step_scale = 0.0f;
  pass_parity_prev = pass_parity;
  pass_parity = 1 - pass_parity;
  buffer_ring_index_prev = buffer_ring_index;
  buffer_ring_index = (buffer_ring_index + 1) % 2;
  const int32_t r = buffer_ring_index;
  unlock_entry(link_buffers, r);
  unlock_entry(anchor_buffers, r);
  unlock_entry(face_buffers, r);
  main_field_pass(&mesh_pass_params);
  const int32_t j = (r + 1) % 2;
  link_vertex_out = lock_entry(link_buffers, j);
  anchor_vertex_out = lock_entry(anchor_buffers, j);
  face_vertex_out = lock_entry(face_buffers, j);
  link_draw_buffer = buffer_of(link_buffers, r);
  anchor_draw_buffer = buffer_of(anchor_buffers, r);
  face_draw_buffer = buffer_of(face_buffers, r);
  tinted_face_count = 0;
  pass_countdown = std::fma(-step_length, mesh_step_scale, pass_countdown);
  if (0.0f > pass_countdown) pass_countdown = 0.0f;
  control->passes_active = 1;
  if (control->workers_used) {
    if (++control->after_phase == 0) control->after_phase = 1;  // 0 is no ticket
    control->after_state.store(kAfterOpen, std::memory_order_relaxed);
    if (control->frame_launch && g_launch_hook) {
      control->in_launch_hook = 1;
      g_launch_hook();
      control->in_launch_hook = 0;
    }
    if (control->open_held) control->open_pending = 1;
    else phase_gate_open_for(control->gate, control->phase_workers);
  } else {
    // Twice, as the game does.
    run_passes_inline();
    run_passes_inline();
  }
}

void render_worker_join(RenderWorkerControl* control) {
  render_passes_release();
  if (control->job_open) {
    phase_gate_wait_arrivals_b(control->gate);
    control->job = nullptr;
    control->job_open = 0;
    phase_gate_close(control->gate);
  }
  if (!control->passes_active) return;
  if (control->workers_used) {
    if (!phase_gate_all_arrived(control->gate)) alone_waited_for(control);
    phase_gate_wait_arrivals_b(control->gate);
    phase_gate_close(control->gate);
    control->after_state.store(kAfterClosed, std::memory_order_relaxed);
    control->after_run = nullptr;
    control->after_context = nullptr;
    control->once_run = nullptr;
    control->once_context = nullptr;
  }
  control->passes_active = 0;
  control->workers_used = 0;
}

void render_worker_wait_idle() {
  render_worker_join(&render_worker_ctl);
  platform_marker_set();
}

uint8_t render_passes_active_get() { return render_worker_ctl.passes_active; }

void render_passes_frame(uint8_t force_prime, float frame_delta) {
  if (play_field_shape == nullptr) return;
  if (pass_prime_request || force_prime) {
    pass_prime_request = 0;
    const uint8_t held = render_worker_ctl.open_held;
    render_worker_ctl.open_held = 0;
    render_passes_launch(&render_worker_ctl, 0.0f);
    render_worker_join(&render_worker_ctl);
    render_worker_ctl.open_held = held;
  }
  render_worker_ctl.frame_launch = 1;
  render_passes_launch(&render_worker_ctl, frame_delta);
  render_worker_ctl.frame_launch = 0;
}

void render_passes_frame_held(uint8_t force_prime, float frame_delta) {
  render_worker_ctl.open_held = 1;
  render_passes_frame(force_prime, frame_delta);
  render_worker_ctl.open_held = 0;
}

void render_passes_release() {
  RenderWorkerControl& c = render_worker_ctl;
  if (!c.open_pending) return;
  c.open_pending = 0;
  phase_gate_open_for(c.gate, c.phase_workers);
}

void render_workers_start() {
  if (g_workers_started) return;
  // A process that skipped start-up.
  render_pass_control_init();
  render_pass_threads_init();
  for (int i = 0; i < 2; ++i) {
    render_worker_threads[i].worker_index = i;
    (void)thread_start(render_worker_threads[i]);
  }
  g_workers_started = true;
}

void render_passes_init() {
  const Vec4 low{sc::kGridLowCorner, sc::kGridLowCorner, sc::kGridLowCorner, 0.0f};
  const Vec4 high{sc::kGridHighCorner, sc::kGridHighCorner, sc::kGridHighCorner, 0.0f};
  item_grid_init(&mesh_item_grid, &low, &high);
  // Made by the first call and kept: a later one would leak them.
  if (!link_buffers) link_buffers = holder_array();
  if (!anchor_buffers) anchor_buffers = holder_array();
  if (!face_buffers) face_buffers = holder_array();
  face_buffer_counts[0] = face_buffer_counts[1] = mesh_face_count;
}

void render_workers_create() {
  render_passes_init();
  render_workers_start();
}

void render_workers_stop() {
  render_worker_join(&render_worker_ctl);
  if (g_workers_started) {
    RenderWorkerControl& c = render_worker_ctl;
    // Both are parked at the open-wait: one last opening lets them see the stop.
    phase_gate_wait_arrivals(c.gate);
    c.stopping.store(1);
    phase_gate_open(c.gate);
    for (RenderWorkerThread& t : render_worker_threads) {
      thread_join(t);
      thread_handle_close(t);
    }
    phase_gate_close(c.gate);
    c.stopping.store(0);
    g_workers_started = false;
  }
  free_holder_array(link_buffers);
  free_holder_array(anchor_buffers);
  free_holder_array(face_buffers);
  link_vertex_out = anchor_vertex_out = face_vertex_out = nullptr;
  link_draw_buffer = anchor_draw_buffer = face_draw_buffer = nullptr;
}

void field_segments_clear() { field_segments.clear(); }

RenderWorkerJob* render_job_begin(void (*run)(void*, int32_t), void* context, int32_t count, bool spread) {
  RenderWorkerControl& c = render_worker_ctl;
  render_worker_join(&c);
  RenderWorkerJob* job = &c.job_slot;
  job->run = run;
  job->context = context;
  job->count = count;
  job->next.store(0);
  job->open.store(0);
  job->finished.store(0);
  if (!spread || count <= 0 || !(render_workers_enabled && g_workers_started)) return job;
  // Workers still away (their cores busy) would hold the job up: it runs here.
  if (!arrivals_within(c.gate)) return job;
  phase_gate_wait_arrivals(c.gate);
  c.job = job;
  c.job_open = 1;
  phase_gate_open(c.gate);
  return job;
}

void render_job_stage(RenderWorkerJob* job, int32_t until) {
  until = std::min(until, job->count);
  job->finished_wanted.store(until, std::memory_order_relaxed);
  job->open.store(until, std::memory_order_seq_cst);
  word_wake_sleepers(job->open, job->open_sleepers);
  for (int32_t c = claim_open_chunk(job, until); c >= 0; c = claim_open_chunk(job, until)) job_chunk_run(job, c);
  wait_at_least(job->finished, job->finished_sleepers, until);
}

void render_job_end(RenderWorkerJob* job) {
  render_job_stage(job, job->count);
  // Workers back at the gate at once: the phase closes now, so that they
  // are parked again by the next begin; else the next join closes it.
  RenderWorkerControl& c = render_worker_ctl;
  if (!c.job_open || !arrivals_within(c.gate)) return;
  c.job = nullptr;
  c.job_open = 0;
  phase_gate_close(c.gate);
}

uint32_t render_passes_take_after(void (*run)(void*), void* context) {
  RenderWorkerControl& c = render_worker_ctl;
  if (!c.passes_active || !c.workers_used) return 0;
  if (c.after_state.load(std::memory_order_acquire) != kAfterOpen) return 0;
  c.after_run = run;
  c.after_context = context;
  int32_t open = kAfterOpen;
  if (!c.after_state.compare_exchange_strong(open, kAfterTaken, std::memory_order_acq_rel, std::memory_order_relaxed))
    return 0;
  return c.after_phase;
}

void render_passes_after_wait(uint32_t ticket) {
  RenderWorkerControl& c = render_worker_ctl;
  // A held phase runs nothing until it opens; the wait for an earlier
  // phase's job leaves the held one alone.
  if (c.open_pending && ticket == c.after_phase) render_passes_release();
  if (ticket == c.after_phase && int32_t(c.after_done.load(std::memory_order_acquire) - ticket) < 0)
    alone_waited_for(&c);
  word_wait(c.after_done, c.after_done_sleepers, kWordSpinLong,
            [ticket](uint32_t done) { return int32_t(done - ticket) >= 0; });
}

void render_passes_launch_hook_set(void (*hook)()) { g_launch_hook = hook; }

uint32_t render_passes_take_once(void (*run)(void*), void* context) {
  RenderWorkerControl& c = render_worker_ctl;
  if (!c.in_launch_hook || c.once_run) return 0;
  c.once_run = run;
  c.once_context = context;
  return c.after_phase;
}

void play_field_render_release(uint8_t wait_first) {
  if (wait_first) render_worker_wait_idle();
  active_falloff_record = nullptr;
  buffer_ring_index = 0;
  buffer_ring_index_prev = 0;
  if (!field_segments.empty()) field_segments_clear();
  for (int32_t entry = 0; entry < 2; ++entry) {
    delete_entry(link_buffers, entry);
    delete_entry(anchor_buffers, entry);
    delete_entry(face_buffers, entry);
  }
  mesh_node_count = 0;
  mesh_link_count = 0;
  mesh_face_count = 0;
  mesh_anchor_count = 0;
  tinted_face_count_prev = 0;
  tinted_face_count = 0;
  array_delete(mesh_nodes);
  array_delete(mesh_links);
  array_delete(mesh_faces);
  array_delete(mesh_anchors);
  registration_lists_flush(1);
  hub_pass_items_clear();
}

}  // namespace vantor
