// Calendar time on the server's clock once the server's time is known, on
// the console's own clock before.
#pragma once

#include <cstdint>
#include <memory>

namespace vantor {

// The network library's server-time query as the online services poll it.
class ServerTimeQuery {
 public:
  virtual ~ServerTimeQuery() = default;
  // 2 done; 3..5 ended without a time; anything else still running.
  virtual int32_t query_state() = 0;
  // The server's calendar seconds written by the reply.
  virtual uint32_t server_seconds() = 0;
};

// The online services' fields of this service.
struct OnlineTime {
  uint8_t time_base_valid = 0;
  uint32_t server_time = 0;
  uint64_t local_base = 0;
  std::shared_ptr<ServerTimeQuery> time_query;
};

uint64_t online_time_now(const OnlineTime& t, uint64_t time_now);
void online_time_query_start(OnlineTime& t, std::shared_ptr<ServerTimeQuery> query);
// Completes the request (status 3) once the query ended or when there is none.
void online_time_query_poll(OnlineTime& t, int32_t& request_status, uint64_t time_now);

}  // namespace vantor
