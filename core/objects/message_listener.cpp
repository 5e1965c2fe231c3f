/*
 * Keeps callbacks under event keys and hands a delivered message to those whose key matches; the
 * listener deletes them when it is destroyed.
 */
#include "core/objects/message_listener.h"

namespace vantor {

MessageListener::~MessageListener() {
  for (MessageCallback* c : callbacks) delete c;
  callbacks.clear();
}

void listener_subscribe(MessageListener* listener, MessageCallback* callback) {
  if (!listener || !callback) return;
  listener->callbacks.push_back(callback);
}

void listener_deliver(MessageListener* listener, uint32_t key, const void* message, uint64_t sender) {
  if (!listener) return;
  // The size is read again on each pass, so a callback subscribed during delivery is reached too.
  for (size_t i = 0; i < listener->callbacks.size(); ++i) {
    MessageCallback* c = listener->callbacks[i];
    if (c && c->key == key) c->call(message, sender);
  }
}

}  // namespace vantor
