// The message listeners: a listener holds callbacks, each filed under the
// event key of the messages it takes (the 65599 hash of the event's name),
// and hands every message delivered to it to the callbacks of its key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

class MessageCallback {
 public:
  // callback_base_construct: the event key is the word behind the pointer.
  explicit MessageCallback(const uint32_t* key) : key(*key) {}
  MessageCallback(const MessageCallback&) = delete;
  MessageCallback& operator=(const MessageCallback&) = delete;
  virtual ~MessageCallback() = default;
  // Takes one message of the key from the sender.
  virtual void call(const void* message, uint64_t sender) = 0;

  uint32_t key;
};

class MessageListener {
 public:
  // listener_base_construct.
  explicit MessageListener(const char* name) : name(name ? name : "") {}
  MessageListener(const MessageListener&) = delete;
  MessageListener& operator=(const MessageListener&) = delete;
  // listener_base_destroy: the callbacks go with the listener.
  virtual ~MessageListener();

  std::string name;
  std::vector<MessageCallback*> callbacks;  // owned
};

// listener_subscribe: the listener takes the callback (null adds nothing).
void listener_subscribe(MessageListener* listener, MessageCallback* callback);
// Hands the message to every callback of the key, in subscription order.
void listener_deliver(MessageListener* listener, uint32_t key, const void* message, uint64_t sender);

}  // namespace vantor
