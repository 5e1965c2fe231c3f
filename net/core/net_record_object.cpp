/*
 * Turns a named record into a record object. The name's length is checked first, then the wire
 * address is parsed into the new object, and after that come the identifier, the values and the
 * held reference. Each failure returns before the result is assigned, so a caller sees either a
 * complete object or its old one.
 */
#include "net/core/net_record_object.h"

#include <cstring>

#include "net/core/net_log.h"
#include "net/net_constants.h"

namespace vantor {

namespace nc = net_constants;

void net_make_record_object(NetRef<NetObject>* result, const NetNamedRecord& record, NetRef<NetObject> held) {
  if (record.name_length != kPeerWireSize) {
    NET_LOG(2, nc::kChannelContext, "record object: a record whose name is %u bytes, not an address", record.name_length);
    held.release();
    return;
  }
  NetRef<NetRecordObject> made = net_make<NetRecordObject>();
  if (!made || !peer_address_from_wire(&made->address, NetRef<NetPeerAddress>(),
                                       reinterpret_cast<const uint8_t*>(record.name), kPeerWireSize)) {
    NET_LOG(2, nc::kChannelContext, "record object: the address cannot be made");
    held.release();
    return;
  }
  std::memcpy(made->id, record.id, sizeof made->id);
  made->first = record.first;
  made->second = record.second;
  made->held = held;
  held.release();
  *result = NetRef<NetObject>(made.get());
}

}  // namespace vantor
