/*
 * Brings the network up, runs it pass by pass and drains it again, all on one NetSingleton.
 * Starting copies the settings, binds a socket and makes an endpoint, but the connection host
 * waits until polling gets a title address from the platform. title_address_state carries that
 * progress: 0 before a start or after a shutdown, 1 while waiting, 2 once the host runs and -1
 * when the network stays off. After that the pump, links and update steps drive the host, and
 * shutdown repeats the same three until it stops. The secure address table is separate
 * bookkeeping, and address_lock guards it.
 */
#include "net/p2p/net_singleton.h"

#include <algorithm>
#include <iterator>

#include "kiln/kernel/xnet.h"
#include "net/core/net_log.h"
#include "net/net_constants.h"

namespace vantor {

namespace nc = net_constants;
namespace kk = kiln::kernel;

NetSettings::NetSettings() { net_settings_construct(this); }

NetSettings::~NetSettings() {
  // The array is raw memory from net_alloc filled by placement new, so only the first
  // addresses_count slots hold objects and their destructors must run by hand before the block is
  // freed.
  for (uint32_t i = 0; i < addresses_count; ++i) addresses[i].~NetSockAddr();
  net_free(addresses);
  strlist_clear(&names);
}

// Leaves the three address array fields as they are; for the constructor these are the null and
// zeros of the member initialisers.
void net_settings_construct(NetSettings* s) {
  s->settings_flag = 0;
  s->port = nc::kSettingsPort;
  s->socket = nullptr;
  strlist_clear(&s->names);
  for (const char* name : nc::kSettingsNames) strlist_push_text(&s->names, name);
  s->second_port = nc::kSettingsSecondPort;
  sockaddr_init_port0(&s->bind_address);
  s->option_word_a = 1;
  s->option_byte = 1;
  s->option_word_b = 0;
  endpoint_settings_default(&s->endpoint_settings);
  host_config_init(&s->manager_options);
}

void net_settings_assign(NetSettings* d, const NetSettings* s) {
  // Without this test a self-assignment would destroy the address elements it is about to copy.
  if (d == s) return;
  d->settings_flag = s->settings_flag;
  d->port = s->port;
  // Only the pointer is copied. Once a singleton has started with these settings, its shutdown
  // closes and deletes the socket, including one the caller supplied.
  d->socket = s->socket;
  strlist_assign(&d->names, s->names);
  d->second_port = s->second_port;
  for (uint32_t i = 0; i < d->addresses_count; ++i) d->addresses[i].~NetSockAddr();
  d->addresses_count = 0;
  // The old elements are gone by now, so the block can be replaced without moving anything. With
  // capacity 4, a source of 3 addresses reuses the block, while one of 6 with capacity 8 gets a
  // new block of 8. If the allocation fails the capacity becomes 0 and the loop below copies
  // nothing.
  if (d->addresses_capacity < s->addresses_count) {
    net_free(d->addresses);
    d->addresses = static_cast<NetSockAddr*>(net_alloc(uint32_t(sizeof(NetSockAddr)) * s->addresses_capacity));
    d->addresses_capacity = d->addresses ? s->addresses_capacity : 0;
  }
  for (uint32_t i = 0; i < s->addresses_count && i < d->addresses_capacity; ++i) {
    new (&d->addresses[i]) NetSockAddr(s->addresses[i]);
    d->addresses_count = i + 1;
  }
  d->bind_address = s->bind_address;
  d->option_word_a = s->option_word_a;
  d->option_byte = s->option_byte;
  d->option_word_b = s->option_word_b;
  d->endpoint_settings = s->endpoint_settings;
  d->manager_options = s->manager_options;
}

NetSingleton::NetSingleton() { net_mutex_init(&address_lock); }

NetSingleton::~NetSingleton() {
  net_singleton_shutdown(this);
  net_close_handle_forward(&address_lock);
}

namespace {
NetSideObject* make_singleton() { return new NetSingleton; }
}  // namespace

void net_singleton_install_maker() { net_singleton_maker_set(&make_singleton); }

NetSingleton* net_singleton_instance() {
  net_singleton_install_maker();
  return static_cast<NetSingleton*>(net_singleton_get());
}

NetSingleton* net_singleton_existing() { return static_cast<NetSingleton*>(net_singleton_peek()); }

// Returns true even when the bind fails; the outcome is in title_address_state, 1 or -1. Expects a
// new or shut-down object, because the endpoint pointer is overwritten.
bool net_singleton_start(NetSingleton* s, const NetSettings* settings) {
  net_settings_assign(&s->settings, settings);
  if (!s->settings.socket) {
    s->settings.socket = new NetUdpTransport;
    if (s->settings.socket) s->settings.socket->udp_transport_open(0, 0, 0);
  }
  const int32_t bound =
      s->settings.socket ? s->settings.socket->udp_transport_bind_port(s->settings.port) : int32_t(kSockNoSocket);
  s->endpoint = new NetSecureEndpoint;
  // A socket that could not be bound is closed again (the bind said why):
  // no title address is asked for, and the title stays offline.
  s->title_address_state = bound == kSockOk ? 1 : -1;
  s->receive_failing = 0;
  net_lock(&s->address_lock);
  std::fill(std::begin(s->address_table), std::end(s->address_table), SecureAddressEntry{});
  s->address_count = 0;
  net_unlock(&s->address_lock);
  return true;
}

// Meant to be called repeatedly: only state 1 does any work, and each outcome except "still
// pending" leaves that state for good. Flags of 0 keep it waiting for the next call, 1 or 0x8000
// end at -1, and another value such as 2 goes on to open the endpoint and start the host.
void net_singleton_poll_title_address(NetSingleton* s) {
  if (s->title_address_state != 1) return;
  kk::XNADDR x;
  const uint32_t flags = kk::NetDll_XNetGetTitleXnAddr(1, &x);
  if (flags == 0) return;
  if (flags == 1 || flags == 0x8000) {
    s->title_address_state = -1;
    NET_LOG(1, nc::kChannelSingleton, "singleton: the platform has no title address (%u)", flags);
    return;
  }
  XnAddr bytes;
  kk::xnaddr_to_bytes(x, bytes.bytes);
  NetRef<NetPeerAddress> own = net_make<NetPeerAddress>(bytes, s->settings.port);
  NetEndpointSettings endpoint_settings;
  endpoint_settings_default(&endpoint_settings);
  // Without an open endpoint and a running host every pass would fail: the
  // network does not start, once, with its reason.
  if (!s->endpoint || !s->endpoint->endpoint_open(s->settings.socket, own, &endpoint_settings)) {
    s->title_address_state = -1;
    NET_LOG(1, nc::kChannelSingleton, "singleton: the endpoint could not be opened; the network stays off");
    return;
  }
  NetHostConfig options;
  host_config_init(&options);
  if (!conn_host_start(&s->transport_manager, s->endpoint, &options)) {
    // The endpoint was opened just above, so it is closed again to leave is_open at 0 for the
    // later shutdown.
    s->endpoint->endpoint_close();
    s->title_address_state = -1;
    NET_LOG(1, nc::kChannelSingleton, "singleton: the connection host could not start; the network stays off");
    return;
  }
  s->title_address_state = 2;
}

void net_title_address_get(NetRef<NetPeerAddress>* out, const NetSingleton* s) {
  if (s->endpoint) *out = s->endpoint->own_address;
  else out->reset();
}

int32_t net_title_address_state(const NetSingleton* s) { return s->title_address_state; }

bool net_step_manager_pump(NetSingleton* s) {
  // A pass fails on what strangers sent: its line shares their budget.
  NetRefusedLogScope refusals;
  const bool ok = conn_host_receive(&s->transport_manager);
  if (!ok && !s->receive_failing) NET_LOG(1, nc::kChannelSingleton, "singleton: the receive pass failed");
  // Remembering the last outcome limits the log to the change from working to failing: passes that
  // fail, fail, succeed and fail write two lines, not three.
  s->receive_failing = ok ? 0 : 1;
  return ok;
}

void net_step_manager_links(NetSingleton* s) { conn_host_dispatch(&s->transport_manager); }

bool net_step_manager_update(NetSingleton* s) {
  const bool ok = conn_host_update(&s->transport_manager);
  if (!ok) NET_LOG(1, nc::kChannelSingleton, "singleton: the update pass failed");
  return ok;
}

NetConnectionHost* net_transport_manager_get(NetSingleton* s) { return &s->transport_manager; }
NetSecureEndpoint* net_endpoint_get(NetSingleton* s) { return s->endpoint; }

// Each step tests a state or a null pointer first, so the destructor can run this again after an
// explicit shutdown.
void net_singleton_shutdown(NetSingleton* s) {
  if (s->transport_manager.state != 0) conn_host_stop(&s->transport_manager, false);
  NetTimeStamp watch = 0;
  net_time_clear(&watch);
  net_time_now(&watch);
  for (;;) {
    bool busy = false;
    if (s->transport_manager.state != 0) {
      net_step_manager_pump(s);
      net_step_manager_links(s);
      net_step_manager_update(s);
      busy = true;
    }
    // The time limit bounds the wait: the host is told to stop with true instead of false, and the
    // loop ends whatever state it is in.
    if (net_time_elapsed(&watch) > nc::kShutdownLimitSeconds) {
      if (s->transport_manager.state != 0) conn_host_stop(&s->transport_manager, true);
      busy = false;
    }
    if (!busy || s->transport_manager.state == 0) break;
    net_sleep(nc::kShutdownSleepMs);
  }
  // The endpoint goes before the socket because it holds a plain pointer to it, and after the
  // host, which was started with the endpoint.
  if (s->endpoint) {
    // One that never opened (the network did not start) has nothing to close.
    if (s->endpoint->is_open) s->endpoint->endpoint_close();
    delete s->endpoint;
    s->endpoint = nullptr;
  }
  if (s->settings.socket) {
    s->settings.socket->udp_transport_close();
    delete s->settings.socket;
    s->settings.socket = nullptr;
  }
  net_lock(&s->address_lock);
  std::fill(std::begin(s->address_table), std::end(s->address_table), SecureAddressEntry{});
  s->address_count = 0;
  net_unlock(&s->address_lock);
  s->title_address_state = 0;
}

// Counts one more user of an address, adding it with a count of 1 when new. When the table is full
// the address is not recorded, so its release finds no entry and unregisters nothing.
// kAddressTableSize must not exceed the 32 slots of address_table.
void secure_address_acquire(NetSingleton* s, const uint32_t* address, uint8_t keep) {
  net_lock(&s->address_lock);
  for (uint32_t i = 0; i < s->address_count; ++i) {
    SecureAddressEntry& e = s->address_table[i];
    if (e.address != *address) continue;
    e.uses += 1;
    // keep is only ever raised: a later acquire with 0 does not take it back.
    if (keep) e.keep = 1;
    net_unlock(&s->address_lock);
    return;
  }
  if (s->address_count < nc::kAddressTableSize) s->address_table[s->address_count++] = {*address, 1, keep};
  net_unlock(&s->address_lock);
}

void secure_address_release(NetSingleton* s, const uint32_t* address) {
  net_lock(&s->address_lock);
  for (uint32_t i = 0; i < s->address_count; ++i) {
    SecureAddressEntry& e = s->address_table[i];
    if (e.address != *address) continue;
    e.uses -= 1;
    if (e.uses > 0 || e.keep) break;
    // e refers to the slot that the next line may overwrite, so the address is saved first. With 3
    // entries and i = 0, slot 2 moves into slot 0, slot 2 is cleared and the count becomes 2;
    // order does not matter because lookups scan the whole table.
    const uint32_t released = e.address;
    if (i != s->address_count - 1) e = s->address_table[s->address_count - 1];
    s->address_table[s->address_count - 1] = SecureAddressEntry{};
    s->address_count -= 1;
    // Still under the lock, so no other thread can acquire this address between its leaving the
    // table and its unregistration.
    if (kk::NetDll_XNetUnregisterInAddr(1, released) != 0)
      NET_LOG(1, nc::kChannelSingleton, "singleton: an address could not be unregistered");
    break;
  }
  net_unlock(&s->address_lock);
}

}  // namespace vantor
