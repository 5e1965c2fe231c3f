// The one network start-up, the title-server lookup and the network
// shutdown at reset.
#pragma once

#include <cstdint>

#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_enum.h"
#include "net/core/net_address.h"
#include "online/services/online_services.h"

namespace vantor {

// Secure-network and socket start-up, counted: later calls change nothing.
void network_stack_start();

// Finds one of the title's servers through the platform's enumeration; the
// completion writes the server's address with port 1020 into the requester.
class TitleServerLookup : public OnlineListener {
 public:
  TitleServerLookup() = default;
  ~TitleServerLookup() override = default;
  virtual void title_server_lookup_cancel();

  NetSockAddr* requester = nullptr;
  kiln::xam::XTITLE_SERVER_INFO results[10];
  kiln::xam::XOVERLAPPED overlapped;
  uint32_t item_count = 0;
  uint32_t service_id = 0;
  kiln::kernel::X_HANDLE enumeration_handle = 0;
  uint8_t listening = 0;
  uint32_t server_in_addr = 0;
};

TitleServerLookup* title_server_lookup();
void title_server_lookup_start(TitleServerLookup* lookup, NetSockAddr* address);
// Per step: ends a finished enumeration.
void title_server_lookup_complete(TitleServerLookup* lookup);
// The stored address once the running lookup has filled it.
void title_server_address_lookup(NetSockAddr* address);
void network_shutdown();

}  // namespace vantor
