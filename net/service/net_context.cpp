/*
 * Runs the link to the service: a connect tears down the old link and builds a stream connection,
 * and the pump then turns its messages into state, replies or dispatched service messages. Proxies
 * are made on demand once the link is ready, which takes a dispatcher and then a session id from
 * the service. The context owns the dispatcher, proxies and key holder and shares the connection
 * and alias store by reference; teardown gives them up, while owner, handler and options stay.
 */
#include "net/service/net_context.h"

#include <cstring>

#include "net/core/net_log.h"
#include "net/net_constants.h"
#include "net/security.h"
#include "platform/bytes/byte_io.h"

namespace vantor {

namespace nc = net_constants;

NetNamedServiceProxy::NetNamedServiceProxy(NetRequestDispatcher* d, const char* n) : dispatcher(d) {
  str_copy_bounded(name, n, sizeof name);
}
NetNamedServiceProxy::~NetNamedServiceProxy() { dispatcher = nullptr; }

// Lays the fields out without padding, integers little-endian: first_word at 0, byte at 4, words
// at 5, values at 17, name at 33, block at 97, tail at 121 and check at 124, which fills the 128
// bytes exactly. The check value is computed from packed bytes, so it has to come last; it is also
// stored in the record.
bool service_record_pack(NetServiceRecord* r, uint8_t block[128]) {
  uint8_t scratch[8];
  uint32_t offset = 0;
  bool ok = true;
  // The first failed write sticks in ok, and later ones are skipped.
  auto put = [&](const void* src, uint32_t n) { ok = ok && bytes_write_bounded(block, 128, offset, &offset, src, n); };
  store_le32(scratch, r->first_word);
  put(scratch, 4);
  put(&r->byte, 1);
  for (uint32_t w : r->words) {
    store_le32(scratch, w);
    put(scratch, 4);
  }
  for (uint64_t v : r->values) {
    store_le64(scratch, v);
    put(scratch, 8);
  }
  put(r->name, 64);
  put(r->block, 24);
  put(r->tail, 3);
  const uint32_t check = tiger_check_value(block, nc::kServiceRecordCheckedBytes);
  std::memcpy(r->check, &check, 4);
  if (ok) put(r->check, 4);
  return ok;
}

void param_record_reset(NetServiceRecord* r) {
  *r = NetServiceRecord{};
  r->tail[0] = nc::kParamCodeA;
  r->tail[1] = nc::kParamCodeB;
  r->tail[2] = nc::kParamCodeC;
}

NetContext::NetContext() {
  by_name.init(4, nc::kHashDefaultLoad);
  second_table.init(4, nc::kHashDefaultLoad);
  third_table.init(4, nc::kHashDefaultLoad);
  sockaddr_init_port0(&service_address);
  opt_limit_low = nc::kOptLimitLow;
  opt_limit_high = nc::kOptLimitHigh;
}

NetContext::~NetContext() {
  // The tables hold raw pointers, so teardown must delete the proxies before the tables go.
  net_context_teardown(this);
  third_table.destroy();
  second_table.destroy();
  by_name.destroy();
}

// A connected link counts as 1 until ready is set; otherwise the stream's own state is passed on.
// That keeps the proxy getters shut until the session id has come.
uint32_t NetContext::net_context_state() const {
  NetStreamConnection* c = connection.get();
  if (!c) return 0;
  if (!ready && c->state == kStreamConnected) return 1;
  return c->state;
}

void* NetContext::companion_get() { return net_context_companion_proxy(this); }

// A link that is up waits for the service's readiness message again.
void NetContext::context_event_a(NetRef<NetStreamConnection>) { ready = 0; }
void NetContext::context_event_b(NetRef<NetStreamConnection>) {}
void NetContext::context_event_c(NetRef<NetStreamConnection>) {
  NET_LOG(0, nc::kChannelContext, "context: the link to the service is closed");
}

uint32_t net_context_error_code(const NetContext* ctx) { return ctx->error_code; }
void net_context_set_owner(NetContext* ctx, void* owner) { ctx->owner = owner; }
void net_context_set_handler(NetContext* ctx, NetMessageHandler* handler) { ctx->handler = handler; }

namespace {
// Makes the proxy on the first call and hands out the same one afterwards; the context keeps
// ownership. The line argument is the number the log entry carries.
NetServiceProxy* single_proxy(NetContext* ctx, NetServiceProxy** slot, int32_t line) {
  if (ctx->net_context_state() != kNetContextReady) {
    NET_LOG_AT(1, nc::kChannelContext, line, "context: a proxy asked for before the service is ready");
    return nullptr;
  }
  if (*slot) return *slot;
  auto* p = new NetServiceProxy;
  // The class's operator new is noexcept, so new gives null when memory runs out and the test is
  // needed.
  if (!p) return nullptr;
  p->dispatcher = ctx->dispatcher;
  *slot = p;
  return p;
}
}  // namespace

NetServiceProxy* net_context_service8_proxy(NetContext* ctx) { return single_proxy(ctx, &ctx->service8, 362); }
NetServiceProxy* net_context_service6_proxy(NetContext* ctx) { return single_proxy(ctx, &ctx->service6, 377); }
NetServiceProxy* net_context_service21_proxy(NetContext* ctx) { return single_proxy(ctx, &ctx->service21, 392); }
NetServiceProxy* net_context_service4_proxy(NetContext* ctx) { return single_proxy(ctx, &ctx->service4, 406); }
NetServiceProxy* net_context_companion_proxy(NetContext* ctx) { return single_proxy(ctx, &ctx->companion, 527); }
NetServiceProxy* net_context_service68_proxy(NetContext* ctx) { return single_proxy(ctx, &ctx->service68, 848); }

NetServicePairProxy* net_context_service12_proxy(NetContext* ctx) {
  if (ctx->net_context_state() != kNetContextReady) {
    NET_LOG_AT(1, nc::kChannelContext, 507, "context: a proxy asked for before the service is ready");
    return nullptr;
  }
  if (!ctx->service12) {
    auto* p = new NetServicePairProxy;
    if (p) p->dispatcher = ctx->dispatcher;
    ctx->service12 = p;
    // The pair borrows the context's companion proxy; teardown frees that one through its own
    // slot.
    if (p) p->companion = net_context_companion_proxy(ctx);
  }
  return ctx->service12;
}

// The table is keyed by the name as given, while the proxy's own copy is bounded by its 16-byte
// field. Proxies in the table are deleted by teardown; one that cannot be inserted is deleted here
// and the caller gets null.
NetNamedServiceProxy* net_context_named_proxy(NetContext* ctx, const char* name) {
  if (ctx->net_context_state() != kNetContextReady) {
    NET_LOG_AT(1, nc::kChannelContext, 456, "context: a proxy asked for before the service is ready");
    return nullptr;
  }
  NetSharedString key;
  shared_string_assign_text(&key, name);
  auto* node = ctx->by_name.find(key);
  NetNamedServiceProxy* made = nullptr;
  if (!node) {
    made = new NetNamedServiceProxy(ctx->dispatcher, name);
    if (made && !ctx->by_name.insert(key, made)) {
      delete made;
      made = nullptr;
    }
    node = ctx->by_name.find(key);
  }
  shared_string_release(&key);
  return node ? node->value : made;
}

void net_context_release(NetContext*, RefHolder* holder) {
  NET_LOG_AT(0, nc::kChannelContext, 1203, "context: a holder is released");
  ref_release(holder);
}

// The link_timer member is the rate limiter: opt_flag_b switches it on, opt_limit_low is its rate
// and opt_limit_high its capacity. The options reach a connection only here, so changing one later
// needs another call.
void net_context_apply_transport_options(NetContext* ctx) {
  NetStreamConnection* c = ctx->connection.get();
  if (!c) return;
  rate_limiter_enable(&c->link_timer, ctx->opt_flag_b);
  rate_limiter_configure(&c->link_timer, ctx->opt_limit_low, ctx->opt_limit_high);
  rate_limiter_set_min_grant(&c->link_timer, nc::kLinkTimerThird);
  c->tx_flag = ctx->opt_flag_a;
}

namespace {
template <class T>
void free_slot(T*& slot) {
  delete slot;
  // Nulled so that teardown can run again: from a reconnect and later from the destructor.
  slot = nullptr;
}
void destroy_table(NetHashTable<NetSharedString, NetNamedServiceProxy*, NetStringKey>& table) {
  for (auto* n = table.first(); n; table.next(n)) delete n->value;
  table.clear();
}
}  // namespace

void net_context_teardown(NetContext* ctx) {
  delete ctx->dispatcher;
  ctx->dispatcher = nullptr;
  free_slot(ctx->service8);
  free_slot(ctx->service6);
  free_slot(ctx->service21);
  free_slot(ctx->service4);
  free_slot(ctx->service12);
  free_slot(ctx->companion);
  free_slot(ctx->service68);
  destroy_table(ctx->by_name);
  destroy_table(ctx->second_table);
  destroy_table(ctx->third_table);
  // Request jobs hold their own reference: the store goes with the last.
  if (ctx->alias_store) {
    alias_store_withdraw(ctx->alias_store.get());
    ctx->alias_store.release();
  }
  delete ctx->key_holder;
  ctx->key_holder = nullptr;
  // Others may still hold the connection, so it must forget this context before the reference is
  // dropped, or it could call back into freed memory.
  if (NetStreamConnection* c = ctx->connection.get()) c->observer = nullptr;
  ctx->connection.reset();
  ctx->ready = 0;
}

void net_context_connect(NetContext* ctx, const NetSockAddr& endpoint, const NetConnectParams* params,
                         uint32_t max_payload, uint32_t max_frame) {
  // Tested first, so a call without parameters leaves an existing link running.
  if (!params) {
    NET_LOG(2, nc::kChannelContext, "context: a connect without parameters");
    return;
  }
  if (NetStreamConnection* old = ctx->connection.get()) {
    stream_connection_close(old);
    net_context_teardown(ctx);
  }
  ctx->send_flag = 0;
  ctx->connect_params = *params;
  sockaddr_copy_endpoint(&ctx->service_address, &endpoint);
  NetRef<NetStreamConnection> c = net_make<NetStreamConnection>(endpoint, ctx, uint8_t(1), uint8_t(0), max_payload,
                                                                max_frame);
  // Stored before the connect starts, so a callback into the context would already find the new
  // link.
  ctx->connection = c;
  if (c) stream_connection_connect(c.get(), ctx->connect_params);
  net_context_apply_transport_options(ctx);
}

bool net_context_start(NetContext* ctx, NetSockAddr address, const NetConnectParams* params) {
  net_context_connect(ctx, address, params, nc::kContextSizeLimit, nc::kContextSizeLimit);
  // False when the connection could not be made or is closed already; true says nothing about the
  // service being ready.
  return ctx->connection && ctx->connection->state != kStreamClosed;
}

void net_context_create_dispatcher(NetContext* ctx, NetRef<NetSendInterface> transport) {
  // The session id is set in the dispatcher by a kind 4 message, so a new dispatcher has to wait
  // for one before the context is ready again.
  ctx->ready = 0;
  delete ctx->dispatcher;
  ctx->dispatcher = new NetRequestDispatcher(std::move(transport), ctx->send_flag);
  NET_LOG(0, nc::kChannelContext, "context: the request dispatcher is made");
}

bool net_context_key_message(NetContext* ctx, NetRef<NetByteBuffer> message) {
  if (!ctx->key_holder) ctx->key_holder = new NetServiceKey();
  if (!ctx->key_holder || !ctx->key_holder->key_reader.read(std::move(message))) return false;
  NET_LOG(0, nc::kChannelContext, "context: the service key is held");
  return true;
}

bool net_context_alias_message(NetContext* ctx, NetRef<NetByteBuffer> message) {
  if (!ctx->alias_store) ctx->alias_store = net_make<NetAliasStore>();
  if (!ctx->alias_store || !alias_store_load(ctx->alias_store.get(), std::move(message))) return false;
  // Published only after a successful load, so a message that fails publishes nothing.
  alias_store_publish(ctx->alias_store.get());
  NET_LOG(0, nc::kChannelContext, "context: the service aliases are loaded");
  return true;
}

void net_context_message_pump(NetContext* ctx) {
  // Without a connection the dispatcher has nothing to finish either.
  if (!ctx->connection) return;
  NetRef<NetByteBuffer> frame;
  uint8_t kind = 0;
  for (;;) {
    // Taken afresh each round and held by its own reference, so the connection stays alive even if
    // handling a message replaces or drops ctx->connection.
    NetRef<NetStreamConnection> c = ctx->connection;
    if (!c || !stream_connection_poll_message(c.get(), &kind, &frame)) break;
    switch (kind) {
      case 1:
        NET_LOG_AT(0, nc::kChannelContext, 270, "pump: an acknowledgement");
        if (ctx->dispatcher && frame) dispatcher_on_ack(ctx->dispatcher, frame);
        break;
      case 2:
        NET_LOG_AT(0, nc::kChannelContext, 284, "pump: a service message");
        net_message_dispatch(ctx, frame);
        break;
      case 3: {
        uint32_t code = 0;
        if (frame && bytebuffer_read_u32(frame.get(), &code)) {
          ctx->error_code = code;
          NET_LOG_AT(0, nc::kChannelContext, 294, "pump: error word %u", code);
        } else {
          NET_LOG_AT(1, nc::kChannelContext, 298, "pump: an unreadable error word");
        }
        break;
      }
      case 4: {
        uint64_t id = 0;
        if (!frame || !bytebuffer_read_u64(frame.get(), &id)) {
          NET_LOG_AT(1, nc::kChannelContext, 320, "pump: an unreadable session id");
        } else if (!ctx->dispatcher) {
          NET_LOG_AT(1, nc::kChannelContext, 315, "pump: a session id without a dispatcher");
        } else {
          NET_LOG_AT(0, nc::kChannelContext, 309, "pump: the service is ready");
          // The id goes in before ready is set, so a context marked ready here has a dispatcher
          // with its session.
          ctx->dispatcher->session_id = id;
          ctx->ready = 1;
        }
        break;
      }
      case 5:
        NET_LOG_AT(0, nc::kChannelContext, 256, "pump: an immediate reply");
        if (ctx->dispatcher && frame) dispatcher_on_immediate_reply(ctx->dispatcher, frame);
        break;
      default: NET_LOG_AT(1, nc::kChannelContext, 326, "pump: a message of kind %u is dropped", kind); break;
    }
    frame.release();
  }
  // Stepped once, after all waiting messages, so acknowledgements and replies are applied first.
  if (ctx->dispatcher) dispatcher_step(ctx->dispatcher);
}

}  // namespace vantor
