#include "game/scoring/play_results.h"

namespace vantor {

namespace {
PlayResultsRuns g_runs;
}  // namespace

void play_results_init(PlayResults* results) { *results = PlayResults{}; }

void play_results_default(PlaySessionObject*) { ++g_runs.default_runs; }
void play_results_flow2(PlaySessionObject*) { ++g_runs.flow2; }
void play_results_flow3(PlaySessionObject*) { ++g_runs.flow3; }
void play_results_flow6(PlaySessionObject*) { ++g_runs.flow6; }
void play_results_match(PlaySessionObject*) { ++g_runs.match; }

const PlayResultsRuns& play_results_runs() { return g_runs; }
void play_results_runs_clear() { g_runs = PlayResultsRuns{}; }

}  // namespace vantor
