#include "net/service/service_request.h"

#include "net/core/net_log.h"
#include "net/net_constants.h"

namespace vantor {

namespace nc = net_constants;

NetFrameChunk::NetFrameChunk(NetRef<NetByteBuffer> b, uint32_t n, uint8_t f) : buffer(std::move(b)), flag(f) {
  data = buffer ? buffer->data : nullptr;
  length = data ? n : 0;
}

NetFrameChunk* NetFrameChunk::from_frame(NetRef<OwningByteBuffer> b, uint32_t n, uint8_t f) {
  auto* chunk = new NetFrameChunk();
  if (!chunk) return nullptr;
  chunk->data = b ? owning_buffer_framed_start(b.get()) : nullptr;
  chunk->length = chunk->data ? n : 0;
  chunk->flag = f;
  chunk->buffer = std::move(b);
  return chunk;
}

NetFrameChunk::NetFrameChunk(const NetFrameChunk& s)
    : NetObject(), buffer(s.buffer), data(s.data), length(s.length), flag(s.flag) {}

NetChunkList::~NetChunkList() { chunk_list_clear(this); }

bool chunk_list_insert_after(NetChunkList* list, NetChunkList::Node* position, const NetFrameChunk& source) {
  auto* node = static_cast<NetChunkList::Node*>(net_alloc(uint32_t(sizeof(NetChunkList::Node))));
  if (!node) return false;
  new (&node->chunk) NetFrameChunk(source);
  node_link_after(list->head, list->tail, position, node);
  list->count += 1;
  return true;
}

void chunk_list_erase(NetChunkList* list, NetChunkList::Node** cursor) {
  NetChunkList::Node* node = *cursor;
  if (!node) return;
  *cursor = node->next;
  node_unlink(list->head, list->tail, node);
  node->chunk.~NetFrameChunk();
  net_free(node);
  list->count -= 1;
}

void chunk_list_clear(NetChunkList* list) {
  while (list->head) {
    NetChunkList::Node* next = list->head->next;
    list->head->chunk.~NetFrameChunk();
    net_free(list->head);
    list->head = next;
  }
  list->tail = nullptr;
  list->count = 0;
}

void NetRequest::request_start(float t) {
  net_time_now(&started);
  timeout = t;
  state = kRequestWaiting;
  reply.reset();
}

uint32_t NetRequest::request_poll() {
  if (state == kRequestWaiting && timeout > 0.0f) {
    const float e = net_time_elapsed(&started);
    if (!(timeout > e)) {
      state = kRequestTimedOut;
      reply.reset();
      NET_LOG_AT(0, nc::kChannelRequest, 48, "request: timed out after %f s", double(timeout));
    }
  }
  return state;
}

void request_read_ack(NetRequest* r, NetRef<NetByteBuffer> ack) {
  NetByteBuffer* b = ack.get();
  uint32_t status = 0;
  if (!b || !bytebuffer_read_u64(b, &r->id)) goto unreadable;
  NET_LOG_AT(0, nc::kChannelRequest, 134, "request: acknowledged as %llu", (unsigned long long)r->id);
  if (!bytebuffer_read_u32(b, &status)) goto unreadable;
  if (status == 0) {
    r->result = 0;
    uint8_t ignored = 0;
    if (bytebuffer_read_u8(b, &ignored)) r->request_deliver(ack);
    r->state = kRequestCompleted;
  } else if (status != 200) {
    r->result = status;
    r->state = kRequestFailed;
  }
  return;
unreadable:
  r->result = 4;
  r->state = kRequestFailed;
  NET_LOG_AT(2, nc::kChannelRequest, 168, "request: unreadable acknowledgement (%llu)", (unsigned long long)r->id);
}

void NetRequest::request_on_reply(NetRef<NetByteBuffer> message) {
  NET_LOG_AT(0, nc::kChannelRequest, 177, "request: reply to %llu", (unsigned long long)id);
  uint32_t status = 0;
  if (!message || !bytebuffer_read_u32(message.get(), &status)) {
    result = 4;
    state = kRequestFailed;
    NET_LOG_AT(2, nc::kChannelRequest, 215, "request: unreadable reply (%llu)", (unsigned long long)id);
    return;
  }
  if (status == 0) {
    result = 0;
    request_deliver(message);
    state = kRequestCompleted;
  } else if (status == 200) {
    result = 4;
    state = kRequestFailed;
    NET_LOG_AT(2, nc::kChannelRequest, 196, "request: a reply with status 200 (%llu)", (unsigned long long)id);
  } else {
    result = status;
    state = kRequestFailed;
  }
}

void NetRequest::request_deliver(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  bool ok = b && bytebuffer_read_u32(b, &reply_count);
  if (ok && reply_count != 0) {
    ok = bytebuffer_read_u32(b, &reply_second_count);
    if (ok) {
      NetSerialValue** records = array_destination ? array_destination : destination;
      if (!records) {
        NET_LOG(1, nc::kChannelRequest, "request: nowhere to put the reply of %llu", (unsigned long long)id);
      } else {
        const uint32_t n = reply_count < count ? reply_count : count;
        for (uint32_t i = 0; i < n; ++i)
          if (records[i]) (void)records[i]->read(buffer);
      }
    }
  }
  if (!ok) NET_LOG(2, nc::kChannelRequest, "request: unreadable result of %llu", (unsigned long long)id);
}

void request_cancel(NetRequest* r) { r->state = kRequestCancelled; }

void request_set_array_destination(NetRequest* r, NetSerialValue** array, uint32_t count) {
  r->array_destination = array;
  r->count = count;
}

void request_set_destination(NetRequest* r, NetSerialValue** destination, uint32_t count) {
  r->destination = destination;
  r->count = count;
}
uint64_t request_id(const NetRequest* r) { return r->id; }

void request_complete(NetRequest* r, NetRef<NetObject> message, uint64_t id) {
  r->state = kRequestCompleted;
  r->reply = message;
  r->id = id;
}

NetRequestDispatcher::NetRequestDispatcher(NetRef<NetSendInterface> t, uint8_t flag)
    : transport(std::move(t)), send_flag(flag) {
  by_id.init(4, nc::kHashDefaultLoad);
  early_replies.init(4, nc::kHashDefaultLoad);
}

NetRequestDispatcher::~NetRequestDispatcher() {
  while (awaiting_ack.first) {
    NetRequest* r = awaiting_ack.first->value.get();
    if (r) {
      r->result = 5;
      r->state = kRequestFailed;
    }
    NetRefList<NetRequest>::Node* head = awaiting_ack.first;
    awaiting_ack.erase(head);
  }
  transport.release();
  early_replies.destroy();
  by_id.destroy();
  awaiting_ack.clear();
}

bool request_write_header(NetByteBuffer* message, uint8_t service, uint8_t method) {
  bytebuffer_write_raw(message, &service, 1);
  return bytebuffer_write_u8(message, method);
}

uint32_t dispatcher_submit_new(NetRequestDispatcher* d, NetRef<NetRequest>* out, const NetRef<OwningByteBuffer>& message) {
  *out = net_make<NetRequest>();
  return dispatcher_submit(d, *out, message);
}

uint32_t dispatcher_submit(NetRequestDispatcher* d, NetRef<NetRequest> request, const NetRef<OwningByteBuffer>& message) {
  bool sent = message && bytebuffer_write_null(message.get());
  if (sent)
    sent = d->transport && d->transport->send(message, bytebuffer_written_size(message.get()), d->send_flag);
  if (sent && request && d->awaiting_ack.insert_after(d->awaiting_ack.last, request)) {
    request->request_start(0.0f);
    return 0;
  }
  if (request) {
    request->state = kRequestFailed;
    request->result = 3;
  }
  return 3;
}

void dispatcher_on_ack(NetRequestDispatcher* d, NetRef<NetByteBuffer> ack) {
  NetRef<NetRequest> req = d->awaiting_ack.first ? d->awaiting_ack.first->value : NetRef<NetRequest>();
  if (req && req->request_poll() == kRequestWaiting) {
    request_read_ack(req.get(), ack);
    if (req->request_poll() == kRequestWaiting) {
      const uint64_t id = request_id(req.get());
      NetRef<NetByteBuffer> early;
      if (d->early_replies.take(id, &early)) req->request_on_reply(early);
      else d->by_id.insert(id, req);
    }
  }
  NetRefList<NetRequest>::Node* head = d->awaiting_ack.first;
  d->awaiting_ack.erase(head);
}

void dispatcher_on_immediate_reply(NetRequestDispatcher* d, NetRef<NetByteBuffer> message) {
  if (!d->awaiting_ack.first) return;
  NetRef<NetRequest> req = d->awaiting_ack.first->value;
  if (req && req->request_poll() == kRequestWaiting) {
    uint64_t id = 0;
    if (!message || !bytebuffer_read_raw64(message.get(), &id)) {
      NET_LOG(1, nc::kChannelDispatch, "dispatcher: an immediate reply without its id");
    } else {
      request_complete(req.get(), NetRef<NetObject>(message.get()), id);
      NET_LOG(0, nc::kChannelDispatch, "dispatcher: session %llu, immediate reply %llu",
              (unsigned long long)d->session_id, (unsigned long long)id);
    }
  }
  NetRefList<NetRequest>::Node* head = d->awaiting_ack.first;
  d->awaiting_ack.erase(head);
}

void dispatcher_on_reply(NetRequestDispatcher* d, NetRef<NetByteBuffer> reply) {
  uint64_t id = 0;
  if (!reply || !bytebuffer_read_u64(reply.get(), &id)) {
    NET_LOG(2, nc::kChannelDispatch, "dispatcher: a reply without its id");
    return;
  }
  auto* node = d->by_id.find(id);
  if (!node) {
    if (!d->awaiting_ack.first) {
      NET_LOG(1, nc::kChannelDispatch, "dispatcher: a reply to no request (%llu)", (unsigned long long)id);
      return;
    }
    NET_LOG(1, nc::kChannelDispatch, "dispatcher: a reply before its acknowledgement (%llu)", (unsigned long long)id);
    d->early_replies.insert(id, reply);
    return;
  }
  NetRef<NetRequest> req = node->value;
  if (req->request_poll() == kRequestWaiting) {
    req->request_on_reply(reply);
    if (req->request_poll() != kRequestWaiting) d->by_id.remove(id);
  } else {
    NET_LOG(0, nc::kChannelDispatch, "dispatcher: a reply to a finished request (%llu)", (unsigned long long)id);
  }
}

void dispatcher_step(NetRequestDispatcher* d) {
  auto* node = d->by_id.first();
  while (node) {
    if (node->value->request_poll() == kRequestWaiting) {
      d->by_id.next(node);
      continue;
    }
    const uint64_t id = node->key;
    NET_LOG(0, nc::kChannelDispatch, "dispatcher: request %llu no longer waits", (unsigned long long)id);
    d->by_id.next(node);
    d->by_id.remove(id);
  }
  if (!d->awaiting_ack.first && d->by_id.count == 0 && d->early_replies.count != 0) {
    for (auto* n = d->early_replies.first(); n; d->early_replies.next(n))
      NET_LOG(0, nc::kChannelDispatch, "dispatcher: dropping the early reply %llu", (unsigned long long)n->key);
    d->early_replies.clear();
  }
}

}  // namespace vantor
