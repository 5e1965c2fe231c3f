#include "net/service/service_messages.h"

#include <cstring>
#include <memory>

#include "net/core/net_log.h"
#include "net/net_constants.h"
#include "net/security.h"
#include "net/service/net_context.h"

namespace vantor {

namespace nc = net_constants;

namespace {

// Reads a text of capacity n and decodes its characters into m bytes.
bool read_b64(NetByteBuffer* b, char* text, uint32_t n, uint8_t* out, uint32_t m, bool decode) {
  if (!bytebuffer_read_string(b, text, n)) return false;
  if (decode) base64_decode(text, str_nlen(text, n), out, m);
  return true;
}

void report(int32_t line) { NET_LOG_AT(1, nc::kChannelDispatch, line, "message dispatch: unreadable message"); }

}  // namespace

void net_message_dispatch(NetContext* context, NetRef<NetByteBuffer> message) {
  NetByteBuffer* b = message.get();
  uint32_t type = 0;
  if (b) (void)bytebuffer_read_u32(b, &type);
  if (type == 20) {
    if (context->dispatcher) dispatcher_on_reply(context->dispatcher, message);
    return;
  }
  if (type == nc::kMessageServiceKey || type == nc::kMessageHostAliases) {
    const bool ok = type == nc::kMessageServiceKey ? net_context_key_message(context, message)
                                                   : net_context_alias_message(context, message);
    if (!ok) report(type == nc::kMessageServiceKey ? 2061 : 2072);
    return;
  }
  NetMessageHandler* h = context->handler;
  if (!h) {
    NET_LOG(1, nc::kChannelDispatch, "message dispatch: no handler for type %u", type);
    return;
  }
  bool ok = true;
  auto u64 = [&](uint64_t* v) { return ok = ok && bytebuffer_read_u64(b, v); };
  auto u32 = [&](uint32_t* v) { return ok = ok && bytebuffer_read_u32(b, v); };
  auto i64 = [&](int64_t* v) { return ok = ok && bytebuffer_read_i64(b, v); };
  auto u8 = [&](uint8_t* v) { return ok = ok && bytebuffer_read_u8(b, v); };
  auto text = [&](char* t, uint32_t n) { return ok = ok && bytebuffer_read_string(b, t, n); };
  auto blob = [&](uint8_t* d, uint32_t* n) { return ok = ok && bytebuffer_read_blob(b, d, n); };
  switch (type) {
    case 1: h->message_op_14(); break;
    case 2: h->message_op_12(); break;
    case 3: h->message_op_13(); break;
    case 4: case 5: {
      uint64_t id = 0;
      char name[64] = {};
      u64(&id);
      text(name, 64);
      h->message_op_1(id, name, type == 4 ? 1 : 0);
      break;
    }
    case 6: {
      auto record = std::make_unique<NetNamedDataRecord>();
      if (record->read(message)) {
        if (record->data_length > sizeof record->data) record->data_length = sizeof record->data;
        h->message_op_10(*record);
      }
      else report(1553);
      break;
    }
    case 7: case 8: {
      uint64_t first = 0, second = 0;
      char name[64] = {};
      uint8_t data[1024] = {};
      uint32_t length = sizeof data;
      uint32_t value = 0;
      u64(&first);
      text(name, 64);
      u64(&second);
      blob(data, &length);
      u32(&value);
      h->message_op_6(second, first, name, value, data, length < sizeof data ? length : uint32_t(sizeof data));
      break;
    }
    case 9: case 10: {
      NamedValueRecord a;
      IdPairFlagsRecord detail;
      uint8_t version = 0;
      u64(&a.id);
      text(a.name, 64);
      u64(&detail.id);
      u8(&version);
      if (ok && version >= 2) {
        u32(&a.value);
        if (ok) (void)detail.read(message);
      }
      h->message_op_4(detail, a, type == 9 ? 1 : 0);
      break;
    }
    case 11: case 12: {
      uint64_t first = 0, second = 0;
      char first_name[64] = {}, second_name[64] = {};
      u64(&first);
      text(first_name, 64);
      u64(&second);
      text(second_name, 64);
      h->message_op_2(first, first_name, second, second_name, type == 11 ? 1 : 0);
      break;
    }
    case 13: case 15: case 16: case 21: case 34: case 35: {
      uint64_t id = 0, second = 0;
      char name[64] = {}, skipped[64] = {};
      const uint32_t capacity = type == 21 ? 4096 : 1024;
      auto data = std::make_unique<uint8_t[]>(capacity);
      std::memset(data.get(), 0, capacity);
      uint32_t length = capacity;
      u64(&id);
      text(name, 64);
      if (type == 16) {
        u64(&second);
        text(skipped, 64);
      }
      blob(data.get(), &length);
      if (length > capacity) length = capacity;
      if (type == 13) h->message_op_3(id, name, data.get(), length, 0);
      else if (type == 15) h->message_op_9(id, name, data.get(), length, 0);
      else if (type == 16) h->message_op_9(id, name, data.get(), length, second);
      else if (type == 21) h->message_op_23(id, name, data.get(), length);
      else if (!ok) report(1890);
      else if (type == 34) h->message_op_25(id, name, data.get(), length);
      else h->message_op_26(id, name, data.get(), length);
      break;
    }
    case 17: {
      uint64_t id = 0;
      char skipped[64] = {};
      uint8_t bytes[8] = {};
      uint32_t size = 8;
      u64(&id);
      text(skipped, 64);
      blob(bytes, &size);
      NetValue64 value;
      for (int i = 0; i < 8; ++i) value.value = (value.value << 8) | bytes[i];
      if (ok) h->message_op_11(id, value);
      else report(1721);
      break;
    }
    case 18: h->message_op_15(); break;
    case 19: {
      uint64_t id = 0;
      char skipped[64] = {};
      u64(&id);
      text(skipped, 64);
      NetRef<RecordListRecord> payload = net_make<RecordListRecord>();
      if (ok && payload && payload->read(message)) h->message_op_17(id, payload);
      else report(1749);
      break;
    }
    case 29: {
      uint64_t v = 0;
      u64(&v);
      h->message_op_16(v);
      break;
    }
    case 30: {
      uint64_t id = 0;
      uint32_t value = 0;
      int64_t signed_value = -1;
      u64(&id);
      u32(&value);
      i64(&signed_value);
      h->message_op_18(id, value, signed_value);
      break;
    }
    case 31: case 32: {
      uint8_t version = 0;
      IdPairFlagsRecord detail;
      NamedValueRecord a1, a2;
      uint32_t value = 0;
      uint8_t flag = 0;
      u8(&version);
      if (!ok || version < 2) {
        report(type == 31 ? 1621 : 1650);
        break;
      }
      (void)detail.read(message);
      (void)a1.read(message);
      (void)a2.read(message);
      if (type == 31) {
        h->message_op_7(detail, a1, a2);
        break;
      }
      u32(&value);
      ok = ok && bytebuffer_read_bool(b, &flag);
      h->message_op_8(detail, a1, a2, value, flag);
      h->message_op_4(detail, a2, 0);
      break;
    }
    case 33: {
      uint8_t marker = 0;
      uint32_t count = 0;
      u8(&marker);
      if (!ok || marker != 1) {
        report(1860);
        break;
      }
      u32(&count);
      if (!ok) break;
      // Each record takes at least its two tagged fields, so a count beyond
      // what the message holds ends at the message's end.
      for (uint32_t i = 0; i < count && bytebuffer_remaining(b) > 0; ++i) {
        IdValueRecord record;
        if (record.read(message)) h->message_op_24(record);
        else report(1855);
      }
      break;
    }
    case 36: {
      VersionedRecord record;
      if (record.read(message)) h->message_op_27(record);
      else report(1904);
      break;
    }
    case 37: {
      Value32Record record;
      if (record.read(message)) h->message_op_28(record);
      else report(1915);
      break;
    }
    case 38: case 41: {
      uint64_t v = 0;
      u64(&v);
      if (type == 38) h->message_op_20(v);
      else h->message_op_19(v);
      break;
    }
    case 39: case 40: {
      uint64_t first = 0, second = 0;
      u64(&first);
      u64(&second);
      if (!ok) report(type == 39 ? 2009 : 2025);
      else if (type == 39) h->message_op_32(first, second);
      else h->message_op_33(first, second);
      break;
    }
    case 42: case 43: {
      IdNameRecord record;
      (void)record.read(message);
      if (type == 42) h->message_op_21(record);
      else h->message_op_22(record);
      break;
    }
    case 44: {
      uint8_t marker = 0;
      char encoded[341] = {};
      uint8_t decoded[255] = {};
      uint32_t value = 0;
      u8(&marker);
      ok = ok && read_b64(b, encoded, sizeof encoded, decoded, sizeof decoded, false);
      u32(&value);
      if (ok && marker == 1) {
        base64_decode(encoded, str_nlen(encoded, sizeof encoded), decoded, sizeof decoded);
        h->message_op_35(decoded, value);
      } else {
        report(1813);
      }
      break;
    }
    case 1001: {
      uint8_t marker = 0;
      auto encoded = std::make_unique<char[]>(43693);
      auto decoded = std::make_unique<uint8_t[]>(32768);
      uint32_t value = 0;
      u8(&marker);
      ok = ok && read_b64(b, encoded.get(), 43693, decoded.get(), 32768, false);
      u32(&value);
      if (ok && marker == 1) {
        base64_decode(encoded.get(), str_nlen(encoded.get(), 43693), decoded.get(), 32768);
        h->message_op_29(decoded.get(), value);
      } else {
        report(1940);
      }
      break;
    }
    case 1002: {
      uint8_t marker = 0;
      uint32_t a = 0, bb = 0, c = 0, d = 0;
      auto first = std::make_unique<char[]>(10925);
      auto second = std::make_unique<char[]>(10925);
      auto first_out = std::make_unique<uint8_t[]>(8192);
      auto second_out = std::make_unique<uint8_t[]>(8192);
      u8(&marker);
      u32(&a);
      u32(&bb);
      ok = ok && read_b64(b, first.get(), 10925, first_out.get(), 8192, false);
      u32(&c);
      ok = ok && read_b64(b, second.get(), 10925, second_out.get(), 8192, false);
      u32(&d);
      if (ok && marker == 1) {
        base64_decode(first.get(), str_nlen(first.get(), 10925), first_out.get(), 8192);
        base64_decode(second.get(), str_nlen(second.get(), 10925), second_out.get(), 8192);
        h->message_op_30(a, bb, first_out.get(), c, second_out.get(), d);
      } else {
        report(1978);
      }
      break;
    }
    case 1003: {
      uint64_t id = 0;
      uint32_t value = 0, length = 0;
      char label[32];
      constexpr uint32_t kBlobRoom = 4096;
      auto data = std::make_unique<uint8_t[]>(kBlobRoom);
      u64(&id);
      u32(&value);
      text(label, sizeof label);
      u32(&length);
      // The announced length is only the room offered, never past the buffer.
      uint32_t room = length < kBlobRoom ? length : kBlobRoom;
      blob(data.get(), &room);
      if (ok) h->message_op_34(id, value, label, room < kBlobRoom ? room : kBlobRoom, data.get());
      else report(2047);
      break;
    }
    case 1004: {
      uint8_t marker = 0;
      u8(&marker);
      if (ok && marker == 1) h->message_op_31();
      else report(1993);
      break;
    }
    default: break;
  }
}

}  // namespace vantor
