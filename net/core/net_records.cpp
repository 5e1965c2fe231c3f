/*
 * Implements the operation record's listener list and the building of message payloads. A payload
 * part is built only from non-empty input, and an absent part is a null reference, which the
 * accessors test for.
 */
#include "net/core/net_records.h"

namespace vantor {

void op_record_add_listener(NetOpRecord* r, void* listener) { r->listeners.push(listener); }

void op_record_remove_listener(NetOpRecord* r, void* listener) { r->listeners.remove_value(listener); }

NetPayload::NetPayload(uint8_t kind_byte, uint8_t flag) : kind(kind_byte), bits_tagged(flag) {}

NetPayload::NetPayload(uint8_t kind_byte, const uint8_t* bit_data, uint32_t bit_data_bytes, uint8_t bits_include_flag,
                       const void* byte_data, uint32_t byte_count)
    : kind(kind_byte) {
  if (bit_data && bit_data_bytes) {
    // The stream's length is in bits: 3 bytes give 24. Its mode is then copied back into
    // bits_tagged.
    bits = net_make<NetBitSet>(bit_data, bit_data_bytes * 8, bits_include_flag);
    if (bits) bits_tagged = bits->tagged;
  }
  if (byte_data && byte_count) {
    bytes = net_make<NetByteBuffer>(byte_count, uint8_t(0));
    // A buffer object without its block is dropped, so bytes is either null or has memory behind
    // it.
    if (bytes && !bytes->data) bytes.reset();
    if (bytes) bytebuffer_write_raw(bytes.get(), byte_data, byte_count);
  }
}

bool payload_has_bits(const NetPayload* p) { return bool(p->bits); }

NetRef<NetBitSet> payload_bits_get_or_create(NetPayload* p) {
  if (!p->bits) p->bits = net_make<NetBitSet>(uint32_t(8), p->bits_tagged);
  return p->bits;
}

uint32_t payload_byte_count(const NetPayload* p) { return p->bytes ? bytebuffer_written_size(p->bytes.get()) : 0; }

}  // namespace vantor
