/*
 * Provides the secure network layer's calls on loopback: instance N has address 127.0.0.(N+1), and
 * address records are derived from such an address. Registered key ids are kept in a book, and the
 * link layer is told when a peer is mapped with a key, when a key loses its last registration and
 * when an address is dropped. Random bytes come from the system unless a seed was set. Setters
 * change the answers of some calls for tests, and the state they share is held in atomics or
 * behind a mutex.
 */
#include "kiln/kernel/xnet.h"

#include <arpa/inet.h>
#include <sys/random.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "kiln/cvar/cvar.h"
#include "kiln/kernel/kernel_objects.h"
#include "kiln/kernel/xnet_link.h"

namespace kiln::kernel {

namespace {

constexpr uint16_t kTitlePort = 1000;
// With 2, the first two title address queries answer pending and the third gets the real answer.
constexpr uint32_t kDefaultPendingPolls = 2;

std::atomic<uint32_t> g_instance{0};
std::atomic<uint32_t> g_pending_polls{kDefaultPendingPolls};
std::atomic<uint32_t> g_answer{kXnetGetXnAddrReady};
std::atomic<uint32_t> g_unregister_count{0};
std::atomic<bool> g_server_to_in_addr_failure{false};
std::atomic<bool> g_dns_stall{false};

struct KeyBook {
  std::mutex mutex;
  // One entry per registration, so the same id can be present more than once.
  std::vector<XNKID> keys;
};
KeyBook& keys() {
  static KeyBook book;
  return book;
}

// The platform's random bytes come from the operating system: session keys,
// connection ids and nonces must not be guessable from another process's
// run. Only an explicit seed (tests, repeatable runs) switches to the
// seeded generator.
struct RandomSource {
  std::mutex mutex;
  bool seeded = false;
  uint32_t seed = 0;
  // Drawing from the engine changes it, so draws need the mutex as much as seeding does.
  std::mt19937 engine;
};
RandomSource& random_source() {
  static RandomSource source;
  return source;
}

// The whole text as a decimal number; false when anything else is in it.
bool parse_decimal(const std::string& v, unsigned long* n) {
  char* end = nullptr;
  *n = std::strtoul(v.c_str(), &end, 10);
  // The first test rejects text without a number, the second rejects trailing characters as in
  // "12x".
  return end != v.c_str() && *end == '\0';
}

cvar::FlagRegistrar g_instance_flag([] {
  cvar::FlagEntry e;
  e.name = "net_instance";
  e.type = cvar::FlagType::kUint32;
  e.group = "Network";
  e.help = "This instance's number N: its address is 127.0.0.(N+1) and its hardware bytes end in N+1.";
  e.validator = [](const std::string& v) {
    unsigned long n = 0;
    // The limit keeps the last address byte at 254 or below.
    return parse_decimal(v, &n) && n <= 253;
  };
  // Carries its own copy of the validator, so a value is checked even when the setter is called
  // directly.
  e.setter = [valid = e.validator](const std::string& v) {
    unsigned long n = 0;
    if (!valid(v) || !parse_decimal(v, &n)) return false;
    g_instance = uint32_t(n);
    return true;
  };
  e.getter = [] { return std::to_string(g_instance.load()); };
  e.on_applied = [] {};
  e.lifecycle = cvar::kLifecycleStartup;
  e.default_value = "0";
  return e;
}());

cvar::FlagRegistrar g_seed_flag([] {
  cvar::FlagEntry e;
  e.name = "net_seed";
  e.type = cvar::FlagType::kUint32;
  e.group = "Network";
  e.help = "Seed of the secure network's random bytes, for repeatable runs; unset, they come from the system.";
  e.validator = [](const std::string& v) {
    unsigned long n = 0;
    // unsigned long can be wider than 32 bits, so the upper limit is tested explicitly. Empty text
    // is valid and means no seed.
    return v.empty() || (parse_decimal(v, &n) && n <= 0xFFFFFFFFul);
  };
  e.setter = [validator = e.validator](const std::string& v) {
    if (!validator(v)) return false;
    if (v.empty()) {
      NetUseSystemRandom();
      return true;
    }
    unsigned long n = 0;
    parse_decimal(v, &n);
    NetSeedRandom(uint32_t(n));
    return true;
  };
  // Returns empty text when unseeded, which differs from a seed of "0" and can be fed back to the
  // setter.
  e.getter = [] {
    std::lock_guard<std::mutex> lock(random_source().mutex);
    return random_source().seeded ? std::to_string(random_source().seed) : std::string();
  };
  e.on_applied = [] {};
  e.lifecycle = cvar::kLifecycleStartup;
  e.default_value = "";
  return e;
}());

XNADDR address_for(uint32_t ina_network_order) {
  XNADDR x;
  x.ina = ina_network_order;
  x.ina_online = ina_network_order;
  // The title's own port number, not the remapped one; remapping happens at the socket calls.
  x.port_online = htons(kTitlePort);
  const uint32_t host = ntohl(ina_network_order);
  x.enet[0] = 0x02;
  x.enet[5] = uint8_t(host & 0xFF);
  return x;
}

bool is_loopback(uint32_t ina_network_order) { return (ntohl(ina_network_order) >> 24) == 127; }

}  // namespace

// Copies field by field, so struct padding does not matter: 4 + 4 + 2 + 6 + 20 = 36 bytes. Address
// and port are already in network order and are not swapped. The offsets must match
// xnaddr_from_bytes.
void xnaddr_to_bytes(const XNADDR& x, uint8_t out[36]) {
  std::memcpy(out, &x.ina, 4);
  std::memcpy(out + 4, &x.ina_online, 4);
  std::memcpy(out + 8, &x.port_online, 2);
  std::memcpy(out + 10, x.enet, 6);
  std::memcpy(out + 16, x.online, 20);
}

void xnaddr_from_bytes(const uint8_t in[36], XNADDR* x) {
  std::memcpy(&x->ina, in, 4);
  std::memcpy(&x->ina_online, in + 4, 4);
  std::memcpy(&x->port_online, in + 8, 2);
  std::memcpy(x->enet, in + 10, 6);
  std::memcpy(x->online, in + 16, 20);
}

uint32_t NetInstanceIndex() { return g_instance.load(); }
void NetSetInstance(uint32_t index) { g_instance = index; }
// The index is added in host order before the swap: instance 1 gives 0x7F000002, which is
// 127.0.0.2.
uint32_t NetInstanceAddress() { return htonl(0x7F000001u + g_instance.load()); }

void NetSetTitleAddressPolls(uint32_t polls) { g_pending_polls = polls; }
// Zero restores the ready answer.
void NetSetTitleAddressAnswer(uint32_t flags) { g_answer = flags ? flags : kXnetGetXnAddrReady; }
uint32_t NetUnregisterInAddrCount() { return g_unregister_count.load(); }

uint32_t NetRegisteredKeyCount() {
  std::lock_guard<std::mutex> lock(keys().mutex);
  return uint32_t(keys().keys.size());
}

// Seeding again with the same value restarts the same byte sequence.
void NetSeedRandom(uint32_t seed) {
  std::lock_guard<std::mutex> lock(random_source().mutex);
  random_source().engine.seed(seed);
  random_source().seed = seed;
  random_source().seeded = true;
}

void NetUseSystemRandom() {
  std::lock_guard<std::mutex> lock(random_source().mutex);
  random_source().seeded = false;
  random_source().seed = 0;
}

bool NetRandomIsSeeded() {
  std::lock_guard<std::mutex> lock(random_source().mutex);
  return random_source().seeded;
}

uint32_t NetDll_XNetGetTitleXnAddr(uint32_t caller, XNADDR* out) {
  uint32_t pending = g_pending_polls.load();
  // A failed exchange reloads pending, so concurrent callers each use up one poll and the count
  // stops at 0. After a successful exchange pending still holds the old, nonzero value.
  while (pending > 0 && !g_pending_polls.compare_exchange_weak(pending, pending - 1)) {
  }
  if (pending > 0) return kXnetGetXnAddrPending;
  const uint32_t answer = g_answer.load();
  // The record is left untouched while the answer is pending or one of these two values.
  if (out && answer != kXnetGetXnAddrNone && answer != 0x8000) *out = address_for(NetInstanceAddress());
  return answer;
}

// The pair's IN_ADDR is the peer's own address here; the key id it was
// mapped with is the one its link is set up under.
int32_t NetDll_XNetXnAddrToInAddr(uint32_t caller, const XNADDR* xnaddr, const XNKID* kid, uint32_t* in_addr) {
  if (!xnaddr || !in_addr) return -1;
  *in_addr = xnaddr->ina;
  if (kid) LinkNoteKey(xnaddr->ina, *kid);
  return 0;
}

// A title server is no console: mapping it sets up no link.
int32_t NetDll_XNetTsAddrToInAddr(uint32_t caller, const XNADDR* tsaddr, uint32_t service_id, const XNKID* kid,
                                  uint32_t* in_addr) {
  if (!tsaddr || !in_addr) return -1;
  *in_addr = tsaddr->ina;
  return 0;
}

int32_t NetDll_XNetInAddrToXnAddr(uint32_t caller, uint32_t in_addr, XNADDR* xnaddr, XNKID* kid) {
  if (!is_loopback(in_addr)) return -1;
  if (xnaddr) *xnaddr = address_for(in_addr);
  // The key the peer's link runs under; no link, no key.
  if (kid && !LinkKeyOf(in_addr, kid)) *kid = XNKID{};
  return 0;
}

int32_t NetDll_XNetInAddrToString(uint32_t caller, uint32_t in_addr, char* buffer, int32_t size) {
  if (!buffer || size <= 0) return -1;
  in_addr_t a = in_addr;
  char text[INET_ADDRSTRLEN];
  if (!inet_ntop(AF_INET, &a, text, sizeof text)) return -1;
  if (int32_t(std::strlen(text)) >= size) return -1;
  std::memcpy(buffer, text, std::strlen(text) + 1);
  return 0;
}

// Returns at once; progress is read through NetDll_XNetGetConnectStatus.
int32_t NetDll_XNetConnect(uint32_t caller, uint32_t in_addr) {
  LinkRetry(in_addr);
  return 0;
}

// Peers on loopback count as connected while their link is set up or being
// set up (its first datagrams carry the key); a refused link is lost.
uint32_t NetDll_XNetGetConnectStatus(uint32_t caller, uint32_t in_addr) {
  if (!is_loopback(in_addr)) return 0;
  // An address without a link keeps this value and so gives 2, like one whose link is pending.
  LinkState state = LinkState::kPending;
  return LinkStateOf(in_addr, &state) && state == LinkState::kRefused ? 3 : 2;
}

int32_t NetDll_XNetRegisterKey(uint32_t caller, const XNKID* kid, const XNKEY* key) {
  if (!kid) return -1;
  std::lock_guard<std::mutex> lock(keys().mutex);
  // The id is added even if already present, so an id registered twice must be unregistered twice.
  // The key itself is not stored.
  keys().keys.push_back(*kid);
  return 0;
}

bool NetKeyRegistered(const XNKID& kid) {
  std::lock_guard<std::mutex> lock(keys().mutex);
  for (const XNKID& k : keys().keys)
    if (std::memcmp(k.ab, kid.ab, 8) == 0) return true;
  return false;
}

int32_t NetDll_XNetUnregisterKey(uint32_t caller, const XNKID* kid) {
  if (!kid) return -1;
  std::lock_guard<std::mutex> lock(keys().mutex);
  auto& list = keys().keys;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (std::memcmp(it->ab, kid->ab, 8) == 0) {
      // Removes a single registration and leaves the loop, since erasing invalidates the iterator.
      // LinkDropKey runs with the book's mutex held, so nothing it calls on this thread may lock
      // the book again.
      list.erase(it);
      // The links under a key no longer registered are set up again, and refused.
      if (std::none_of(list.begin(), list.end(), [kid](const XNKID& k) { return std::memcmp(k.ab, kid->ab, 8) == 0; }))
        LinkDropKey(*kid);
      return 0;
    }
  }
  return -1;
}

