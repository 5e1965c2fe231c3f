#include "entities/entity_worker.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

#include "entities/entity/constants.h"
#include "entities/entity/entity.h"
#include "entities/entity/grid_queries.h"
#include "entities/members_compact.h"
#include "platform/system/exit_table.h"
#include "platform/system/platform_services.h"

namespace vantor {

namespace ec = entity_constants;

uint8_t entity_worker_threaded = ec::kWorkerThreaded;
uint8_t entity_job_prime = ec::kJobPrime;

// Built by the start-up table, released by its exit thunk after the stop has
// joined the thread.
constinit EntityWorker entity_worker;

namespace {
// The object while its thread runs: set by the start, cleared by the stop.
EntityWorker* g_worker = nullptr;

bool worker_object_set_up(EntityWorker* worker) {
  bool built = thread_object_construct(*worker, ec::kWorkerThreadName, ec::kWorkerStackSize);
  built |= phase_gate_init(worker->gate, 1);
  worker->in_flight = 0;
  return built;
}

void entity_worker_thread_exit() {
  phase_gate_release(entity_worker.gate);
  thread_object_destruct(entity_worker);
}
// No job is taken back before the start or after the stop, so a job in
// flight then belongs to the main thread alone.
uint8_t g_in_flight_inline = 0;
// Where the job in flight runs.
enum class JobAt : uint8_t { kInline, kPosted, kWorker, kHost };
JobAt g_job_at = JobAt::kInline;
uint32_t g_host_ticket = 0;
void (*g_host_wait)(uint32_t) = nullptr;

// entity_list's members in order, read off their walk order when a job is
// posted: the list does not change while a job is in flight, and the walk
// reads them side by side instead of waiting on every node. Set on the
// main thread at the post, used and let go by that job alone. The last is
// repeated kMembersAhead times past the count, so that the walk's
// read-ahead needs no test of the end.
constexpr size_t kMembersAhead = 6;
std::vector<Entity*> g_members;
size_t g_member_count = 0;
bool g_members_taken = false;

void members_take() {
  const EntityWalkOrder& order = entity_walk_order();
  const size_t slots = order.slot_count();
  if (g_members.size() < slots + kMembersAhead)
    g_members.resize(std::max(slots + kMembersAhead, g_members.size() * 2));
  Entity** to = g_members.data();
  const size_t n = members_compact(order.slots(), slots, to);
  if (n) std::fill_n(to + n, kMembersAhead, to[n - 1]);
  g_member_count = n;
  g_members_taken = true;
}

// The posted job, wherever it runs.
void posted_job() {
  entity_jobs_run_all();
  g_members_taken = false;
}

void hosted_job(void*) { posted_job(); }

uint8_t& in_flight() { return g_worker ? g_worker->in_flight : g_in_flight_inline; }
bool hand_to_worker() { return entity_worker_threaded != 0 && g_worker != nullptr; }
}  // namespace

RandomMt19937& entity_worker_random() {
  static RandomMt19937* random = [] {
    static RandomMt19937 storage{};
    mt19937_seed(&storage, ec::kWorkerRandomSeed);
    return &storage;
  }();
  return *random;
}

EntityWorker* entity_worker_construct(void* storage) {
  auto* worker = new (storage) EntityWorker;
  worker_object_set_up(worker);
  return worker;
}

void entity_worker_thread_init() {
  if (worker_object_set_up(&entity_worker)) exit_thunk_register(&entity_worker_thread_exit, "entity_worker_thread");
}

int32_t EntityWorker::run() {
  thread_set_priority_affinity(ec::kWorkerCodeWord);
  thread_set_name(current_thread_id(), ec::kWorkerThreadName);
  for (;;) {
    phase_gate_arrive_wait_open(gate);
    if (stopping.load()) return 0;
    posted_job();
    phase_gate_arrive_wait_closed(gate);
  }
}

bool entity_worker_start() {
  if (g_worker) return true;
  mt19937_seed(&entity_worker_random(), mt19937_next(&game_random()));
  // A process that skipped start-up.
  entity_worker_thread_init();
  EntityWorker* worker = &entity_worker;
  worker->in_flight = g_in_flight_inline;
  worker->stopping = 0;
  g_worker = worker;
  if (thread_start(*worker)) return true;
  g_worker = nullptr;
  return false;
}

void entity_worker_stop() {
  if (!g_worker) return;
  if (in_flight()) entity_job_finish();
  // Parked at the open phase: opened once more, it sees the stop and ends.
  phase_gate_wait_arrivals(g_worker->gate);
  g_worker->stopping = 1;
  phase_gate_open(g_worker->gate);
  thread_join(*g_worker);
  thread_handle_close(*g_worker);
  // Closed again with no one arrived, so a later start finds it as new.
  phase_gate_close(g_worker->gate);
  g_worker->stopping = 0;
  g_worker = nullptr;
  g_in_flight_inline = 0;
}

uint8_t entity_worker_busy() { return in_flight(); }

void entity_job_post() {
  if (in_flight()) entity_job_finish();
  const bool threaded = hand_to_worker();
  if (threaded) phase_gate_wait_arrivals(g_worker->gate);
  in_flight() = 1;
  g_job_at = threaded ? JobAt::kPosted : JobAt::kInline;
  members_take();
  if (!threaded) posted_job();
}

void entity_job_launch() {
  if (!in_flight() || g_job_at != JobAt::kPosted || g_worker == nullptr) return;
  // A job of no members (the front end's, every frame) is done here at
  // once: waking the worker for it would cost more than the job.
  if (g_member_count == 0) {
    posted_job();
    g_job_at = JobAt::kInline;
    return;
  }
  g_job_at = JobAt::kWorker;
  phase_gate_open(g_worker->gate);
}

void entity_job_start() {
  entity_job_post();
  entity_job_launch();
}

bool entity_job_host(const EntityJobHost& host) {
  if (!in_flight() || g_job_at != JobAt::kPosted || !host.take || !host.wait) return false;
  const uint32_t ticket = host.take(&hosted_job, nullptr);
  if (ticket == 0) return false;
  g_job_at = JobAt::kHost;
  g_host_ticket = ticket;
  g_host_wait = host.wait;
  return true;
}

void entity_job_finish() {
  if (!in_flight()) {
    if (!entity_job_prime) return;
    entity_job_prime = 0;
    entity_job_start();
  }
  const JobAt at = g_worker != nullptr ? g_job_at : JobAt::kInline;
  // Taken by no one: waking the worker now would only make this wait.
  if (at == JobAt::kPosted) posted_job();
  if (at == JobAt::kHost) g_host_wait(g_host_ticket);
  if (at == JobAt::kWorker) phase_gate_wait_arrivals_b(g_worker->gate);
  in_flight() = 0;
  g_job_at = JobAt::kInline;
  if (at == JobAt::kWorker) phase_gate_close(g_worker->gate);
  frame_done_mark_1_set();
}

void entity_jobs_run_all() {
  entity_grid_copy_take();
  entity_jobs_walk();
  entity_grid_copy_drop();
}

namespace {
// One member's requested queries, in their order.
[[gnu::always_inline]] inline void run_requests(Entity* e) {
  // Most members ask for nothing, which their states tell without the line
  // of their flags; a query changes no member's states but its searcher's
  // own, which is passed by then.
  if (e->query_state != 1 && e->linked_query_state != 1 && e->solid_query_state != 1) return;
  if (e->flags & (kObjectQueued | kObjectParticipant)) return;
  if (e->query_state == 1) {
    e->query_state = 2;
    entity_grid_query_job(e, e->query_radius, e->query_strength);
  }
  if (e->linked_query_state == 1) {
    e->linked_query_state = 2;
    entity_grid_query_job_linked(e, e->query_radius, e->query_strength, e->owner_link);
  }
  if (e->solid_query_state == 1) {
    e->solid_query_state = 2;
    entity_grid_query_job_solid(e, e->query_radius, e->query_strength);
  }
}
}  // namespace

void entity_jobs_walk() {
  if (g_members_taken) {
    // The query states of the members some places ahead are asked for
    // while this one's queries run (the flags are read only for those that
    // ask, which are few).
    Entity* const* at = g_members.data();
    Entity* const* const end = at + g_member_count;
    for (; at != end; ++at) {
      __builtin_prefetch(&at[kMembersAhead]->query_state);
      run_requests(*at);
    }
    return;
  }
  const OwningObjectList& list = entity_list();
  for (ObjectListNode* node = list.next; node->owner; node = node->next) {
    auto* e = static_cast<Entity*>(node->owner);
    // The list's order is not the memory's: the flags and the query states
    // of the member after the next are asked for while this one's queries
    // run (at the end the head's neighbourhood is asked for, which does no
    // harm).
    if (node->next->owner) {
      const auto* base = reinterpret_cast<const char*>(e);
      const char* after = object_walk_after_next(node);
      __builtin_prefetch(node->next->next);
      __builtin_prefetch(after + (reinterpret_cast<const char*>(&e->flags) - base));
      __builtin_prefetch(after + (reinterpret_cast<const char*>(&e->query_state) - base));
    }
    run_requests(e);
  }
}

}  // namespace vantor
