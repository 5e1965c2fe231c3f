// The entity worker: one game thread that runs the entities' requested grid
// queries between the end of one frame's fixed steps and the next frame's
// first fixed step. The main thread hands each job over with a phase gate
// after its fixed steps and takes it back before the next ones, so no fixed
// step ever overlaps the worker's walk.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/threads/phase_gate.h"
#include "platform/maths/random.h"
#include "platform/threads/thread.h"

namespace vantor {

class EntityWorker : public GameThread {
 public:
  // No job in flight; the thread object and its gate hold nothing until
  // entity_worker_thread_init (or entity_worker_construct) sets them up.
  constexpr EntityWorker() : GameThread(GameThread::Deferred{}), gate(PhaseGate::Deferred{}) {}
  // entity_worker_run: parks at the open phase, walks, parks at the closed
  // phase, until shutdown asks it to end.
  int32_t run() override;

  PhaseGate gate;
  uint8_t in_flight = 0;  // main thread only
  // Set by the main thread before it opens the phase one last time.
  std::atomic<uint8_t> stopping{0};
};

// The program's one worker.
extern EntityWorker entity_worker;

// The thread object and its gate for one worker, built in the storage.
EntityWorker* entity_worker_construct(void* storage);
// The start-up table's entry: the program's worker object set up, its exit
// thunk (gate, then thread object) registered, once.
void entity_worker_thread_init();

// Not 0: jobs run on the worker; 0: entity_job_start runs them itself. Change
// it only while no job is in flight.
extern uint8_t entity_worker_threaded;
// While set, the first entity_job_finish that finds no job in flight clears
// it and runs one whole job there and then.
extern uint8_t entity_job_prime;

// Starts the worker thread (game initialisation, once) and seeds the
// worker's generator from game_random; true when the thread runs.
bool entity_worker_start();
// Takes back a job in flight, ends the thread and joins it; nothing runs
// after it returns.
void entity_worker_stop();
uint8_t entity_worker_busy();
// A job starts in flight at its post. Run inline when the worker is off; else
// nobody runs it yet: a host (entity_job_host), the worker at the launch, or
// the finish does, whichever comes first. The job reads nothing the main
// thread writes while one is in flight, so where it runs changes nothing.
void entity_job_post();
void entity_job_launch();
// The post, then the launch.
void entity_job_start();
void entity_job_finish();
// Threads awake anyway that may run a posted job: take hands it over (a
// ticket, 0 when refused) and wait returns once the ticket's job has run.
struct EntityJobHost {
  uint32_t (*take)(void (*run)(void* context), void* context) = nullptr;
  void (*wait)(uint32_t ticket) = nullptr;
};
// Hands a posted job to the host; true when it took it.
bool entity_job_host(const EntityJobHost& host);
// One walk of entity_list running every requested query, over a copy of
// the grid's cells taken for the walk.
void entity_jobs_run_all();
// The same walk with the queries reading the cells' lists themselves.
void entity_jobs_walk();

// The generator of the grid queries' nudges. It is the worker's own, seeded
// once from game_random when the worker starts, so draws on the worker never
// race the main thread's: the main thread's draws keep their order.
RandomMt19937& entity_worker_random();

}  // namespace vantor
