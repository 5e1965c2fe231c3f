// The two render-pass workers and the per-frame launch: each frame the main
// thread joins the previous phase, rotates the play-field mesh's vertex
// buffers, gathers the pass parameters and opens a phase in which the
// workers it seats (one for a frame, see phase_workers) claim the six tasks
// of the node and geometry passes.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "core/bases/shaped_kind.h"
#include "platform/threads/phase_gate.h"
#include "platform/threads/thread.h"

namespace vantor {

struct VertexBuffer;
class VertexBufferHolder;

// Work the main thread hands the two workers between the passes' phases and
// shares in itself: numbered chunks, run once each, in stages that the main
// thread opens in order (a chunk waits until its stage is open).
struct RenderWorkerJob {
  void (*run)(void* context, int32_t chunk) = nullptr;
  void* context = nullptr;
  int32_t count = 0;                  // every chunk of the job
  std::atomic<int32_t> next{0};       // the next chunk to claim
  std::atomic<int32_t> open{0};       // the chunks below it may run
  std::atomic<int32_t> finished{0};   // chunks done
  // Threads asleep on `open` and on `finished`, and the count the one on
  // `finished` waits for: only the chunk that reaches it wakes it.
  std::atomic<int32_t> open_sleepers{0};
  std::atomic<int32_t> finished_sleepers{0};
  std::atomic<int32_t> finished_wanted{0};
};

struct RenderWorkerControl {
  // Counters and bytes 0; the start-up table sets the gate up for two
  // (render_pass_control_init).
  constexpr RenderWorkerControl() : gate(PhaseGate::Deferred{}) {}

  PhaseGate gate;
  // Reset by the main thread before it opens a phase; a worker claims task
  // (new value - 1) and counts each task it finished.
  std::atomic<int32_t> task_claim_counter{0};
  std::atomic<int32_t> task_done_counter{0};
  // Workers asleep on the done counter, by the count they wait for: the
  // first node task's one, then the geometry tasks' three. Only the task
  // that brings the counter to such a count wakes its sleepers.
  std::atomic<int32_t> task_done_sleepers[2] = {};
  // The node chunks of tasks 1 and 2 (mesh_node_pass_chunks), reset with
  // the task counters.
  std::atomic<int32_t> node_chunk_counter{0};
  // A job handed to the passes' phase after its launch, which the workers
  // run once they are out of their tasks (render_passes_take_after): a
  // phase takes one until the last worker out of the tasks refuses it.
  // after_done is the last phase (numbered by after_phase) that both
  // workers are past the job of.
  std::atomic<int32_t> after_state{0};
  std::atomic<int32_t> workers_out{0};
  std::atomic<int32_t> after_exits{0};
  std::atomic<uint32_t> after_done{0};
  std::atomic<int32_t> after_done_sleepers{0};
  uint32_t after_phase = 0;
  // A job the frame's launch hook hands its phase before it opens
  // (render_passes_take_once): the first worker out of its tasks to claim it
  // runs it, before its exit counts for after_done.
  void (*once_run)(void* context) = nullptr;
  void* once_context = nullptr;
  std::atomic<uint8_t> once_claimed{0};
  uint8_t in_launch_hook = 0;
  uint8_t frame_launch = 0;
  // A launch while held leaves its phase to render_passes_release (or the
  // next join) to open.
  uint8_t open_held = 0;
  uint8_t open_pending = 0;
  void (*after_run)(void* context) = nullptr;
  void* after_context = nullptr;
  uint8_t passes_active = 0;  // from the launch until the join
  uint8_t workers_used = 0;   // the phase went to the workers
  // The workers the passes' phase seats: a frame's phase seats one, unless
  // the main thread found one alone still at work when it came for the
  // results; then both, for the next wide_hold frames.
  int32_t phase_workers = 2;
  int32_t wide_hold = 0;
  // Set before the last opening: the workers then leave their loop.
  std::atomic<uint8_t> stopping{0};
  // Set for a phase that runs a job instead of the passes' tasks; the job's
  // phase stays open after its end, until the next join closes it.
  RenderWorkerJob* job = nullptr;
  uint8_t job_open = 0;
  RenderWorkerJob job_slot;
};

class RenderWorkerThread : public GameThread {
 public:
  // worker_index -1; the start-up table gives it its state
  // (render_pass_threads_init).
  constexpr RenderWorkerThread() : GameThread(GameThread::Deferred{}) {}
  // render_worker_run.
  int32_t run() override;

