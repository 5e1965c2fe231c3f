// The loopback test service of the online link as a program, for runs by
// hand: it listens on 127.0.0.1 at the given port (21020 by default, the
// remap of the title server's port 1020) and serves until interrupted. On
// the second port (21080 by default, the remap of port 80) it takes the
// title's event reports, answers each with 200 and prints its event name and
// the address it was posted to. Its record store keeps leaderboards, and its
// session directory the sessions its client publishes. It serves one title
// at a time: a third port serves a second title instance (net_instance 1,
// its port 1020 remapped there), with a record store of its own and the
// same session directory, so either may host and the other join. Each client is sent
// the public half of a key pair made at start and the hosts of the named
// services, which `--alias=NAME=N[,N...]` sets to 127.0.0.N (N from 1 to
// 254), so no alias reaches past the machine. A port it cannot take ends it
// with exit code 1 and the port named; a client that sends what it cannot
// read (a refused hello, a frame over the size limit, a frame left
// unfinished) is dropped, and the log gives the count and the first bytes in
// hex, never the bytes themselves. Each client is served on its own, so one
// that stalls keeps no other off its port, and the services keep only their
// newest requests: the log counts those it could not show.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/hex_text.h"
#include "support/http_service.h"
#include "support/loopback_records.h"
#include "support/loopback_service.h"
#include "support/loopback_sessions.h"
#include "support/test_keys.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

using Aliases = std::map<std::string, std::vector<std::string>>;

// NAME=N[,N...] into NAME -> 127.0.0.N...; false when a part is missing or
// a number is not 1-254.
bool alias_argument(const std::string& text, Aliases* aliases) {
  const size_t eq = text.find('=');
  if (eq == 0 || eq == std::string::npos || eq + 1 >= text.size()) return false;
  std::vector<std::string> hosts;
  const char* at = text.c_str() + eq + 1;
  for (;;) {
    char* end = nullptr;
    const long n = std::strtol(at, &end, 10);
    if (end == at || n < 1 || n > 254 || (*end != ',' && *end != '\0')) return false;
    hosts.push_back("127.0.0." + std::to_string(n));
    if (*end == '\0') break;
    at = end + 1;
  }
  (*aliases)[text.substr(0, eq)] = hosts;
  return true;
}

// What a client sent that is not taken, as the log shows it: never the raw
// bytes, which could be anything, but their count and the first few in hex.
std::string refused_bytes(uint64_t count, const uint8_t* first, size_t n) {
  return std::to_string(count) + " bytes not understood: " +
         vantor::testing::hex(first, std::min(n, vantor::testing::LoopbackService::kRefusedPrefix));
}

bool printable(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) return false;
  return !text.empty();
}

// The report's first line up to its protocol, and the event name of its
// body; a request that is not a printable post is shown as refused bytes.
std::string report_line(const std::string& request) {
  const std::string first = request.substr(0, request.find(" HTTP/"));
  const auto* bytes = reinterpret_cast<const uint8_t*>(request.data());
  if (first.size() == request.size() || first.rfind("POST ", 0) != 0 || !printable(first))
    return refused_bytes(request.size(), bytes, request.size());
  const size_t at = request.find("\"eventName\":\"");
  if (at == std::string::npos) return first;
  const size_t start = at + 13;
  const std::string name = request.substr(start, request.find('"', start) - start);
  return (printable(name) ? name : "(unreadable event name)") + " " + first;
}

