/*
 * Keeps the table of service names and their hosts, and picks a host for a request. A load builds
 * a separate table, moves its lists into the store and then sets ready; a resolve tests ready
 * first and copies the list it finds. After ready is set the loader refuses to run again, which is
 * what lets readers use the table without a lock. The published store is a global pointer guarded
 * by its own mutex.
 */
#include "net/http/host_aliases.h"

#include <mutex>

#include "net/core/net_log.h"
#include "net/http/http_client.h"
#include "net/net_constants.h"

namespace vantor {

namespace nc = net_constants;

namespace {

// The table holds plain pointers to its lists, so they are deleted here before clear drops the
// entries that lead to them.
void free_lists(NetAliasStore* store) {
  for (auto* n = store->table.first(); n; store->table.next(n)) delete n->value;
  store->table.clear();
}

std::mutex g_published_lock;
NetAliasStore* g_published = nullptr;

}  // namespace

NetAliasStore::NetAliasStore() { table.init(8, nc::kHashDefaultLoad); }

NetAliasStore::~NetAliasStore() { alias_store_destruct(this); }

void alias_store_destruct(NetAliasStore* store) {
  // The loader reads the service's message in one call: nothing of the
  // platform is ever outstanding here.
  store->request_handle = 0;
  net_free(store->buffer);
  store->buffer = nullptr;
  free_lists(store);
  store->table.destroy();
}

bool alias_store_load(NetAliasStore* store, NetRef<NetByteBuffer> message) {
  NetByteBuffer* b = message.get();
  // A second load would replace lists that a request thread may be reading, so it is refused.
  if (store->ready.load(std::memory_order_acquire)) {
    NET_LOG(1, nc::kChannelHttp, "aliases: the store is loaded already");
    return false;
  }
  uint16_t services = 0;
  if (!b || !bytebuffer_read_u16(b, &services)) return false;
  NetHashTable<NetSharedString, NetStringList*, NetStringKey> fresh;
  fresh.init(8, nc::kHashDefaultLoad);
  bool ok = true;
  for (uint32_t i = 0; ok && i < services; ++i) {
    char name[nc::kAliasNameCapacity];
    uint16_t hosts = 0;
    ok = bytebuffer_read_string(b, name, sizeof name) && bytebuffer_read_u16(b, &hosts);
    auto* list = new NetStringList();
    for (uint32_t h = 0; ok && h < hosts; ++h) {
      char host[nc::kAliasHostCapacity];
      ok = bytebuffer_read_string(b, host, sizeof host);
      if (ok) strlist_push_text(list, host);
    }
    NetSharedString key;
    shared_string_assign_text(&key, name);
    // The table owns the list once the insert succeeds; a failed read or a refused insert leaves
    // it to be deleted here.
    if (!ok || !fresh.insert(key, list)) delete list;
    shared_string_release(&key);
  }
  if (!ok) {
    NET_LOG(2, nc::kChannelHttp, "aliases: an unreadable alias message");
    // Lists of the services read before the failure belong to the fresh table and go with it.
    for (auto* n = fresh.first(); n; fresh.next(n)) delete n->value;
    return false;
  }
  free_lists(store);
  for (auto* n = fresh.first(); n; fresh.next(n)) store->table.insert(n->key, n->value);
  // The lists now belong to the store's table, so the entries are dropped without deleting them.
  fresh.clear();
  // Pairs with the acquire loads: a thread that sees 1 also sees the filled table.
  store->ready.store(1, std::memory_order_release);
  return true;
}

bool alias_resolve(NetThreadedTask* task, char host[256]) {
  NetSharedString name;
  // The name is copied first, because host is both the key and the place for the answer.
  shared_string_assign_text(&name, host);
  NetStringList local;
  NetAliasStore* store = task->aliases.get();
  if (store && store->ready.load(std::memory_order_acquire)) {
    if (auto* n = store->table.find(name)) strlist_assign(&local, *n->value);
  }
  bool ok = false;
  if (local.count > 0) {
    uint32_t pick = 0;
    if (local.count >= 2) {
      NetRandom random;
      park_miller_seed_from_clock(&random);
      // The remainder keeps the pick inside the list: with 3 hosts it is 0, 1 or 2. A single host
      // needs no random number.
      pick = uint32_t(park_miller_next(&random)) % local.count;
    }
    str_copy_bounded(host, local.data[pick].chars, 256);
    ok = true;
  } else {
    NET_LOG(2, nc::kChannelHttp, "url: no hosts for the service %s", host);
    host[0] = '\0';
  }
  strlist_clear(&local);
  shared_string_release(&name);
  return ok;
}

bool task_aliases_ready(const NetThreadedTask* task) {
  return task->aliases && task->aliases->ready.load(std::memory_order_acquire) && task->operation == 0;
}

void ptr_clear(void** slot) { *slot = nullptr; }

void alias_store_publish(NetAliasStore* store) {
  std::lock_guard<std::mutex> hold(g_published_lock);
  // A plain pointer that holds no reference, so the owner must withdraw the store before
  // destroying it.
  g_published = store;
}

void alias_store_withdraw(NetAliasStore* store) {
  std::lock_guard<std::mutex> hold(g_published_lock);
  // Withdrawing a store that another has already replaced leaves the newer one published.
  if (g_published == store) g_published = nullptr;
}

NetRef<NetAliasStore> alias_store_current() {
  std::lock_guard<std::mutex> hold(g_published_lock);
  // The reference is taken under the lock, so a withdraw cannot come between reading the pointer
  // and holding the store.
  return NetRef<NetAliasStore>(g_published);
}

}  // namespace vantor
