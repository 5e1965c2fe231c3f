/*
 * Derives server time from one stored pair of readings, the server's time and the local time when
 * the poll saw it; until that pair exists the local time passes through.
 */
#include "core/session/online_time.h"

namespace vantor {

uint64_t online_time_now(const OnlineTime& t, uint64_t time_now) {
  if (!t.time_base_valid) return time_now;
  // With local_base 1000 and server_time 5000, a time_now of 1010 gives 5010.
  return time_now - t.local_base + uint64_t(t.server_time);
}

void online_time_query_start(OnlineTime& t, std::shared_ptr<ServerTimeQuery> query) {
  t.time_query = std::move(query);
}

void online_time_query_poll(OnlineTime& t, int32_t& request_status, uint64_t time_now) {
  if (!t.time_query) {
    request_status = 3;
    return;
  }
  int32_t state = t.time_query->query_state();
  if (state == 2) {
    t.server_time = t.time_query->server_seconds();
    t.time_base_valid = 1;
    t.local_base = time_now;
    request_status = 3;
  } else if (state >= 3 && state <= 5) {
    request_status = 3;
  }
}

}  // namespace vantor
