// The host alias store: service names and the hosts that serve each. The
// network context fills it from the service's alias message on its own
// thread and sets `ready` last; request jobs take a reference to it when
// they start and read the table only after `ready`.
#pragma once

#include <atomic>
#include <cstdint>

#include "net/containers/net_containers.h"
#include "net/core/byte_buffer.h"

namespace vantor {

class NetThreadedTask;

class NetAliasStore : public NetObject {
 public:
  NetAliasStore();
  ~NetAliasStore() override;

  NetHashTable<NetSharedString, NetStringList*, NetStringKey> table;
  uint8_t* buffer = nullptr;
  uint32_t loader_word = 0;
  uint32_t request_handle = 0;
  std::atomic<uint8_t> ready{0};
};

// Cancels what the loader left outstanding, frees its block, empties the
// table.
void alias_store_destruct(NetAliasStore* store);
// The loader: a 16-bit count of services, each a name and a 16-bit count
// of host texts. Fills a fresh table and sets `ready` last; a message that
// does not read whole leaves the store as it was.
bool alias_store_load(NetAliasStore* store, NetRef<NetByteBuffer> message);
// Replaces a service name by one of its hosts (chosen at random among
// several); an unknown name empties `host` and fails.
bool alias_resolve(NetThreadedTask* task, char host[256]);
bool task_aliases_ready(const NetThreadedTask* task);
void ptr_clear(void** slot);

// The store the request jobs take when they start: the network context
// publishes its own and withdraws it at teardown.
void alias_store_publish(NetAliasStore* store);
void alias_store_withdraw(NetAliasStore* store);
NetRef<NetAliasStore> alias_store_current();

}  // namespace vantor
