// The records of the service's messages and the handler their types reach.
// The message pump hands every message of kind 2 to net_message_dispatch,
// which reads its 32-bit type, reads the fields the type defines and calls
// the handler's operation for that type; type 20 is a reply and goes to the
// request dispatcher.
#pragma once

#include <cstdint>

#include "core/shared/net_value.h"
#include "net/core/byte_buffer.h"
#include "net/service/payload_records.h"

namespace vantor {

class NetContext;

// The 36 operations the service's message types reach; their users fill
// them in. Texts and buffers belong to the caller for the call's length.
class NetMessageHandler {
 public:
  virtual ~NetMessageHandler() = default;
  virtual void message_op_1(uint64_t id, const char* name, uint8_t flag) {}
  virtual void message_op_2(uint64_t first, const char* first_name, uint64_t second, const char* second_name,
                            uint8_t flag) {}
  virtual void message_op_3(uint64_t id, const char* name, const uint8_t* data, uint32_t length, uint32_t zero) {}
  virtual void message_op_4(const IdPairFlagsRecord& detail, const NamedValueRecord& entry, uint8_t flag) {}
  virtual void message_op_6(uint64_t second, uint64_t first, const char* name, uint32_t value, const uint8_t* data,
                            uint32_t length) {}
  virtual void message_op_7(const IdPairFlagsRecord& detail, const NamedValueRecord& a1, const NamedValueRecord& a2) {}
  virtual void message_op_8(const IdPairFlagsRecord& detail, const NamedValueRecord& a1, const NamedValueRecord& a2,
                            uint32_t value, uint8_t flag) {}
  virtual void message_op_9(uint64_t id, const char* name, const uint8_t* data, uint32_t length, uint64_t second) {}
  virtual void message_op_10(const NetNamedDataRecord& record) {}
  virtual void message_op_11(uint64_t id, NetValue64 value) {}
  virtual void message_op_12() {}
  virtual void message_op_13() {}
  virtual void message_op_14() {}
  virtual void message_op_15() {}
  virtual void message_op_16(uint64_t value) {}
  virtual void message_op_17(uint64_t id, NetRef<RecordListRecord> payload) {}
  virtual void message_op_18(uint64_t id, uint32_t value, int64_t signed_value) {}
  virtual void message_op_19(uint64_t value) {}
  virtual void message_op_20(uint64_t value) {}
  virtual void message_op_21(const IdNameRecord& record) {}
  virtual void message_op_22(const IdNameRecord& record) {}
  virtual void message_op_23(uint64_t id, const char* name, const uint8_t* data, uint32_t length) {}
  virtual void message_op_24(const IdValueRecord& record) {}
  virtual void message_op_25(uint64_t id, const char* name, const uint8_t* data, uint32_t length) {}
  virtual void message_op_26(uint64_t id, const char* name, const uint8_t* data, uint32_t length) {}
  virtual void message_op_27(const VersionedRecord& record) {}
  virtual void message_op_28(const Value32Record& record) {}
  virtual void message_op_29(const uint8_t* decoded, uint32_t value) {}
  virtual void message_op_30(uint32_t a, uint32_t b, const uint8_t* first, uint32_t c, const uint8_t* second,
                             uint32_t d) {}
  virtual void message_op_31() {}
  virtual void message_op_32(uint64_t first, uint64_t second) {}
  virtual void message_op_33(uint64_t first, uint64_t second) {}
  virtual void message_op_34(uint64_t id, uint32_t value, const char* label, uint32_t length, const uint8_t* data) {}
  virtual void message_op_35(const uint8_t* decoded, uint32_t value) {}
};

void net_message_dispatch(NetContext* context, NetRef<NetByteBuffer> message);

}  // namespace vantor
