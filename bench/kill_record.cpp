// A kill's booking for a local player in a scoring mode: the counters, the
// points with the source's bonus, the popup with its grouped text. Sixteen
// kills of a 50-point victim per pass, by a source that gives no bonus (a
// shot's kind), one that does, or none; and the popup's text alone for a
// table of scores.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>

#include "core/shared/shared_object.h"
#include "core/text/number_format.h"
#include "entities/entity/entity.h"
#include "entities/participants/participant.h"
#include "game/play/play_state.h"
#include "game/scoring/kill_record.h"
#include "render/floating_messages/floating_messages.h"

namespace {
using namespace vantor;

void BM_KillRecordStats(benchmark::State& state) {
  play_state_reset_global();
  PlayState& ps = play_state();
  ps.settings.game_mode() = 4;
  ps.records[0].level = 1;
  ps.records[0].threshold_a() = std::numeric_limits<int64_t>::max() / 16;
  ps.records[0].threshold_b() = std::numeric_limits<int64_t>::max() / 16;
  const Vec4 owner_at{0.0f, 0.0f, 5.0f, 1.0f}, victim_at{3.0f, 0.0f, 2.0f, 1.0f};
  Participant owner(&owner_at, "");
  owner.type_number = 1;
  object_set_local(&owner.shared, true);
  owner.player_index = 0;
  owner.play_entry_index = 0;
  Entity victim(&victim_at, 2, "");
  const int32_t source_types[] = {17, 24};
  Entity source(&owner_at, source_types[state.range(0) == 1 ? 1 : 0], "");
  const HitRecord hit{state.range(0) == 2 ? nullptr : &source, &owner, 1, 0};
  for (auto _ : state) {
    for (int i = 0; i < 16; ++i) kill_record_stats(&hit, &victim);
    floating_texts_reset();
  }
  state.SetItemsProcessed(state.iterations() * 16);
  play_state_reset_global();
}
BENCHMARK(BM_KillRecordStats)->Arg(0)->Arg(1)->Arg(2);

void BM_PopupText(benchmark::State& state) {
  const int64_t values[] = {50,      250,     1000,     25000, 1000000, 123456789012, -1000,
                            std::numeric_limits<int64_t>::min()};
  char out[32];
  const size_t size = size_t(state.range(0));
  for (auto _ : state) {
    for (const int64_t v : values) benchmark::DoNotOptimize(format_number_grouped(out, size, v));
  }
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_PopupText)->Arg(32)->Arg(4);

}  // namespace
