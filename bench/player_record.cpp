// Flush, write, read and load of one player record through the scheduler and
// the content storage on disk.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_work_dir.h"
#include "data/records/player_record.h"
#include "data/records/save_scheduler.h"
#include "kiln/xam/content.h"
#include "online/platform/platform_save.h"

namespace {

void BM_RecordFlushWriteReadLoad(benchmark::State& state) {
  const vantor::bench::BenchWorkDir work_dir("vantor_bench_record");
  const std::filesystem::path& root = work_dir.path();
  if (root.empty()) return state.SkipWithError("the work folder could not be made");
  kiln::xam::content_set_user_data_root(root);
  vantor::PlayerRecordSet set;
  vantor::record_set_construct(set);
  vantor::profile_reset_all(set);
  vantor::ContentSavePlatform platform;
  platform.set_mode(vantor::ContentSavePlatform::Mode::Immediate);
  vantor::SaveScheduler& s = vantor::save_scheduler();
  s.reset_state();
  s.records = &set;
  s.platform = &platform;
  // A new player's record: nothing stored to keep.
  vantor::profile_slot_start_over(0);
  uint32_t n = 0;
  for (auto _ : state) {
    set.records[0].set_u32(vantor::rec::credits, ++n);
    set.dirty[0] = 1;
    vantor::profile_slot_flush(set, 0);
    vantor::profile_slot_load(0);
    if (s.save_result != 0 || s.load_result != 0) state.SkipWithError("transfer failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * vantor::kRecordSize));
  s.reset_state();
  s.records = nullptr;
  s.platform = nullptr;
}
// The transfer waits on the disk: its throughput is from wall time.
BENCHMARK(BM_RecordFlushWriteReadLoad)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