  int32_t worker_index = -1;
};

extern RenderWorkerControl render_worker_ctl;
extern RenderWorkerThread render_worker_threads[2];

// A value of the game (tests try both): 0 runs every launch inline.
extern uint8_t render_workers_enabled;

// The frame hand-over, written on the main thread outside a phase.
extern float pass_countdown;  // lowered by each launch, never below 0.0
extern int32_t buffer_ring_index;  // the entry of each pair drawn this frame
extern int32_t buffer_ring_index_prev;
extern int32_t pass_parity;
extern int32_t pass_parity_prev;
extern uint8_t pass_prime_request;  // the next frame first runs a priming launch
extern int32_t tinted_face_count;
extern int32_t tinted_face_count_prev;
extern void* link_vertex_out;
extern void* anchor_vertex_out;
extern void* face_vertex_out;
extern VertexBuffer* link_draw_buffer;
extern VertexBuffer* anchor_draw_buffer;
extern VertexBuffer* face_draw_buffer;
// The double-buffered streams: 2-entry arrays whose entries may be null.
extern VertexBufferHolder** link_buffers;
extern VertexBufferHolder** anchor_buffers;
extern VertexBufferHolder** face_buffers;
extern int32_t face_buffer_counts[2];
// The play field's outline segments.
extern std::vector<ShapeEdgeRecord> field_segments;

// The start-up table's entries: the gate set up for two, then both thread
// objects built; each registers the exit thunk that releases it (once).
void render_pass_control_init();
void render_pass_threads_init();

// Sets both workers' indices and starts them, once: a further call while
// they run starts nothing (the gate serves two).
void render_workers_start();
// The passes' set-up: the item grid laid out again, the holder arrays made
// once and kept, the face counts taken from the mesh. The content start-up
// runs it, and so does every start of play.
void render_passes_init();
// At each start of play, before the play field's render set-up: the passes'
// set-up, then the workers started once.
void render_workers_create();
// At shutdown: joins the open phase, stops both workers through the gate,
// joins their threads and frees the holder arrays.
void render_workers_stop();
int32_t render_worker_run(RenderWorkerThread* thread);
void render_worker_loop(RenderWorkerControl* control);
void render_passes_launch(RenderWorkerControl* control, float frame_delta);
void render_worker_join(RenderWorkerControl* control);
// Joins the render passes' phase and sets the frame's first marker.
void render_worker_wait_idle();
uint8_t render_passes_active_get();
// The per-frame entry: nothing while no play field exists; a pending or
// forced priming launch (delta 0.0) is joined at once, then the frame's
// launch stays open until the next join.
void render_passes_frame(uint8_t force_prime, float frame_delta);
// The same, but the frame's phase stays shut until render_passes_release:
// what the main thread hands the workers between the two (the particle
// frame) is theirs before they start, and waking them does not cost the
// main thread its core in the middle of it.
void render_passes_frame_held(uint8_t force_prime, float frame_delta);
void render_passes_release();
void field_segments_clear();

// A job on the workers (main thread only). The begin joins the open phase
// and hands the job over when it is to be spread and both workers are back
// at the gate within a short wait; otherwise the job runs on this thread.
// Each stage opens the chunks below `until`, runs what it can claim of them
// and returns once all of them are done. After the end every chunk is done;
// the workers' phase is closed then if they are back at the gate at once,
// else by the next join (or begin).
RenderWorkerJob* render_job_begin(void (*run)(void* context, int32_t chunk), void* context, int32_t count,
                                  bool spread);
void render_job_stage(RenderWorkerJob* job, int32_t until);
void render_job_end(RenderWorkerJob* job);
// Hands `run` to the open passes' phase (main thread only): a ticket for
// render_passes_after_wait when a worker will call it once out of its
// tasks; 0 when no such phase is open or its workers are already out.
// Either worker may call it, and both may do so at once.
uint32_t render_passes_take_after(void (*run)(void* context), void* context);
// Returns once no worker is in or still to enter the ticket's job (at the
// latest when both are out of that phase's tasks; at once after its join).
void render_passes_after_wait(uint32_t ticket);
// Called by the frame's launch (render_passes_frame) once its phase is set
// up, before it opens: another layer may hand the phase a job there.
void render_passes_launch_hook_set(void (*hook)());
// From that hook only: `run` goes to the phase, which one worker runs once
// when out of its tasks; a ticket for render_passes_after_wait, 0 when the
// launch runs no phase on the workers.
uint32_t render_passes_take_once(void (*run)(void* context), void* context);
// Releases the play field's render data (the holder arrays stay).
void play_field_render_release(uint8_t wait_first);

}  // namespace vantor
