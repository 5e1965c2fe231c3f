// The network object made from a named record whose name holds a peer's
// 42-byte wire address (the session description's host), together with the
// object it is made for: the address, the record's identifier and values,
// and a reference to the object.
#pragma once

#include <cstdint>

#include "net/core/net_address.h"
#include "net/core/net_values.h"

namespace vantor {

class NetRecordObject : public NetObject {
 public:
  NetRecordObject() = default;
  ~NetRecordObject() override = default;

  NetPeerAddress address;
  uint8_t id[8] = {};
  uint32_t first = 0;
  uint32_t second = 0;
  NetRef<NetObject> held;
};

// When the record's name is a 42-byte wire address, a new record object of
// it and the held object goes into the result (the result's previous object
// released); any other record is reported and leaves the result as it was.
// The holder is released in both cases.
void net_make_record_object(NetRef<NetObject>* result, const NetNamedRecord& record, NetRef<NetObject> held);

}  // namespace vantor
