/*
 * Times a work queue whose items do nothing, so that the figures show the cost of posting, the
 * hand-over to the worker and the completion. The loops call work_queue_complete_pending until
 * g_done, which the completions raise, shows that the posted work has come back.
 */
#include <benchmark/benchmark.h>

#include <atomic>

#include "platform/threads/work_queue.h"

namespace {

using namespace vantor;

std::atomic<int> g_done{0};

void work(void*) {}
void complete(void*) { g_done.fetch_add(1, std::memory_order_relaxed); }

// One item at a time: post, wait for the worker, run its completion.
void BM_WorkQueuePostToCompletion(benchmark::State& state) {
  WorkQueueHolder holder;
  work_queue_start(&holder);
  WorkItem item;
  work_item_set(item, work, complete, nullptr, 0);
  for (auto _ : state) {
    int before = g_done.load(std::memory_order_relaxed);
    work_queue_post(&holder, &item);
    while (g_done.load(std::memory_order_relaxed) == before) work_queue_complete_pending(&holder);
  }
  work_queue_stop(&holder);
}
BENCHMARK(BM_WorkQueuePostToCompletion)->UseRealTime();

// Batches of 500 items posted back to back, then drained.
void BM_WorkQueueThroughput(benchmark::State& state) {
  constexpr int kBatch = 500;
  WorkQueueHolder holder;
  work_queue_start(&holder);
  WorkItem item;
  work_item_set(item, work, complete, nullptr, 0);
  for (auto _ : state) {
    // The counter runs on across iterations and is not reset, so the target is relative to its
    // present value: with 1500 done, the drain ends at 2000.
    int target = g_done.load(std::memory_order_relaxed) + kBatch;
    for (int i = 0; i < kBatch; ++i) work_queue_post(&holder, &item);
    while (g_done.load(std::memory_order_relaxed) < target) work_queue_complete_pending(&holder);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kBatch);
  work_queue_stop(&holder);
}
BENCHMARK(BM_WorkQueueThroughput)->UseRealTime();

}  // namespace
