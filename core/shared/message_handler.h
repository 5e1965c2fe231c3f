// The base of the handlers an object group files by type key: the creators
// that make a game object from a creation payload, and the handlers other
// subsystems add. The key is the 65599 hash of the handler class's name.
#pragma once

#include <cstdint>

namespace vantor {

class CreationRecord;
class Destructible;
class MessageStream;
struct PeerDescriptor;

class MessageHandler {
 public:
  // message_handler_construct: the key is the word behind the pointer.
  explicit MessageHandler(const uint32_t* type_key) : type_key(*type_key) {}
  MessageHandler(const MessageHandler&) = delete;
  MessageHandler& operator=(const MessageHandler&) = delete;
  virtual ~MessageHandler() = default;

  // Makes the game object a creation payload describes, for the peer slot
  // it is made for; null when it makes none. The game object registers its
  // own shared object, and whoever keeps the game object owns it.
  virtual Destructible* create(const PeerDescriptor* payload, int32_t slot) { return nullptr; }
  // Reads the creation data of a creation message into a new record; null
  // (and the stream failed) when the message is short.
  virtual CreationRecord* creation_read(MessageStream* reader);

  uint32_t type_key;
};

}  // namespace vantor
