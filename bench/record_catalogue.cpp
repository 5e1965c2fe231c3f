// The record catalogue's costs per call: storing a record into an entry
// list of a few dozen players, and one pump step with a task queued.
#include <benchmark/benchmark.h>

#include <string>

#include "online/catalogue/record_catalogue.h"
#include "online/services/online_services.h"
#include "platform/system/startup.h"

namespace {

using namespace vantor;

void BM_StoreRecordIntoAnEntryList(benchmark::State& state) {
  RecordCatalogue catalogue;
  CatalogueRecord r;
  for (int i = 0; i < 40; ++i) {
    r.secondary_name = "player " + std::to_string(i);
    r.value = uint64_t(i * 37 % 101);
    catalogue.store_record(2, 7, r);
  }
  uint64_t n = 0;
  for (auto _ : state) {
    r.secondary_name = "player " + std::to_string(n % 40);
    r.value = n++ % 1000;
    catalogue.store_record(2, 7, r);
  }
}
BENCHMARK(BM_StoreRecordIntoAnEntryList);

// A task that never finishes: each step calls it once.
class SpinningTask : public CatalogueOperation {
 public:
  void start() override {
    state = 1;
    ++calls;
  }
  void update() override { ++calls; }
  uint64_t calls = 0;
};

class ReadyLink : public NetContextState {
 public:
  uint32_t net_context_state() const override { return kNetContextReady; }
};

void BM_CatalogueStepWithAQueuedTask(benchmark::State& state) {
  net_startup();
  OnlineServices* online = get_online_services();
  ReadyLink link;
  online->record.network.context = &link;
  RecordCatalogue catalogue;
  auto* task = new SpinningTask();
  record_catalogue_queue(&catalogue, task);
  for (auto _ : state) record_catalogue_step(&catalogue);
  if (task->calls == 0) state.SkipWithError("the task was never stepped");
  online->record.network.context = nullptr;
  online_services_delete(online);
  net_shutdown();
}
BENCHMARK(BM_CatalogueStepWithAQueuedTask);

}  // namespace
