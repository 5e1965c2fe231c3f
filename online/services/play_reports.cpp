#include "online/services/play_reports.h"

#include "core/session/session_helpers.h"
#include "online/services/online_services.h"

namespace vantor {

namespace {
std::vector<std::string> g_log;

// The menu and every play report for as long as the title runs: only the
// last calls are kept.
void note(std::string call) {
  if (g_log.size() == kPlayReportsKept) g_log.erase(g_log.begin());
  g_log.push_back(std::move(call));
}
}  // namespace

void platform_play_presence(int32_t slot) { note("presence " + std::to_string(slot)); }

void platform_request_after_play(int32_t slot) { note("after_play " + std::to_string(slot)); }

void platform_noop(const char*, const void*) {}

void online_session_end(OnlineServices* services) {
  if (!services || !online_game_session(&services->record)) return;
  note("session_end");
  online_services_end_session(services);
}

const std::vector<std::string>& play_reports_log() { return g_log; }
void play_reports_log_clear() { g_log.clear(); }

}  // namespace vantor
