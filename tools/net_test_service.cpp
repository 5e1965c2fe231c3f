// The loopback test service of the online link as a program, for runs by
// hand: it listens on 127.0.0.1 at the given port (21020 by default, the
// remap of the title server's port 1020) and serves until interrupted. On
// the second port (21080 by default, the remap of port 80) it takes the
// title's event reports, answers each with 200 and prints its event name and
// the address it was posted to. Its record store keeps leaderboards, and its
// session directory the sessions its client publishes.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/http_service.h"
#include "support/loopback_records.h"
#include "support/loopback_service.h"
#include "support/loopback_sessions.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

long port_argument(int argc, char** argv, int index, long fallback) {
  return argc > index ? std::strtol(argv[index], nullptr, 10) : fallback;
}

// The report's first line up to its protocol, and the event name of its body.
std::string report_line(const std::string& request) {
  const std::string first = request.substr(0, request.find(" HTTP/"));
  const size_t at = request.find("\"eventName\":\"");
  if (at == std::string::npos) return first;
  const size_t start = at + 13;
  return request.substr(start, request.find('"', start) - start) + " " + first;
}

}  // namespace

int main(int argc, char** argv) {
  const long port = port_argument(argc, argv, 1, 21020);
  const long report_port = port_argument(argc, argv, 2, 21080);
  if (port <= 0 || port > 65535 || report_port <= 0 || report_port > 65535 || report_port == port) {
    std::fprintf(stderr, "usage: %s [port [report port]]\n", argv[0]);
    return 2;
  }
  std::signal(SIGINT, [](int) { g_stop = 1; });
  std::signal(SIGTERM, [](int) { g_stop = 1; });
  vantor::testing::LoopbackService service(&vantor::testing::tiger_check_value, uint16_t(port));
  // Every board starts with three players above the stand-in's own.
  vantor::testing::LoopbackRecords records(&service);
  records.add_row(vantor::testing::LoopbackRecords::kAnyBoard, {0xE000000000000101ull, 900000, "Aster", "", {}, 60});
  records.add_row(vantor::testing::LoopbackRecords::kAnyBoard, {0xE000000000000103ull, 700000, "Cobalt", "", {}, 120});
  records.add_row(vantor::testing::LoopbackRecords::kAnyBoard, {0xE000000000000105ull, 500000, "Ember", "", {}, 180});
  // The title's document of keyed texts.
  records.set_title_document("title_texts", "application/json", "{\"service_greeting\":\"Loopback service\"}");
  // Sessions its client publishes are listed until the client goes.
  vantor::testing::LoopbackSessions sessions;
  sessions.install(&service);
  vantor::testing::HttpService reports{uint16_t(report_port)};
  if (reports.port() != report_port) {
    std::fprintf(stderr, "the report port %ld is taken\n", report_port);
    return 1;
  }
  reports.set(vantor::testing::HttpService::kReply, 200, "{}");
  std::printf("loopback service on 127.0.0.1:%u, event reports on 127.0.0.1:%u\n", service.port(), reports.port());
  std::fflush(stdout);
  uint32_t clients = 0;
  size_t reported = 0;
  while (!g_stop) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto seen = service.seen();
    // Told once the client's hello has been read.
    if (seen.clients != clients && !seen.hello.empty()) {
      clients = seen.clients;
      std::printf("client %u: hello %s\n", clients, seen.hello_valid ? "valid" : "refused");
      std::fflush(stdout);
    }
    const auto requests = reports.requests();
    for (; reported < requests.size(); ++reported) {
      std::printf("report %zu: %s\n", reported + 1, report_line(requests[reported]).c_str());
      std::fflush(stdout);
    }
  }
  return 0;
}
