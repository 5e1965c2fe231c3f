// The network context: the top object of the link to the online service. It
// owns the connection, the request dispatcher and the service proxies, and
// reports the connection's state (2 only once the service said it is ready).
#pragma once

#include <cstdint>

#include "core/network/net_member.h"
#include "net/containers/net_containers.h"
#include "net/http/host_aliases.h"
#include "net/service/service_key.h"
#include "net/service/service_messages.h"
#include "net/service/stream_connection.h"

namespace vantor {

// A proxy names the dispatcher its requests go through.
struct NetServiceProxy {
  static void* operator new(size_t size) noexcept { return net_alloc(uint32_t(size)); }
  static void operator delete(void* block) { net_free(block); }
  NetRequestDispatcher* dispatcher = nullptr;
};
struct NetServicePairProxy {
  static void* operator new(size_t size) noexcept { return net_alloc(uint32_t(size)); }
  static void operator delete(void* block) { net_free(block); }
  NetRequestDispatcher* dispatcher = nullptr;
  NetServiceProxy* companion = nullptr;
};
class NetNamedServiceProxy {
 public:
  NetNamedServiceProxy(NetRequestDispatcher* dispatcher, const char* name);
  virtual ~NetNamedServiceProxy();
  static void* operator new(size_t size) noexcept { return net_alloc(uint32_t(size)); }
  static void operator delete(void* block) { net_free(block); }
  NetRequestDispatcher* dispatcher = nullptr;
  char name[16] = {};
};

// The record the hello carries, packed into 128 bytes with a check value.
struct NetServiceRecord {
  uint32_t first_word = 0;
  uint8_t byte = 0;
  uint32_t words[3] = {};
  uint64_t values[2] = {};
  uint8_t name[64] = {};
  uint8_t block[24] = {};
  uint8_t tail[3] = {};
  uint8_t check[4] = {};
};
bool service_record_pack(NetServiceRecord* record, uint8_t block[128]);
// The online services' parameter record at rest: all zero but the three
// codes 85, 51 and 34.
void param_record_reset(NetServiceRecord* record);

class NetServiceInterface {
 public:
  virtual ~NetServiceInterface() = default;
};

class NetContext : public NetServiceInterface, public NetLinkObserver, public NetContextState {
 public:
  NetContext();
  ~NetContext() override;
  NetContext(const NetContext&) = delete;
  NetContext& operator=(const NetContext&) = delete;
  static void* operator new(size_t size) noexcept { return net_alloc(uint32_t(size)); }
  static void operator delete(void* block) { net_free(block); }

  uint32_t net_context_state() const override;
  void* companion_get() override;
  void context_event_a(NetRef<NetStreamConnection> connection) override;
  void context_event_b(NetRef<NetStreamConnection> connection) override;
  void context_event_c(NetRef<NetStreamConnection> connection) override;

  NetRequestDispatcher* dispatcher = nullptr;
  NetServiceProxy* service8 = nullptr;
  NetServiceProxy* service6 = nullptr;
  NetServiceProxy* service21 = nullptr;
  NetServiceProxy* service4 = nullptr;
  NetServicePairProxy* service12 = nullptr;
  NetServiceProxy* companion = nullptr;
  NetServiceProxy* service68 = nullptr;
  // Filled by the service's alias and key messages.
  NetRef<NetAliasStore> alias_store;
  NetServiceKey* key_holder = nullptr;
  NetHashTable<NetSharedString, NetNamedServiceProxy*, NetStringKey> by_name;
  NetHashTable<NetSharedString, NetNamedServiceProxy*, NetStringKey> second_table;
  NetHashTable<NetSharedString, NetNamedServiceProxy*, NetStringKey> third_table;
  NetSockAddr service_address;
  void* owner = nullptr;
  NetMessageHandler* handler = nullptr;
  NetRef<NetStreamConnection> connection;
  uint8_t ready = 0;
  NetConnectParams connect_params;
  uint8_t send_flag = 0;
  uint32_t error_code = 0;
  uint8_t opt_flag_a = 0;
  uint8_t opt_flag_b = 0;
  uint32_t opt_limit_low = 0;
  uint32_t opt_limit_high = 0;
};

uint32_t net_context_error_code(const NetContext* ctx);
void net_context_set_owner(NetContext* ctx, void* owner);
void net_context_set_handler(NetContext* ctx, NetMessageHandler* handler);
NetServiceProxy* net_context_service8_proxy(NetContext* ctx);
NetServiceProxy* net_context_service6_proxy(NetContext* ctx);
NetServiceProxy* net_context_service21_proxy(NetContext* ctx);
NetServiceProxy* net_context_service4_proxy(NetContext* ctx);
NetServiceProxy* net_context_companion_proxy(NetContext* ctx);
NetServiceProxy* net_context_service68_proxy(NetContext* ctx);
NetServicePairProxy* net_context_service12_proxy(NetContext* ctx);
NetNamedServiceProxy* net_context_named_proxy(NetContext* ctx, const char* name);
void net_context_apply_transport_options(NetContext* ctx);
// Drops a holder handed to the context, with a note in the log.
void net_context_release(NetContext* ctx, RefHolder* holder);
void net_context_teardown(NetContext* ctx);
// Builds the connection to the endpoint and starts its connect; with null
// parameters nothing happens.
void net_context_connect(NetContext* ctx, const NetSockAddr& endpoint, const NetConnectParams* params,
                         uint32_t max_payload, uint32_t max_frame);
// The same with both size limits 0xFFFF; answers whether the connect started.
bool net_context_start(NetContext* ctx, NetSockAddr address, const NetConnectParams* params);
void net_context_create_dispatcher(NetContext* ctx, NetRef<NetSendInterface> transport);
// The service's public key and host aliases, as their messages bring them.
bool net_context_key_message(NetContext* ctx, NetRef<NetByteBuffer> message);
bool net_context_alias_message(NetContext* ctx, NetRef<NetByteBuffer> message);
// Takes every complete message from the connection and handles it by kind.
void net_context_message_pump(NetContext* ctx);

}  // namespace vantor
