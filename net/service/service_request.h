// Frame chunks, requests and the request dispatcher of the link to the
// online service. A request message begins with a raw service byte and a
// tagged method byte; its acknowledgement assigns it a 64-bit id and its
// reply carries that id.
#pragma once

#include <cstdint>

#include "net/containers/net_containers.h"
#include "net/core/byte_buffer.h"
#include "net/core/net_basics.h"

namespace vantor {

// A run of bytes inside a byte buffer that is sent or received as one piece;
// the buffer stays alive through the chunk's reference.
class NetFrameChunk : public NetObject {
 public:
  // chunk_construct_from_data: the run starts at the buffer's data.
  NetFrameChunk(NetRef<NetByteBuffer> buffer, uint32_t n, uint8_t flag);
  // chunk_construct_from_frame: the run starts at the framed start.
  static NetFrameChunk* from_frame(NetRef<OwningByteBuffer> buffer, uint32_t n, uint8_t flag);
  NetFrameChunk(const NetFrameChunk& source);
  ~NetFrameChunk() override = default;

  NetRef<NetByteBuffer> buffer;
  uint8_t* data = nullptr;
  uint32_t length = 0;
  uint8_t flag = 0;

 private:
  NetFrameChunk() = default;
};

struct NetChunkList {
  struct Node {
    NetFrameChunk chunk;
    Node* next;
    Node* prev;
  };
  NetChunkList() = default;
  NetChunkList(const NetChunkList&) = delete;
  NetChunkList& operator=(const NetChunkList&) = delete;
  ~NetChunkList();

  Node* head = nullptr;
  Node* tail = nullptr;
  uint32_t count = 0;
};
bool chunk_list_insert_after(NetChunkList* list, NetChunkList::Node* position, const NetFrameChunk& source);
void chunk_list_erase(NetChunkList* list, NetChunkList::Node** cursor);
void chunk_list_clear(NetChunkList* list);

// A value a reply fills: read from the buffer, answering whether it could.
class NetSerialValue {
 public:
  virtual ~NetSerialValue() = default;
  virtual bool read(NetRef<NetByteBuffer> buffer) = 0;
};

enum NetRequestState : uint32_t {
  kRequestNew = 0,
  kRequestWaiting = 1,
  kRequestCompleted = 2,
  kRequestFailed = 3,
  kRequestTimedOut = 4,
  kRequestCancelled = 5,
};

class NetRequest : public NetObject {
 public:
  NetRequest() = default;
  ~NetRequest() override = default;

  virtual uint32_t request_poll();
  virtual void request_on_reply(NetRef<NetByteBuffer> reply);
  virtual void request_start(float timeout);
  // Reads the result payload (a count, a second count and the elements) into
  // the destination records.
  virtual void request_deliver(NetRef<NetByteBuffer> buffer);

  NetTimeStamp started = 0;
  float timeout = 0.0f;
  uint32_t state = kRequestNew;
  NetRef<NetObject> reply;
  // The records the reply fills: a list of `count` values.
  NetSerialValue** array_destination = nullptr;
  uint32_t count = 0;
  // The counts the reply's payload announced.
  uint32_t reply_count = 0;
  uint32_t reply_second_count = 0;
  uint64_t id = 0;
  uint32_t result = 0;
  // The destination of a request that fills one record.
  NetSerialValue* one_destination = nullptr;
  // The records of a record request's reply, when no array is named.
  NetSerialValue** destination = nullptr;
};

// The request context, stored once a request was submitted: where the
// reply's records go and how many there are room for.
void request_set_array_destination(NetRequest* request, NetSerialValue** array, uint32_t count);
void request_set_destination(NetRequest* request, NetSerialValue** destination, uint32_t count);

void request_read_ack(NetRequest* request, NetRef<NetByteBuffer> ack);
void request_cancel(NetRequest* request);
uint64_t request_id(const NetRequest* request);
void request_complete(NetRequest* request, NetRef<NetObject> message, uint64_t id);

// What the dispatcher sends through: the connection's send operation.
class NetSendInterface : public NetObject {
 public:
  virtual bool send(NetRef<OwningByteBuffer> message, uint32_t length, uint8_t flag) = 0;
};

class NetRequestDispatcher {
 public:
  NetRequestDispatcher(NetRef<NetSendInterface> transport, uint8_t send_flag);
  virtual ~NetRequestDispatcher();
  NetRequestDispatcher(const NetRequestDispatcher&) = delete;
  NetRequestDispatcher& operator=(const NetRequestDispatcher&) = delete;
  static void* operator new(size_t size) noexcept { return net_alloc(uint32_t(size)); }
  static void operator delete(void* block) { net_free(block); }

  NetRefList<NetRequest> awaiting_ack;
  NetHashTable<uint64_t, NetRef<NetRequest>, NetU64Key> by_id;
  NetHashTable<uint64_t, NetRef<NetByteBuffer>, NetU64Key> early_replies;
  NetRef<NetSendInterface> transport;
  uint8_t send_flag = 0;
  uint64_t session_id = 0;
};

bool request_write_header(NetByteBuffer* message, uint8_t service, uint8_t method);
uint32_t dispatcher_submit_new(NetRequestDispatcher* d, NetRef<NetRequest>* out, const NetRef<OwningByteBuffer>& message);
uint32_t dispatcher_submit(NetRequestDispatcher* d, NetRef<NetRequest> request, const NetRef<OwningByteBuffer>& message);
void dispatcher_on_ack(NetRequestDispatcher* d, NetRef<NetByteBuffer> ack);
void dispatcher_on_immediate_reply(NetRequestDispatcher* d, NetRef<NetByteBuffer> message);
void dispatcher_on_reply(NetRequestDispatcher* d, NetRef<NetByteBuffer> reply);
void dispatcher_step(NetRequestDispatcher* d);

}  // namespace vantor