const char* refusal_reason(vantor::testing::LoopbackService::Refusal::Reason reason) {
  switch (reason) {
    case vantor::testing::LoopbackService::Refusal::kBadHello: return "its hello is refused";
    case vantor::testing::LoopbackService::Refusal::kOversizedFrame: return "a frame over the size limit";
    case vantor::testing::LoopbackService::Refusal::kStalled: return "an unfinished frame";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> ports;
  Aliases aliases;
  bool usable = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--alias=", 8) == 0) usable = usable && alias_argument(argv[i] + 8, &aliases);
    else ports.push_back(std::strtol(argv[i], nullptr, 10));
  }
  const long port = ports.size() > 0 ? ports[0] : 21020;
  const long report_port = ports.size() > 1 ? ports[1] : 21080;
  const long second_port = ports.size() > 2 ? ports[2] : 0;
  if (!usable || ports.size() > 3 || port <= 0 || port > 65535 || report_port <= 0 || report_port > 65535 ||
      report_port == port || second_port < 0 || second_port > 65535 || second_port == port ||
      second_port == report_port) {
    std::fprintf(stderr, "usage: %s [port [report port [second port]]] [--alias=NAME=N[,N...]]...\n", argv[0]);
    return 2;
  }
  const std::vector<uint8_t> public_key = vantor::testing::test_public_key_blob();
  if (public_key.empty()) {
    std::fprintf(stderr, "no key pair could be made\n");
    return 1;
  }
  std::signal(SIGINT, [](int) { g_stop = 1; });
  std::signal(SIGTERM, [](int) { g_stop = 1; });
  // Outlives the services, whose threads it serves: the sessions their
  // clients publish are listed until the client goes.
  vantor::testing::LoopbackSessions sessions;
  vantor::testing::LoopbackService service(&vantor::testing::tiger_check_value, uint16_t(port));
  if (service.port() != port) {
    std::fprintf(stderr, "the service port %ld cannot be taken\n", port);
    return 1;
  }
  vantor::testing::LoopbackRecords records(&service);
  std::unique_ptr<vantor::testing::LoopbackService> second;
  std::unique_ptr<vantor::testing::LoopbackRecords> second_records;
  if (second_port != 0) {
    second = std::make_unique<vantor::testing::LoopbackService>(&vantor::testing::tiger_check_value,
                                                                 uint16_t(second_port));
    if (second->port() != second_port) {
      std::fprintf(stderr, "the second title's port %ld cannot be taken\n", second_port);
      return 1;
    }
    second_records = std::make_unique<vantor::testing::LoopbackRecords>(second.get());
  }
  for (vantor::testing::LoopbackRecords* r : {&records, second_records.get()}) {
    if (r == nullptr) continue;
    // Every board starts with three players above the stand-in's own.
    r->add_row(vantor::testing::LoopbackRecords::kAnyBoard, {0xE000000000000101ull, 900000, "Aster", "", {}, 60});
    r->add_row(vantor::testing::LoopbackRecords::kAnyBoard, {0xE000000000000103ull, 700000, "Cobalt", "", {}, 120});
    r->add_row(vantor::testing::LoopbackRecords::kAnyBoard, {0xE000000000000105ull, 500000, "Ember", "", {}, 180});
    // The title's document of keyed texts.
    r->set_title_document("title_texts", "application/json", "{\"service_greeting\":\"Loopback service\"}");
    r->greet_with(public_key, aliases);
  }
  for (const auto& [name, hosts] : aliases)
    for (const std::string& host : hosts) std::printf("alias %s: %s\n", name.c_str(), host.c_str());
  sessions.install(&service);
  if (second) sessions.install(second.get());
  vantor::testing::HttpService reports{uint16_t(report_port)};
  if (reports.port() != report_port) {
    std::fprintf(stderr, "the report port %ld cannot be taken\n", report_port);
    return 1;
  }
  reports.set(vantor::testing::HttpService::kReply, 200, "{}");
  std::printf("loopback service on 127.0.0.1:%u, event reports on 127.0.0.1:%u\n", service.port(), reports.port());
  if (second) std::printf("second title's service on 127.0.0.1:%u\n", second->port());
  std::fflush(stdout);
  uint32_t clients = 0;
  uint64_t reported = 0;
  uint64_t refused[2] = {0, 0};
  while (!g_stop) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto seen = service.seen();
    // Told once the client's hello has been read.
    if (seen.clients != clients && !seen.hello.empty()) {
      clients = seen.clients;
      std::printf("client %u: hello %s\n", clients, seen.hello_valid ? "valid" : "refused");
      std::fflush(stdout);
    }
    vantor::testing::LoopbackService* served[2] = {&service, second.get()};
    for (int k = 0; k < 2; ++k) {
      if (served[k] == nullptr) continue;
      const auto other = k == 0 ? seen : served[k]->seen();
      // The service keeps only its newest refusals: those it no longer
      // holds are counted.
      const uint64_t oldest = other.refusals_total - other.refusals.size();
      if (refused[k] < oldest) {
        std::printf("%s%llu client refusals not kept\n", k == 0 ? "" : "second title's ",
                    static_cast<unsigned long long>(oldest - refused[k]));
        refused[k] = oldest;
      }
      for (; refused[k] < other.refusals_total; ++refused[k]) {
        const auto& r = other.refusals[size_t(refused[k] - oldest)];
        std::printf("%sclient %u dropped, %s: %s\n", k == 0 ? "" : "second title's ", r.client,
                    refusal_reason(r.reason), refused_bytes(r.bytes, r.prefix.data(), r.prefix.size()).c_str());
      }
    }
    // Only the reports not shown yet are copied out of the service.
    uint64_t first = 0;
    const auto requests = reports.requests_from(reported, &first);
    if (first > reported)
      std::printf("%llu reports not kept\n", static_cast<unsigned long long>(first - reported));
    reported = first;
    for (const std::string& request : requests)
      std::printf("report %llu: %s\n", static_cast<unsigned long long>(++reported), report_line(request).c_str());
    std::fflush(stdout);
  }
  return 0;
}
