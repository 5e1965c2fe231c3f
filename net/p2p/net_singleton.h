// The program-wide network-side object: the settings it was started with,
// the title's datagram socket, the datagram connection host, the secure
// endpoint, the title-address state and the table of secure addresses in
// use. Its destruction drains the host (bounded) and closes the socket.
#pragma once

#include <cstdint>

#include "core/network/net_side.h"
#include "net/containers/net_containers.h"
#include "net/core/net_basics.h"
#include "net/p2p/connection_host.h"
#include "net/p2p/secure_endpoint.h"

namespace vantor {

struct NetSettings {
  NetSettings();
  ~NetSettings();
  NetSettings(const NetSettings&) = delete;
  NetSettings& operator=(const NetSettings&) = delete;

  uint8_t settings_flag = 0;
  uint16_t port = 0;
  NetUdpTransport* socket = nullptr;
  NetStringList names;
  uint16_t second_port = 0;
  NetSockAddr* addresses = nullptr;
  uint32_t addresses_capacity = 0;
  uint32_t addresses_count = 0;
  NetSockAddr bind_address;
  uint32_t option_word_a = 0;
  uint8_t option_byte = 0;
  uint32_t option_word_b = 0;
  NetEndpointSettings endpoint_settings;
  NetHostConfig manager_options;
};
void net_settings_construct(NetSettings* settings);
void net_settings_assign(NetSettings* destination, const NetSettings* source);

struct SecureAddressEntry {
  uint32_t address = 0;
  int16_t uses = 0;
  uint8_t keep = 0;
};

class NetSingleton : public NetSideObject {
 public:
  NetSingleton();
  ~NetSingleton() override;
  static void* operator new(size_t size) noexcept { return net_alloc(uint32_t(size)); }
  static void operator delete(void* block) { net_free(block); }

  NetSettings settings;
  NetConnectionHost transport_manager;
  NetSecureEndpoint* endpoint = nullptr;
  int32_t title_address_state = 0;
  // Set while the receive passes fail, so the failure is logged once.
  uint8_t receive_failing = 0;
  SecureAddressEntry address_table[32];
  uint32_t address_count = 0;
  NetMutex address_lock;
};

// The program-wide singleton as the network library sees it (made through
// the shared layer's getter, with this library's maker).
NetSingleton* net_singleton_instance();
// Without creating it.
NetSingleton* net_singleton_existing();
void net_singleton_install_maker();

bool net_singleton_start(NetSingleton* s, const NetSettings* settings);
void net_singleton_poll_title_address(NetSingleton* s);
void net_title_address_get(NetRef<NetPeerAddress>* out, const NetSingleton* s);
int32_t net_title_address_state(const NetSingleton* s);
bool net_step_manager_pump(NetSingleton* s);
void net_step_manager_links(NetSingleton* s);
bool net_step_manager_update(NetSingleton* s);
NetConnectionHost* net_transport_manager_get(NetSingleton* s);
NetSecureEndpoint* net_endpoint_get(NetSingleton* s);
void net_singleton_shutdown(NetSingleton* s);

void secure_address_acquire(NetSingleton* s, const uint32_t* address, uint8_t keep);
void secure_address_release(NetSingleton* s, const uint32_t* address);

}  // namespace vantor