int32_t NetDll_XNetRandom(uint32_t caller, uint8_t* buffer, uint32_t length) {
  if (!buffer && length) return -1;
  std::lock_guard<std::mutex> lock(random_source().mutex);
  if (random_source().seeded) {
    // One draw per byte, so two requests of 4 bytes yield the same sequence as one of 8.
    for (uint32_t i = 0; i < length; ++i) buffer[i] = uint8_t(random_source().engine() >> 24);
    return 0;
  }
  uint32_t filled = 0;
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
  // continues from what is filled.
  while (filled < length) {
    const ssize_t n = getrandom(buffer + filled, length - filled, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    filled += uint32_t(n);
  }
  // If getrandom fails, the rest comes from the standard library's random device.
  if (filled < length) {
    std::random_device device;
    for (; filled < length; ++filled) buffer[filled] = uint8_t(device());
  }
  return 0;
}

int32_t NetDll_XNetServerToInAddr(uint32_t caller, uint32_t in_addr, uint32_t service_id, uint32_t* out) {
  if (!out) return -1;
  if (g_server_to_in_addr_failure.load()) return -1;
  *out = in_addr;
  return 0;
}

void SetServerToInAddrFailure(bool fail) { g_server_to_in_addr_failure.store(fail); }
void SetDnsLookupStall(bool stall) { g_dns_stall.store(stall); }

int32_t NetDll_XNetUnregisterInAddr(uint32_t caller, uint32_t in_addr) {
  // Counts calls, whether or not the address had a link.
  g_unregister_count.fetch_add(1);
  LinkDrop(in_addr);
  return 0;
}

int32_t NetDll_XNetQosRelease(uint32_t caller, void* qos) { return 0; }

uint32_t NetDll_inet_addr(const char* text) {
  if (!text) return 0xFFFFFFFFu;
  in_addr a{};
  if (inet_pton(AF_INET, text, &a) != 1) return 0xFFFFFFFFu;
  return a.s_addr;
}

int32_t NetDll_XNetDnsLookup(uint32_t caller, const char* name, X_HANDLE event, XNDNS** record) {
  if (!record) return -1;
  auto* r = new XNDNS;
  // The record stays in progress and the event is not set, so a waiter keeps waiting.
  if (g_dns_stall.load()) {
    r->status = kDnsInProgress;
    *record = r;
    return 0;
  }
  // Any non-empty name resolves to 127.0.0.1. A null or empty one still returns 0, with the
  // failure in the record's status.
  r->status = name && *name ? 0 : 11001;
  r->count = r->status == 0 ? 1 : 0;
  r->addresses[0] = htonl(0x7F000001u);
  *record = r;
  // Set after the record is stored, so a woken thread finds it complete.
  if (event) NtSetEvent(event, nullptr);
  return 0;
}

int32_t NetDll_XNetDnsRelease(uint32_t caller, XNDNS* record) {
  // The lookup allocated the record and the caller owns it until this call.
  delete record;
  return 0;
}

X_HANDLE NetDll_WSACreateEvent() {
  X_HANDLE handle = 0;
  // A notification event stays signalled until NetDll_WSAResetEvent clears it; it starts
  // unsignalled.
  if (NtCreateEvent(&handle, nullptr, kNotificationEvent, false) != X_STATUS_SUCCESS) return 0;
  return handle;
}

bool NetDll_WSACloseEvent(X_HANDLE event) { return event && NtClose(event) == X_STATUS_SUCCESS; }

bool NetDll_WSAResetEvent(X_HANDLE event) { return event && NtClearEvent(event) == X_STATUS_SUCCESS; }

}  // namespace kiln::kernel
